// The lottery's configuration: derived values over ordinary and edge-valued prize tables, the
// draw period's time left, the progress toward the thresholds, the threshold texts that are never
// used as formats, and configuration texts that cannot be read.

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/LotteryConfig.h"

namespace {

using net::LotteryConfig;
using net::LotteryReward;

struct LotteryRemote : net::IRemoteConfigService {
    std::map<std::string, std::string, std::less<>> values;
    bool IsReady() const override { return true; }
    std::string GetStringValues(std::string_view key) const override {
        auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    }
    bool GetBoolValues(std::string_view) const override { return false; }
    bool DefaultBoolValue(std::string_view) const override { return false; }
    std::string DefaultStringValue(std::string_view) const override { return {}; }
};

LotteryReward Reward(std::int32_t from, std::int32_t to, std::int32_t reward) {
    LotteryReward r;
    r.PlaceRange.From = from;
    r.PlaceRange.To = to;
    r.Reward = reward;
    return r;
}

LotteryConfig WithPoints(std::initializer_list<std::int32_t> counts) {
    LotteryConfig config;
    for (std::int32_t count : counts)
        config.ApplyPoints.Points.push_back({"need {0} more for " + std::to_string(count), count});
    config.ApplyPoints.ApplyText = "all done";
    return config;
}

TEST(LotteryConfig, PrizeTableValuesDoNotDependOnOrder) {
    LotteryConfig config;
    config.Rewards = {Reward(1, 1, 500), Reward(2, 3, 200), Reward(4, 10, 50)};
    EXPECT_EQ(config.PrizePool(), 1250);
    EXPECT_EQ(config.TotalPrizes(), 10);
    EXPECT_EQ(config.MaxPrize(), 500);
    std::swap(config.Rewards[0], config.Rewards[2]);
    EXPECT_EQ(config.PrizePool(), 1250);
    EXPECT_EQ(config.TotalPrizes(), 10);
    EXPECT_EQ(config.MaxPrize(), 500);
}

TEST(LotteryConfig, PrizeTableEdgeValues) {
    const struct {
        std::vector<LotteryReward> rewards;
        std::int64_t pool;
        std::int32_t total, max;
    } cases[] = {
        {{}, 0, 0, 0},
        {{Reward(5, 3, 100)}, -100, 3, 100}, // a reversed range lowers the pool; nothing rejects it
        {{Reward(1, INT32_MAX, INT32_MAX)}, std::int64_t{INT32_MAX} * INT32_MAX, INT32_MAX, INT32_MAX},
        {{Reward(INT32_MIN, INT32_MAX, 2)}, std::int64_t{INT32_MAX} * 2, INT32_MAX, 2}, // count held to int32
        {{Reward(-5, -2, -7), Reward(-9, -9, -1)}, -29, -2, -1},
    };
    for (const auto& c : cases) {
        LotteryConfig config;
        config.Rewards = c.rewards;
        EXPECT_EQ(config.PrizePool(), c.pool);
        EXPECT_EQ(config.TotalPrizes(), c.total);
        EXPECT_EQ(config.MaxPrize(), c.max);
    }
    // Ten of the largest rows would wrap 64 bits: the pool saturates.
    LotteryConfig huge;
    huge.Rewards.assign(10, Reward(1, INT32_MAX, INT32_MAX));
    EXPECT_EQ(huge.PrizePool(), INT64_MAX);
}

TEST(LotteryConfig, SecondsLeftRepeatsEveryPeriod) {
    LotteryConfig config;
    config.Timer = {1000, 600};
    EXPECT_EQ(config.Timer.EndTimestamp(), 1600);
    const std::pair<std::int64_t, std::int64_t> cases[] = {{500, 1100}, {1500, 100}, {1600, 0},
                                                           {1601, 599}, {2900, 500}, {2200, 0}};
    for (const auto& [now, left] : cases)
        EXPECT_EQ(config.SecondsLeft(now), left) << now;
    for (std::int32_t duration : {0, -5}) {
        config.Timer.Duration = duration;
        EXPECT_EQ(config.SecondsLeft(5000), 0);
    }
    config.Timer = {INT64_MAX - 10, INT32_MAX};
    EXPECT_EQ(config.Timer.EndTimestamp(), INT64_MAX);
    EXPECT_GE(config.SecondsLeft(INT64_MIN), 0);
    config.Timer = {INT64_MIN, 7};
    const std::int64_t left = config.SecondsLeft(INT64_MAX);
    EXPECT_GE(left, 0);
    EXPECT_LT(left, 7);
}

TEST(LotteryConfig, ProgressTowardTheThresholds) {
    const LotteryConfig config = WithPoints({5, 10, 20});
    auto progress = config.Progress(7);
    EXPECT_EQ(progress.target, 20);
    EXPECT_EQ(progress.score, 7);
    EXPECT_FALSE(progress.isCompleted);
    EXPECT_FLOAT_EQ(progress.fill, (1.0f / 20.0f) * 7.0f);
    ASSERT_EQ(progress.points.size(), 3u);
    EXPECT_TRUE(progress.points[0].reached);
    EXPECT_EQ(progress.points[0].missing, 0);
    EXPECT_FALSE(progress.points[1].reached);
    EXPECT_EQ(progress.points[1].missing, 3);
    EXPECT_EQ(progress.points[2].missing, 13);
    EXPECT_FLOAT_EQ(progress.points[2].position, 1.0f);
    EXPECT_EQ(progress.description, "need 3 more for 10");

    progress = config.Progress(-3);
    EXPECT_EQ(progress.score, 0);
    progress = config.Progress(50);
    EXPECT_EQ(progress.score, 20);
    EXPECT_TRUE(progress.isCompleted);
    EXPECT_EQ(progress.fill, 1.0f);
    EXPECT_EQ(progress.description, "all done");

    // Not ascending: the description stops at the first point not yet reached.
    EXPECT_EQ(WithPoints({10, 3}).Progress(5).description, "need 5 more for 10");
}

TEST(LotteryConfig, EmptyOrNonPositiveTargetsAreCompletedWithoutDivision) {
    for (const LotteryConfig& config : {WithPoints({}), WithPoints({0}), WithPoints({-4, -1})}) {
        const auto progress = config.Progress(3);
        EXPECT_TRUE(progress.isCompleted);
        EXPECT_EQ(progress.fill, 1.0f);
        for (const auto& point : progress.points) {
            EXPECT_EQ(point.position, 0.0f);
            EXPECT_EQ(point.missing, 0);
        }
    }
    EXPECT_EQ(WithPoints({}).Progress(3).description, "");
}

TEST(LotteryConfig, ThresholdTextsAreNeverFormats) {
    const std::pair<const char*, const char*> cases[] = {{"{0} left", "4 left"},
                                                         {"{1} and {0}", "{1} and 4"},
                                                         {"{", "{"},
                                                         {"{0}{0}", "44"},
                                                         {"{{0}}", "{4}"},
                                                         {"", ""}};
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(net::FillCountPlaceholder(text, 4), shown) << text;
}

TEST(LotteryConfig, ReadsTheRemoteValueAndRefusesWhatItCannotRead) {
    engine::Engine engine;
    LotteryRemote remote;
    remote.values[LotteryConfig::Key] =
        R"({"IsActive":true,"ApplyPoints":{"Points":[{"Text":"x{0}","Count":3}],"ApplyText":"ok"},)"
        R"("Timer":{"StartTimestamp":100,"Duration":60},"Rewards":[{"PlaceRange":{"From":1,"To":2},"Reward":9}],)"
        R"("ShowOnboarding":true,"WithdrawLink":"https://example.org/w","ResultsLink":"https://example.org/r"})";
    auto config = LotteryConfig::Read(remote);
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->IsActive);
    EXPECT_EQ(config->PrizePool(), 18);
    EXPECT_EQ(config->Timer.Duration, 60);
    EXPECT_EQ(config->ApplyPoints.Points.at(0).Text, "x{0}");

    for (std::string bad :
         {std::string(), std::string("[1,2]"), std::string("{\"Timer\":5}"), std::string("{"),
          "{\"ApplyText\":\"" + std::string(LotteryConfig::kMaxTextBytes, 'a') + "\"}"}) {
        remote.values[LotteryConfig::Key] = bad;
        engine::LogCapture log;
        EXPECT_FALSE(LotteryConfig::Read(remote));
        EXPECT_EQ(log.Count(engine::LogKind::Warning), 1u);
        EXPECT_EQ(log.AllText().find("aaaa"), std::string::npos);
    }
}

TEST(LotteryConfig, TheHeldScoreComesFromTheLastStatistics) {
    engine::Engine engine;
    EXPECT_EQ(net::HeldRewardedScore(), 0);
    net::SecureGetStatsResponse response;
    response.result.emplace();
    response.result->rewarded_score = 7;
    net::ConnectionService::Instance().recentStatResponse = response;
    EXPECT_EQ(net::HeldRewardedScore(), 7);
}

} // namespace
