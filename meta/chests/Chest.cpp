/*
 * Converts a chest's numeric rank to the network jar kind and back, and builds a chest from a
 * server record without consulting the clock.
 */
#include "meta/chests/Chest.h"

#include <stdexcept>

namespace meta::chests {

net::JarType Chest::JarType() const {
    // The cast below would accept any number, so the range is checked first; both ends, 0 and
    // kUltimateRank, pass.
    if (Rank < 0 || Rank > kUltimateRank)
        throw std::invalid_argument("a chest rank outside the jar types: " + std::to_string(Rank));
    return static_cast<net::JarType>(Rank);
}

Chest ChestResponseConverter::ToChest(const net::ChestResponse& record, const std::optional<ChestsInfo>& table) {
    const auto rank = static_cast<std::int32_t>(record.GetJarType());
    // A record without an opening time gets 0, which Chest::HasOpenTime reads as none.
    const bool opening = record.HasOpenTime();
    const std::int64_t openTime = opening ? static_cast<std::int64_t>(record.open_time->_seconds) : 0;
    const std::int64_t minOpenTime =
        record.min_open_time ? static_cast<std::int64_t>(record.min_open_time->_seconds) : 0;
    return Chest(record.id, rank, opening ? ChestStatus::InProgress : ChestStatus::Closed,
                 table ? table->FindByRank(rank) : std::nullopt, minOpenTime, openTime);
}

} // namespace meta::chests
