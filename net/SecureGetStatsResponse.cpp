/*
 * Defines the JSON side of the statistics reply, working from the nested records up to the
 * response that wraps them.
 */
#include "net/SecureGetStatsResponse.h"

#include "engine/json/JsonUtility.h"

namespace net {

// Each list names every data member its struct declares, keeping mixed spellings such as
// walletAddress beside runner_energy.
ENGINE_JSON_DEFINE_RECORD(Boosters, mystberries)
ENGINE_JSON_DEFINE_RECORD(UserRankDate, _seconds, _nanoseconds)
ENGINE_JSON_DEFINE_RECORD(RankStatus, items_nft_count, dudireres_genesis_count, account_days_count, user_rank,
                          user_rank_date_calculated, dudireres_min_level_statistics, steps_count_average,
                          battles_amount_past_7d, days_streak, trvk_balance_average, dudireres_nft_count)
ENGINE_JSON_DEFINE_RECORD(SecureGetStatsResult, user_id, gems, boosters, pending_trvk, activityRankStats,
                          ref_code, walletAddress, rewarded_score, runner_energy, runner_cooldowns, uuid,
                          runner_banned, runner_chests, next_purchase, tokenBalance, last_chest)
ENGINE_JSON_DEFINE_RECORD(SecureGetStatsResponse, result, server_time)

} // namespace net
