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

#include "backend/GameRules.h"
#include "content/ContentData.h"
#include "data/economy/CurrenciesManager.h"
#include "data/spots/SpotNames.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/storage/File.h"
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
        return RunWith({{"max_boss_death_count", "1"}});
    }
    // A season run with these remote values published over the shipped ones.
    std::unique_ptr<season_run::SeasonRun>
    RunWith(const std::vector<std::pair<std::string, std::string>>& changes) {
        return season_run::RunWithRemoteValues(engine, changes);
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
    static std::ptrdiff_t At(const season_run::SeasonRun& run, const std::string& line) {
        return std::find(run.lines.begin(), run.lines.end(), line) - run.lines.begin();
    }
    static std::ptrdiff_t StartingWith(const season_run::SeasonRun& run, const std::string& start) {
        return std::find_if(run.lines.begin(), run.lines.end(),
                            [&](const std::string& line) { return line.rfind(start, 0) == 0; }) -
               run.lines.begin();
    }
    // The sum of the amounts of the printed chest reward lines of a kind.
    static double Shown(const season_run::SeasonRun& run, const std::string& kind) {
        const std::string start = "  chest reward: " + kind + " ";
        double sum = 0.0;
        for (const std::string& line : run.lines)
            if (line.rfind(start, 0) == 0)
                sum += std::stod(line.substr(start.size()));
        return sum;
    }
    // Nothing was credited twice: the player holds the starting berries plus the berries the chest
    // reward screens showed, less the prices paid to open at once, and the gems shown; the
    // backend's record holds the same.
    void ExpectTheBooksBalance(const season_run::SeasonRun& run) {
        const std::string userId = engine.System<platform::Platform>().Auth().CurrentUserId();
        const auto record = run.backend->FindPlayer(userId);
        ASSERT_TRUE(record.has_value());
        auto& currencies = DudirIvazidazi::Managers::CurrenciesManager::Instance();
        const double paid = 10.0 * static_cast<double>(Count(run, "  chest info: open now for 10 berries"));
        EXPECT_DOUBLE_EQ(currencies.CurrentMsb(), backend::Rules::StartBerries + Shown(run, "Berries") - paid)
            << run.Printed();
        EXPECT_EQ(currencies.CurrentMsb(), record->berries);
        EXPECT_DOUBLE_EQ(currencies.CurrentTrovikGems(), Shown(run, "Gems")) << run.Printed();
        EXPECT_DOUBLE_EQ(currencies.CurrentTrovikGems(), record->gems);
        EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u)
            << log.AllText();
    }
    static std::size_t Count(const season_run::SeasonRun& run, const std::string& line) {
        return static_cast<std::size_t>(std::count(run.lines.begin(), run.lines.end(), line));
    }

    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(SeasonRunScenario, ASeasonWinPutsThePlayerOnTheBoardAtThePlaceTheRunnerPrints) {
    season_run::SeasonRun run(engine);
    ASSERT_TRUE(run.Play(
        [&] {
            return !run.LineStartingWith("  leaderboard: place").empty() ||
                   !run.LineStartingWith("  leaderboard: not").empty();
        },
        season_run::SeasonRun::kFramesPerLevel * 2))
        << run.Printed();
    ASSERT_NE(run.LineStartingWith("  fight over: won"), "") << run.Printed();
    const std::string placeLine = run.LineStartingWith("  leaderboard: place");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(placeLine, match, std::regex("  leaderboard: place ([0-9]+)")))
        << run.Printed();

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

