#pragma once
// SecureGetStatsResponse: the backend's statistics record of the player (balances, energy and its
// cooldowns, chests, wallet, ban flag, lottery score) and the server time in milliseconds. The
// connection service holds the last one; readers patch some fields in place. Main thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "net/ChestResponse.h"
#include "net/Cooldown.h"
#include "net/TimeStamp.h"

namespace net {

struct Boosters {
    std::int32_t mystberries = 0;

    ENGINE_JSON_DECLARE_RECORD(Boosters)
};

struct UserRankDate {
    std::int32_t _seconds = 0;
    std::int32_t _nanoseconds = 0;

    ENGINE_JSON_DECLARE_RECORD(UserRankDate)
};

struct RankStatus {
    std::int32_t items_nft_count = 0;
    std::int32_t dudireres_genesis_count = 0;
    std::int32_t account_days_count = 0;
    std::int32_t user_rank = 0;
    UserRankDate user_rank_date_calculated;
    std::vector<std::int32_t> dudireres_min_level_statistics;
    std::int32_t steps_count_average = 0;
    std::int32_t battles_amount_past_7d = 0;
    std::int32_t days_streak = 0;
    float trvk_balance_average = 0.0f;
    std::int32_t dudireres_nft_count = 0;

    ENGINE_JSON_DECLARE_RECORD(RankStatus)
};

struct SecureGetStatsResult {
    std::string user_id;
    double gems = 0.0;
    Boosters boosters;
    double pending_trvk = 0.0;
    RankStatus activityRankStats;
    std::string ref_code;
    std::string walletAddress;
    std::int32_t rewarded_score = 0;
    std::int32_t runner_energy = 0;
    std::vector<Cooldown> runner_cooldowns;
    std::string uuid;
    bool runner_banned = false;
    std::vector<ChestResponse> runner_chests;
    TimeStamp next_purchase;
    std::int32_t tokenBalance = 0;
    std::optional<TimeStamp> last_chest;

    // True when a last chest is set with seconds above 0.
    bool HasLastChest() const { return last_chest.has_value() && last_chest->_seconds > 0; }

    ENGINE_JSON_DECLARE_RECORD(SecureGetStatsResult)
};

struct SecureGetStatsResponse {
    using Result = SecureGetStatsResult;

    // Absent when the reply carried no record (null or missing): check before reading it.
    std::optional<Result> result;
    std::int64_t server_time = 0; // milliseconds since 1970-01-01 UTC

    ENGINE_JSON_DECLARE_RECORD(SecureGetStatsResponse)
};

} // namespace net
