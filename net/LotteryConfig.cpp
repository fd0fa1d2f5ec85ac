/*
 * Reads the lottery terms from the remote settings and derives from them the prize totals, the
 * time left in the draw period and the player's progress. Read fetches the text and hands it to
 * Parse, turning a missing or malformed value into no configuration. The derived values are
 * computed anew from the record at each call, and remote numbers pass through the saturating
 * helpers, so extreme input ends at a limit instead of overflowing.
 */
#include "net/LotteryConfig.h"

#include <algorithm>
#include <climits>

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/text/Invariant.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"

namespace net {

ENGINE_JSON_DEFINE_RECORD(Place, From, To)
ENGINE_JSON_DEFINE_RECORD(LotteryReward, PlaceRange, Reward)
ENGINE_JSON_DEFINE_RECORD(ApplyPoint, Text, Count)
ENGINE_JSON_DEFINE_RECORD(ApplyInfo, Points, ApplyText)
ENGINE_JSON_DEFINE_RECORD(LotteryTimer, StartTimestamp, Duration)
ENGINE_JSON_DEFINE_RECORD(LotteryConfig, IsActive, ApplyPoints, Timer, Rewards, ShowOnboarding, WithdrawLink,
                          ResultsLink)

namespace {

std::int64_t LotteryAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum overflows only when both operands share a sign, so the sign of b alone tells which
    // limit was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

std::int64_t LotteryMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) == (b < 0) ? INT64_MAX : INT64_MIN;
    return product;
}

std::int32_t ToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

std::int32_t Place::Count() const {
    // Widened before the subtraction, which could overflow in 32 bits. Places 4 to 10 give 7.
    return ToInt32(std::int64_t{To} - From + 1);
}

std::int64_t LotteryTimer::EndTimestamp() const {
    return LotteryAdd(StartTimestamp, Duration);
}

std::int32_t LotteryConfig::TotalPrizes() const {
    std::int32_t largest = 0;
    // The first entry is taken as it is, so a table of negative values yields its largest negative
    // one, not 0.
    for (std::size_t i = 0; i < Rewards.size(); ++i)
        largest = i == 0 ? Rewards[i].PlaceRange.To : std::max(largest, Rewards[i].PlaceRange.To);
    return largest;
}

std::int32_t LotteryConfig::MaxPrize() const {
    std::int32_t largest = 0;
    for (std::size_t i = 0; i < Rewards.size(); ++i)
        largest = i == 0 ? Rewards[i].Reward : std::max(largest, Rewards[i].Reward);
    return largest;
}

std::int64_t LotteryConfig::PrizePool() const {
    std::int64_t pool = 0;
    // A reward of 100 for places 1 to 3 adds 300; a reversed range such as 5 to 3 counts -1 and
    // lowers the pool.
    for (const LotteryReward& reward : Rewards)
        pool = LotteryAdd(pool, LotteryMultiply(reward.Reward, reward.PlaceRange.Count()));
    return pool;
}

std::int64_t LotteryConfig::SecondsLeft(std::int64_t now) const {
    const std::int64_t duration = Timer.Duration;
    if (duration <= 0)
        return 0;
    const std::int64_t end = Timer.EndTimestamp();
    // INT64_MIN has no positive counterpart, so it is replaced before negation. With start 1000
    // and duration 100, now 1030 gives 70.
    if (now <= end)
        return LotteryAdd(end, now == INT64_MIN ? INT64_MAX : -now);
    // Periods repeat every Duration seconds after the first end.
    const std::int64_t since = LotteryAdd(now, end == INT64_MIN ? INT64_MAX : -end);
    // With the first end at 1100, now 1101 is 1 second into the next period and gives 99, while
    // 1200 gives 0.
    const std::int64_t intoPeriod = since % duration;
    return intoPeriod == 0 ? 0 : duration - intoPeriod;
}

// Thresholds 3 and 10 with a score of 5 give target 10, fill 0.5, positions 0.3 and 1, and 0 and 5
// missing. Without thresholds the target is 0, so the progress counts as completed with a full
// bar.
LotteryProgress LotteryConfig::Progress(std::int32_t rewardedScore) const {
    LotteryProgress progress;
    const auto& points = ApplyPoints.Points;
    for (std::size_t i = 0; i < points.size(); ++i)
        progress.target = i == 0 ? points[i].Count : std::max(progress.target, points[i].Count);
    progress.score = rewardedScore < 0 ? 0 : std::min(rewardedScore, progress.target);
    progress.isCompleted = progress.score >= progress.target;
    // A target of 0 or less is always completed, so no division by it takes place.
    const float reciprocal = progress.target > 0 ? 1.0f / static_cast<float>(progress.target) : 0.0f;
    progress.fill = progress.isCompleted ? 1.0f : reciprocal * static_cast<float>(progress.score);
    progress.points.reserve(points.size());
    for (const ApplyPoint& point : points) {
        LotteryPointProgress shown;
        shown.position = reciprocal * static_cast<float>(point.Count);
        shown.reached = progress.score >= point.Count;
        const std::int64_t missing = std::int64_t{point.Count} - progress.score;
        shown.missing = ToInt32(std::max<std::int64_t>(0, std::min<std::int64_t>(missing, point.Count)));
        progress.points.push_back(shown);
    }
    // Runs after the points are filled, since it reads their missing counts. It stops at the first
    // unmet threshold in list order, not the smallest one; ApplyText replaces the text only when
    // the last entry is passed without a stop.
    for (std::size_t i = 0; i < points.size(); ++i) {
        progress.description = FillCountPlaceholder(points[i].Text, progress.points[i].missing);
        if (points[i].Count > progress.score)
            break;
        if (i + 1 == points.size())
            progress.description = ApplyPoints.ApplyText;
    }
    return progress;
}

LotteryConfig LotteryConfig::Parse(std::string_view text) {
    // Raises the same error type as malformed JSON, so Read handles both in one place.
    if (text.size() > kMaxTextBytes)
        throw engine::JsonError("The lottery configuration is longer than its limit");
    return engine::JsonUtility::FromJson<LotteryConfig>(text);
}

std::optional<LotteryConfig> LotteryConfig::Read(const IRemoteConfigService& remoteConfig) {
    const std::string text = remoteConfig.GetStringValues(Key);
    if (text.empty()) {
        engine::Log::Warning("LotteryConfig: no lottery configuration in the remote settings");
        return std::nullopt;
    }
    try {
        return Parse(text);
    } catch (const engine::JsonError& error) {
        engine::Log::Warning(std::string("LotteryConfig: the lottery configuration cannot be read: ") +
                             error.what());
        return std::nullopt;
    }
}

std::string FillCountPlaceholder(std::string_view text, std::int64_t value) {
    const std::string number = std::to_string(value);
    std::string filled;
    filled.reserve(text.size() + number.size());
    std::size_t start = 0;
    while (true) {
        // The search goes on behind each placeholder in the source text, so inserted digits are
        // never scanned again: "{0} of {0}" with 4 becomes "4 of 4".
        const std::size_t found = text.find("{0}", start);
        if (found == std::string_view::npos) {
            filled.append(text.substr(start));
            return filled;
        }
        filled.append(text.substr(start, found - start));
        filled += number;
        start = found + 3;
    }
}

std::int32_t HeldRewardedScore() {
    // A response can be held without a result, so both are checked before the score is read.
    const auto& held = ConnectionService::Instance().recentStatResponse;
    if (!held || !held->result)
        return 0;
    return held->result->rewarded_score;
}

} // namespace net
