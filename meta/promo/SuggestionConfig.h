#pragma once
// SuggestionConfig: the cross-promotion's games as the remote value "runner_cross_promo" gives
// them: the showing order and, per game, its texts, colours, picture and link; PickGame finds the
// game for a rotation position. A plain record, parsed anew at each showing. Any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace meta {

struct TextLocalization {
    std::string en;
    std::string ru;
    ENGINE_JSON_DECLARE_RECORD(TextLocalization)
};

struct TextConfig {
    TextLocalization Text;
    std::string TextColor;
    ENGINE_JSON_DECLARE_RECORD(TextConfig)
};

struct ButtonConfig {
    TextLocalization Text;
    std::string TextColor;
    std::string Color;
    ENGINE_JSON_DECLARE_RECORD(ButtonConfig)
};

struct PromoConfig {
    std::string Id;
    bool IsEnabled = false;
    TextConfig Title;
    std::string Image;
    TextConfig Subtitle;
    ButtonConfig Button;
    std::string Link;
    ENGINE_JSON_DECLARE_RECORD(PromoConfig)
};

struct SuggestionConfig {
    static constexpr const char* Key = "runner_cross_promo";
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;

    std::vector<std::string> Order;
    std::vector<PromoConfig> Games;

    std::size_t EnabledCount() const;
    // The first enabled game met walking Order from `start` (wrapping), looking at most once at
    // each position: none when Order is empty, when a position names no game, or when every game
    // Order names is disabled.
    std::optional<PromoConfig> PickGame(std::int32_t start) const;

    // Raises engine::JsonError for a text that is not such a document or is too long.
    static SuggestionConfig Parse(std::string_view text);

    ENGINE_JSON_DECLARE_RECORD(SuggestionConfig)
};

} // namespace meta
