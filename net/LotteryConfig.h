#pragma once
// LotteryConfig: the lottery's terms as the remote value "runner_lottery_config" gives them (the
// entry thresholds and their texts, the draw period, the prize table, the links), the values
// derived from them, the time left in the current draw period and the player's progress toward
// the thresholds. A plain record: every view reads and parses it anew at each refresh and keeps
// its copy until the next. Arithmetic on remote numbers is done in 64 bits and saturates; a period
// of 0 or less, or empty lists, give 0 and no division. It lives here, below the screens, because
// both the lottery views and the sign-in screens read it. Any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace net {

class IRemoteConfigService;

struct Place {
    std::int32_t From = 0;
    std::int32_t To = 0;
    // To - From + 1, held to the 32-bit range; 0 or less for a reversed range.
    std::int32_t Count() const;
    ENGINE_JSON_DECLARE_RECORD(Place)
};

struct LotteryReward {
    Place PlaceRange;
    std::int32_t Reward = 0;
    ENGINE_JSON_DECLARE_RECORD(LotteryReward)
};

struct ApplyPoint {
    // Its "{0}" receives the number of rewarded adverts still missing.
    std::string Text;
    std::int32_t Count = 0;
    ENGINE_JSON_DECLARE_RECORD(ApplyPoint)
};

struct ApplyInfo {
    std::vector<ApplyPoint> Points;
    std::string ApplyText;
    ENGINE_JSON_DECLARE_RECORD(ApplyInfo)
};

struct LotteryTimer {
    std::int64_t StartTimestamp = 0;
    std::int32_t Duration = 0;
    // StartTimestamp + Duration, saturating.
    std::int64_t EndTimestamp() const;
    ENGINE_JSON_DECLARE_RECORD(LotteryTimer)
};

// One threshold on the progress bar.
struct LotteryPointProgress {
    float position = 0.0f; // 0 at the start of the bar, 1 at its end
    bool reached = false;
    std::int32_t missing = 0;
};

struct LotteryProgress {
    std::int32_t target = 0;
    std::int32_t score = 0;
    bool isCompleted = false;
    float fill = 0.0f;
    std::vector<LotteryPointProgress> points;
    // The panel's description: the text of the next threshold, or ApplyText once every one is
    // reached; empty when there are no thresholds.
    std::string description;
};

struct LotteryConfig {
    // The remote configuration key.
    static constexpr const char* Key = "runner_lottery_config";
    // Longer configuration texts are refused before they are parsed.
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;

    bool IsActive = false;
    ApplyInfo ApplyPoints;
    LotteryTimer Timer;
    std::vector<LotteryReward> Rewards;
    bool ShowOnboarding = false;
    std::string WithdrawLink;
    std::string ResultsLink;

    // The largest To among the rewards; 0 without rewards.
    std::int32_t TotalPrizes() const;
    // The largest Reward; 0 without rewards.
    std::int32_t MaxPrize() const;
    // The sum of Reward x Count over the rewards, in 64 bits, saturating.
    std::int64_t PrizePool() const;
    // Seconds to the end of the draw period that holds `now` (Unix seconds): never negative, 0 at
    // the exact end, Duration - 1 a second later; before the start it counts to the first end.
    // 0 when Duration is 0 or less.
    std::int64_t SecondsLeft(std::int64_t now) const;
    // The progress for a held rewarded-advert count.
    LotteryProgress Progress(std::int32_t rewardedScore) const;

    // Parses a configuration text; raises engine::JsonError for text that is not a configuration
    // object (or is longer than kMaxTextBytes). The error never quotes the text.
    static LotteryConfig Parse(std::string_view text);
    // The remote value parsed; none (and one warning) when it is missing or unreadable.
    static std::optional<LotteryConfig> Read(const net::IRemoteConfigService& remoteConfig);

    ENGINE_JSON_DECLARE_RECORD(LotteryConfig)
};

// A threshold text with its "{0}" replaced by the number; no other brace is read, so a remote
// text can never act as a format.
std::string FillCountPlaceholder(std::string_view text, std::int64_t value);

// The rewarded-advert count of the held statistics response (ConnectionService), 0 when none is
// held.
std::int32_t HeldRewardedScore();

} // namespace net
