/*
 * Turns the remote cross-promotion text into a SuggestionConfig and picks the game to advertise
 * from it. The record macros name the members of each JSON record, which Parse fills; PickGame
 * then walks the parsed Order and matches its ids against Games.
 */
#include "meta/promo/SuggestionConfig.h"

#include "engine/json/JsonUtility.h"

namespace meta {

ENGINE_JSON_DEFINE_RECORD(TextLocalization, en, ru)
ENGINE_JSON_DEFINE_RECORD(TextConfig, Text, TextColor)
ENGINE_JSON_DEFINE_RECORD(ButtonConfig, Text, TextColor, Color)
ENGINE_JSON_DEFINE_RECORD(PromoConfig, Id, IsEnabled, Title, Image, Subtitle, Button, Link)
ENGINE_JSON_DEFINE_RECORD(SuggestionConfig, Order, Games)

std::size_t SuggestionConfig::EnabledCount() const {
    std::size_t count = 0;
    for (const PromoConfig& game : Games)
        count += game.IsEnabled ? 1u : 0u;
    return count;
}

std::optional<PromoConfig> SuggestionConfig::PickGame(std::int32_t start) const {
    const auto n = static_cast<std::int64_t>(Order.size());
    if (n == 0)
        return std::nullopt;
    // At most n positions: a loop over an order whose games are all disabled must end.
    for (std::int64_t step = 0; step < n; ++step) {
        // 64-bit arithmetic keeps start + step from overflowing. The remainder takes the sign of a
        // negative start: with n = 3, start -1 gives -1, which the next lines turn into 2.
        std::int64_t index = (std::int64_t{start} + step) % n;
        if (index < 0)
            index += n;
        const std::string& id = Order[static_cast<std::size_t>(index)];
        const PromoConfig* game = nullptr;
        // With duplicate ids the first record in Games wins.
        for (const PromoConfig& candidate : Games)
            if (candidate.Id == id) {
                game = &candidate;
                break;
            }
        if (!game)
            return std::nullopt;
        if (game->IsEnabled)
            return *game;
    }
    return std::nullopt;
}

SuggestionConfig SuggestionConfig::Parse(std::string_view text) {
    // The length is checked before any parsing; a text of exactly 65536 bytes still passes.
    if (text.size() > kMaxTextBytes)
        throw engine::JsonError("The cross-promotion configuration is longer than its limit");
    return engine::JsonUtility::FromJson<SuggestionConfig>(text);
}

} // namespace meta
