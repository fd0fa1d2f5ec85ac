// The season mode as `runner --season` plays it, through the real loop, the real sign-in screens,
// the REST client and the backend stand-in: a season win puts the player on the leaderboard and
// the runner prints the place the board shows; the run's analytics reach the event-analytics
// stand-in; the ultimate chest a season win brings is claimed once when the profile's push
// succeeds, and a failed push shows the error panel and then the plain win.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "data/spots/SpotNames.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/storage/File.h"
#include "engine/storage/SourceTree.h"
#include "flow/ConnectionProbe.h"
#include "flow/PhaserObj.h"
#include "meta/LeaderboardService.h"
#include "net/BackendProtocol.h"
#include "net/FirebaseDataBaseService.h"
#include "net/LeaderboardRowKey.h"
#include "platform/analytics/EventSdk.h"
#include "platform/database/DatabasePath.h"
#include "tests/scenarios/SeasonRun.h"
#include <nlohmann/json.hpp>

namespace {

class SeasonRunScenario : public ::testing::Test {
protected:
    void SetUp() override { engine.SetDebugBuild(false); }

    // A season run whose first boss win brings the ultimate chest (the remote count of bosses
    // beaten it takes is published as 1).
    std::unique_ptr<season_run::SeasonRun> UltimateChestRun() {
        const std::filesystem::path data(engine.System<engine::Application>().paths().PersistentDataPath());
        auto values = nlohmann::json::parse(
            engine::File::ReadAllText(engine::SourceTree() / "content/data/Settings/RemoteConfigValues.json"));
        values["max_boss_death_count"] = "1";
        const std::filesystem::path published = data / "published_remote_values.json";
        engine::File::WriteAllText(published, values.dump());
        return std::make_unique<season_run::SeasonRun>(
            engine, [published](startup::GameSession::Options& options) { options.publishedRemoteValues = published; });
    }
    // The signed-in player's journal records whose body begins with the text.
    std::size_t JournalRecords(const std::string& start) {
        platform::RealtimeDatabase* logs = net::FirebaseDataBaseService::Instance().LogProvider();
        const std::string userId = engine.System<platform::Platform>().Auth().CurrentUserId();
        if (!logs || userId.empty())
            return 0;
        const auto journal =
            logs->Read(platform::DatabasePath::Split(net::BackendProtocol::Shared().LogPath(userId)));
        std::size_t count = 0;
        if (journal && journal->is_object())
            for (const auto& [key, value] : journal->items())
                count += value.is_string() && value.get<std::string>().rfind(start, 0) == 0 ? 1 : 0;
        return count;
    }
    static std::size_t Count(const season_run::SeasonRun& run, const std::string& line) {
        return static_cast<std::size_t>(std::count(run.lines.begin(), run.lines.end(), line));
    }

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

TEST_F(SeasonRunScenario, TheConnectivityCheckAsksTheBackendWithItsClientCertificate) {
    season_run::SeasonRun run(engine);
    EXPECT_EQ(run.session->Connectivity(), nullptr) << "no endpoint stand-in beside a backend";
    const flow::ConnectionCheckTarget& target = run.session->ConnectionTarget();
    EXPECT_EQ(target.address,
              run.backend->BaseUrl() + net::BackendProtocol::Shared().endpoints.connectivityCheck);
    ASSERT_TRUE(run.Play([&] { return run.session->Phaser() && run.session->Phaser()->SettingsApplied(); },
                         season_run::SeasonRun::kFramesPerLevel))
        << run.Printed();
    const auto* probe = dynamic_cast<const flow::HttpHeadProbe*>(run.session->Phaser()->ConnectionProbe());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Address(), target.address);
    EXPECT_FALSE(run.session->Phaser()->IsPaused(flow::PauseReason::InetConnError));

    // The backend answers the check only with the client certificate the game presents.
    const struct {
        const char* name;
        flow::ConnectionCheckTarget target;
        bool online;
    } cases[] = {{"the game's", target, true},
                 {"without a client certificate", {target.address, target.caFile, "", ""}, false},
                 {"another path",
                  {run.backend->BaseUrl() + "/v1/unknown", target.caFile, target.clientCertificateFile,
                   target.clientKeyFile},
                  false}};
    for (const auto& test : cases) {
        flow::HttpHeadProbe check(engine, test.target);
        std::optional<bool> answer;
        check.Probe([&](bool online) { answer = online; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            engine.RunFrames(1, 1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(answer.has_value()) << test.name;
        EXPECT_EQ(*answer, test.online) << test.name;
    }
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

TEST_F(SeasonRunScenario, TheUltimateChestIsClaimedOnceWhenTheProfilesPushSucceeds) {
    auto run = UltimateChestRun();
    // The win brings the announcement; going on claims the chest, whose rewards are shown press
    // by press; then the second page says what it held, and going on ends the claim.
    ASSERT_TRUE(run->Play([&] { return Count(*run, "  ultimate chest: go on") >= 2; },
                          season_run::SeasonRun::kFramesPerLevel * 2))
        << run->Printed();
    ASSERT_NE(run->LineStartingWith("  fight over: won"), "") << run->Printed();
    EXPECT_EQ(Count(*run, "  screen: ultimate chest shown"), 2u) << run->Printed();
    EXPECT_EQ(Count(*run, "  screen: chest reward shown"), 1u) << run->Printed();
    EXPECT_EQ(Count(*run, "  screen: ultimate chest error shown"), 0u) << run->Printed();
    EXPECT_EQ(JournalRecords("ultimate_chest_released"), 1u) << "the release is recorded once";
    // The claim reset the count of bosses beaten that made the chest due.
    EXPECT_EQ(DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->CF_UltimateBossDeathCount(), 0);
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

TEST_F(SeasonRunScenario, AFailedPushShowsTheUltimateChestErrorAndThenThePlainWin) {
    auto run = UltimateChestRun();
    // The announcement is up: from now on the main database refuses writes, so the profile's push
    // before the claim fails.
    ASSERT_TRUE(run->Play([&] { return !run->LineStartingWith("  screen: ultimate chest shown").empty(); },
                          season_run::SeasonRun::kFramesPerLevel * 2))
        << run->Printed();
    platform::RealtimeDatabase* main = net::FirebaseDataBaseService::Instance().Provider();
    ASSERT_NE(main, nullptr);
    main->script().Always("Set", platform::Outcome::Fault("writes refused"));
    ASSERT_TRUE(run->Play([&] { return !run->LineStartingWith("  screen: ultimate chest error shown").empty(); },
                          season_run::SeasonRun::kFramesPerLevel))
        << run->Printed();
    main->script().Clear();
    ASSERT_TRUE(run->PlayLevels(1)) << run->Printed();
    const auto at = [&](const std::string& line) {
        return std::find(run->lines.begin(), run->lines.end(), line) - run->lines.begin();
    };
    EXPECT_LT(at("  ultimate chest not claimed: next"), at("  screen: win shown")) << run->Printed();
    EXPECT_LT(at("  screen: win shown"), static_cast<std::ptrdiff_t>(run->lines.size())) << "the plain win";
    EXPECT_NE(run->LineStartingWith("  reward "), "") << run->Printed();
    EXPECT_EQ(JournalRecords("ultimate_chest_released"), 0u);
    EXPECT_TRUE(log.Contains("the profile could not be saved", engine::LogKind::Warning)) << log.AllText();
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

} // namespace
