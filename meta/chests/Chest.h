#pragma once
// Chest: one of the player's chests as the client last derived it from the backend's record: its
// id, rank (the number of its JarType), release and opening times (UTC seconds), status, the
// remote table row of its rank and, once released, its rewards. A snapshot: rebuilt from every
// statistics answer, never moved from one status to another in place. ChestResponseConverter
// turns a server record into a chest. Plain values; any thread.

#include <cstdint>
#include <optional>
#include <string>

#include "meta/chests/ChestsInfo.h"
#include "meta/chests/Rewards.h"
#include "net/ChestResponse.h"

namespace meta::chests {

enum class ChestStatus : std::int32_t { Closed = 0, InProgress = 1, Opened = 2 };

// The rank of the end-of-run chest, never shown in the slots.
inline constexpr std::int32_t kUltimateRank = static_cast<std::int32_t>(net::JarType::ultimate);

class Chest {
public:
    Chest() = default;
    Chest(std::string id, std::int32_t rank, ChestStatus status, std::optional<ChestInfo> info,
          std::int64_t minOpenTime, std::int64_t openTime)
        : Id(std::move(id)), Rank(rank), MinOpenTime(minOpenTime), OpenTime(openTime), Status(status),
          Info(std::move(info)) {}

    std::string Id;
    std::int32_t Rank = 0;
    std::int64_t MinOpenTime = 0;
    std::int64_t OpenTime = 0;
    ChestStatus Status = ChestStatus::Closed;
    std::optional<ChestInfo> Info;
    std::optional<chests::Rewards> Rewards;

    bool HasOpenTime() const { return OpenTime > 0; }
    void FillRewards(const net::SecureOpenJarResponse& answer) { Rewards = chests::Rewards(answer); }

    // The rank's wire kind; std::invalid_argument for a rank outside the JarType values.
    net::JarType JarType() const;
};

struct ChestResponseConverter {
    // Closed, or InProgress with the record's opening end when it has one (never Opened); the
    // table's row of the rank when a table is given. A `type` that names no JarType raises
    // std::invalid_argument.
    static Chest ToChest(const net::ChestResponse& record, const std::optional<ChestsInfo>& table);
};

} // namespace meta::chests
