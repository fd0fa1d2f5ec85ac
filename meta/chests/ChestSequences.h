#pragma once
// ChestSequences: the order of chest ranks from remote configuration ("chest_sequence"): the
// tutorial order is played once, then the first user order repeats for good. GetRankAt maps an
// index of the player's chest history to a rank; a missing or empty order gives a safe rank
// instead of dividing by zero. Plain records; any thread.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace meta::chests {

struct RankSequence {
    std::vector<std::int32_t> Sequence;

    ENGINE_JSON_DECLARE_RECORD(RankSequence)
};

struct ChestSequences {
    RankSequence TutorialSequence;
    std::vector<RankSequence> UserRank;

    // The rank of the chest at `index` (0-based) of the history. Past the tutorial order without
    // a non-empty first user order: the tutorial's first rank, else rank 0. A negative index
    // reads as 0.
    std::int32_t GetRankAt(std::int64_t index) const;

    // The remote text as an order; none (with a logged error naming `what`) when it is empty, too
    // long or not such a record.
    static std::optional<ChestSequences> Parse(std::string_view text, std::string_view what);

    ENGINE_JSON_DECLARE_RECORD(ChestSequences)
};

} // namespace meta::chests