TEST_F(SeasonRunScenario, EachLevelsFightIsReportedAsTheWinScreenShowsIt) {
    // The first boss (life 10) falls to the starting power; the second has life 21, which two or
    // three Power points do not reach: the level is passed (the win screen comes) but the boss won.
    season_run::SeasonRun run(engine);
    // The backend answers on its own threads: frames to spare for a loaded machine.
    ASSERT_TRUE(run.Play([&] { return run.pilot->LevelsPlayed() >= 2 && run.pilot->AtRest(); },
                         season_run::SeasonRun::kFramesPerLevel * 8))
        << run.Printed();
    const auto& results = run.pilot->Results();
    ASSERT_EQ(results.size(), 2u) << run.Printed();
    EXPECT_TRUE(results[0].won && results[1].won);
    EXPECT_EQ(results[0].fight, "boss beaten") << run.Printed();
    EXPECT_EQ(results[1].fight, "boss won") << run.Printed();
    EXPECT_EQ(Count(run, "  fight: boss beaten, tokens 1"), 1u) << run.Printed();
    EXPECT_EQ(Count(run, "  fight: boss won"), 1u) << run.Printed();
    EXPECT_NE(run.pilot->Summary().find("(2 won, 0 lost; 1 boss beaten)"), std::string::npos)
        << run.pilot->Summary();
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
    // Each of its rewards is read out once, and it counts as a chest opened.
    for (const char* reward :
         {"  chest reward: TRVK 20", "  chest reward: Gems 10", "  chest reward: Berries 100",
          "  chest reward: Crystal 10", "  chest reward: the totals"})
        EXPECT_EQ(Count(*run, reward), 1u) << reward << "\n" << run->Printed();
    EXPECT_EQ(run->pilot->ChestsOpened(), 1);
    EXPECT_EQ(Count(*run, "  screen: ultimate chest error shown"), 0u) << run->Printed();
    EXPECT_EQ(JournalRecords("ultimate_chest_released"), 1u) << "the release is recorded once";
    // The claim reset the count of bosses beaten that made the chest due.
    EXPECT_EQ(DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->CF_UltimateBossDeathCount(), 0);
    // Going on from the second page ended the level, which counts once; the claim's reset starts
    // the money again from 0 and keeps the chest's crystal.
    ASSERT_TRUE(run->Play([&] { return run->pilot->AtRest(); }, season_run::SeasonRun::kFramesPerLevel))
        << run->Printed();
    EXPECT_EQ(run->pilot->LevelsPlayed(), 1u) << run->Printed();
    EXPECT_EQ(run->pilot->Results().size(), 1u) << run->Printed();
    EXPECT_EQ(run->pilot->UltimateChestsClaimed(), 1);
    EXPECT_EQ(run->pilot->Money(), 10) << run->Printed();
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
    ASSERT_TRUE(
        run->Play([&] { return !run->LineStartingWith("  screen: ultimate chest error shown").empty(); },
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

TEST_F(SeasonRunScenario, TheFullCountersChestIsCollectedStartedAndOpenedWithBerries) {
    // One ticket buys a chest, so the first win fills the counter.
    auto run = RunWith({{"chest_tikets_price", "1"}});
    ASSERT_TRUE(run->Play(
        [&] {
            return Count(*run, "  chest info: open now for 10 berries") == 1 &&
                   run->pilot->ChestsOpened() >= 1 && Count(*run, "  chest reward: the totals") >= 1;
        },
        season_run::SeasonRun::kFramesPerLevel * 3))
        << run->Printed();
    const auto opening = StartingWith(*run, "  chest in slot 1 opening: ");
    // The player sees the counter fill, the chest land in the slot, its opening start and its
    // timer run, then opens it at once for berries and is shown each reward.
    const std::vector<std::ptrdiff_t> order = {At(*run, "  chest counter 0/1"),
                                               At(*run, "  chest counter 1/1"),
                                               At(*run, "  chest collected into slot 1: Bronze chest"),
                                               At(*run, "  chest info: start opening (1h 0m)"),
                                               opening,
                                               At(*run, "  chest info: open now for 10 berries"),
                                               At(*run, "  chest opened"),
                                               At(*run, "  chest reward: Berries 10"),
                                               At(*run, "  chest reward: the totals")};
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1], order[i]) << "step " << i << "\n" << run->Printed();
    EXPECT_LT(order.back(), static_cast<std::ptrdiff_t>(run->lines.size())) << run->Printed();
    EXPECT_TRUE(std::regex_match(run->LineStartingWith("  chest in slot 1 opening: "),
                                 std::regex("  chest in slot 1 opening: (1h 0m|59m [0-9]+s) left")))
        << run->Printed();
    ExpectTheBooksBalance(*run);
}

TEST_F(SeasonRunScenario, TheBonusChestIsClaimedOnceAndItsRewardsShown) {
    // The first boss win brings the bonus chest's offer; two tickets keep the counter from
    // collecting a chest of its own meanwhile.
    auto run = RunWith({{"chest_tikets_price", "2"}});
    ASSERT_TRUE(run->Play(
        [&] { return run->pilot->ChestsOpened() >= 1 && Count(*run, "  chest reward: the totals") >= 1; },
        season_run::SeasonRun::kFramesPerLevel * 3))
        << run->Printed();
    EXPECT_EQ(Count(*run, "  bonus chest: claim"), 1u) << run->Printed();
    EXPECT_LT(At(*run, "  chest counter 1/2"), At(*run, "  bonus chest: claim")) << run->Printed();
    EXPECT_LT(At(*run, "  bonus chest: claim"), At(*run, "  chest opened")) << run->Printed();
    for (const char* reward : {"  chest reward: TRVK 1", "  chest reward: Gems 1",
                               "  chest reward: Berries 10", "  chest reward: Crystal 1"})
        EXPECT_EQ(Count(*run, reward), 1u) << reward << "\n" << run->Printed();
    EXPECT_EQ(Count(*run, "  chest info: start opening (1h 0m)"), 0u) << "the bonus chest opens at once";
    EXPECT_NE(run->pilot->Summary().find("; chests 1 collected, 1 opened"), std::string::npos)
        << run->pilot->Summary();
    ExpectTheBooksBalance(*run);
}

} // namespace
