// The season mode as `runner --season` plays it, through the real loop, the real sign-in screens,
// the REST client and the backend stand-in: a season win puts the player on the leaderboard and
// the runner prints the place the board shows; the run's analytics reach the event-analytics
// stand-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

#include "data/spots/SpotNames.h"
#include "engine/log/Log.h"
#include "meta/LeaderboardService.h"
#include "net/LeaderboardRowKey.h"
#include "platform/analytics/EventSdk.h"
#include "platform/database/DatabasePath.h"
#include "tests/scenarios/SeasonRun.h"

namespace {

class SeasonRunScenario : public ::testing::Test {
protected:
    void SetUp() override { engine.SetDebugBuild(false); }

    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(SeasonRunScenario, ASeasonWinPutsThePlayerOnTheBoardAtThePlaceTheRunnerPrints) {
    season_run::SeasonRun run(engine);
    ASSERT_TRUE(run.Play([&] { return !run.LineStartingWith("  leaderboard: place").empty() ||
                                      !run.LineStartingWith("  leaderboard: not").empty(); },
                         season_run::SeasonRun::kFramesPerLevel * 2))
        << run.Printed();
    ASSERT_NE(run.LineStartingWith("  fight over: won"), "") << run.Printed();
    const std::string placeLine = run.LineStartingWith("  leaderboard: place");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(placeLine, match, std::regex("  leaderboard: place ([0-9]+)"))) << run.Printed();

    // The board holds the other players and the player's own row, whose rank is the place printed.
    auto& board = meta::LeaderboardService::Instance();
    platform::RealtimeDatabase* database = board.Database();
    ASSERT_NE(database, nullptr);
    platform::DatabaseQuery byValue;
    byValue.orderBy = platform::DatabaseQuery::OrderBy::Value;
    const auto node = database->Query(platform::DatabasePath::Split(board.SeasonID()), byValue);
    const std::string userId = engine.System<platform::Platform>().Auth().CurrentUserId();
    ASSERT_FALSE(userId.empty());
    const auto own = std::find_if(node.begin(), node.end(), [&](const auto& row) {
        return net::LeaderboardRowKey::IsOwnRow(row.first, userId);
    });
    ASSERT_NE(own, node.end()) << "the backend wrote the player's row";
    EXPECT_GE(own->second.template get<std::int64_t>(), 1);
    EXPECT_EQ(std::stoll(match[1].str()), static_cast<long long>(node.end() - own));
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

TEST_F(SeasonRunScenario, ASeasonRunsAnalyticsReachTheEventAnalyticsStandIn) {
    using Core = Services::Spots::SpotNames::Analytics::Core::EventNames;
    using Ads = Services::Spots::SpotNames::Analytics::Ads::EventNames;
    season_run::SeasonRun run(engine);
    ASSERT_TRUE(run.PlayLevels(1)) << run.Printed();
    ASSERT_NE(run.LineStartingWith("  fight over: won"), "") << run.Printed();
    // The sender lets one event out per frame: a few more frames empty its queue.
    run.session->Step(120);

    const auto& events = engine.System<platform::EventAnalytics>().Events();
    const auto first = [&](const std::string& name) {
        return static_cast<std::size_t>(
            std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; }) -
            events.begin());
    };
    const auto count = [&](const std::string& name) {
        return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
    };
    std::string names;
    for (const auto& event : events)
        names += event.name + " ";
    SCOPED_TRACE(names);

    // The round: its start, the gates and walls on the way, the win, then its end.
    EXPECT_EQ(count(Core::StartRound), 1);
    EXPECT_EQ(count(Core::WinRound), 1);
    EXPECT_EQ(count(Core::LoseRound), 0);
    EXPECT_GE(count(Core::EndRound), 1);
    EXPECT_GE(count(Core::EnteredGateHealth) + count(Core::EnteredGatePower), 3) << "three gates were passed";
    EXPECT_GE(count(Core::BrokenOnWall), 1);
    const std::size_t start = first(Core::StartRound), win = first(Core::WinRound);
    EXPECT_LT(start, std::min(first(Core::EnteredGateHealth), first(Core::EnteredGatePower)));
    EXPECT_LT(std::max(first(Core::EnteredGateHealth), first(Core::EnteredGatePower)), win);
    EXPECT_LT(start, first(Core::BrokenOnWall));
    EXPECT_LT(win, events.size());
    EXPECT_NE(std::find_if(events.begin() + static_cast<std::ptrdiff_t>(win), events.end(),
                           [](const auto& e) { return e.name == Core::EndRound; }),
              events.end())
        << "the round ends after the win";
    // Each round event carries the player's state.
    ASSERT_LT(start, events.size());
    std::set<std::string> keys;
    for (const auto& [key, value] : events[start].parameters.Entries())
        keys.insert(key);
    for (const char* key : {"level", "gold", "run_gold", "power_points", "health_points", "run_power_points",
                            "run_health_points"})
        EXPECT_EQ(keys.count(key), 1u) << key;

    // The start screen's token balance reports.
    EXPECT_GE(count("token_balance_query"), 1);
    EXPECT_GE(count("token_balance_attempt"), 1);

    // The reward claim showed a rewarded advert: its reports, in the order the advert ran.
    if (count(Ads::RewardedDisplayed) > 0) {
        EXPECT_LT(first(Ads::RewardedDisplayed), first(Ads::RewardedReceivedReward));
        EXPECT_LT(first(Ads::RewardedReceivedReward), events.size());
        EXPECT_LT(first(Ads::RewardedDisplayed), first(Ads::RewardedDismissed));
        EXPECT_LT(first(Ads::RewardedDismissed), events.size());
        EXPECT_GE(count(Ads::AdImpression), 1);
        EXPECT_EQ(count(Core::AdRewardInRound), 1);
    } else {
        EXPECT_EQ(count(Core::RewardInRound), 1);
    }
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

} // namespace
