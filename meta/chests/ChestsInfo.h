#pragma once
// ChestsInfo: the chest table of remote configuration ("chests_info"): per rank the opening time,
// the berries price of opening at once and the reward ranges shown. Read with Parse, which bounds
// the text and logs a refusal without quoting it. Plain records; any thread.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "ui/widgets/UltimateChestRewards.h"

namespace meta::chests {

using ChestReward = ui::ChestReward;

struct ChestInfo {
    std::int32_t Rank = 0;
    std::int32_t OpeningDuration = 0;
    // Spelled as the remote key is.
    std::int32_t Myssberies = 0;
    std::vector<ChestReward> Rewards;

    ENGINE_JSON_DECLARE_RECORD(ChestInfo)
};

struct ChestsInfo {
    std::vector<ChestInfo> Chests;

    // The first row of the rank, or none.
    std::optional<ChestInfo> FindByRank(std::int32_t rank) const;

    // The remote text as a table; none (with a logged error naming `what`) when it is empty, too
    // long or not such a record.
    static std::optional<ChestsInfo> Parse(std::string_view text, std::string_view what);

    ENGINE_JSON_DECLARE_RECORD(ChestsInfo)
};

// The longest remote chest text read (the real ones are a few hundred bytes).
inline constexpr std::size_t kMaxRemoteChestText = 64 * 1024;

// Whether the remote chest text under the key `what` may be parsed: not empty and not longer than
// kMaxRemoteChestText. Otherwise logs an error naming the key (never the text) and answers false.
bool IsReadableRemoteChestText(std::string_view text, std::string_view what);

} // namespace meta::chests
