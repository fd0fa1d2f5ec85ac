// The game as the runner plays it, through the real loop on the real content: the boot makes
// its services in their order and reaches the first level; the autopilot (the runner's demo)
// plays a win and, after a loss, the same level again while the pass counter and the saved mechanic follow; a
// player at the last mechanic of the first cycle gets a reshuffled order, or the numeric one where developer
// options keep it; a lost connection stops the game behind the no-internet screen until a retry;
// a relaunch continues from the saved level.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "analytics/FirebaseAnalyticService.h"
#include "catalog/LevelType.h"
#include "content/ContentData.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/storage/File.h"
#include "engine/storage/PreferencesStore.h"
#include "flow/BootStart.h"
#include "flow/ConnectionProbe.h"
#include "flow/FirebaseInstallationsService.h"
#include "flow/FlowStates.h"
#include "flow/GameInstaller.h"
#include "flow/PhaserObj.h"
#include "flow/PhaserPhases.h"
#include "flow/SceneCtrl.h"
#include "flow/auth/AuthInstaller.h"
#include "meta/LeaderboardService.h"
#include "net/FirebaseAppService.h"
#include "net/FirebaseAuthService.h"
#include "net/FirebaseDataBaseService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/RemoteSettingKeys.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediation.h"
#include "platform/app/AppBootstrap.h"
#include "platform/connectivity/ConnectivityEndpoint.h"
#include "presentation/FxManager.h"
#include "run/fight/Kombat.h"
#include "run/level/GapObj.h"
#include "services/AdsFacade.h"
#include "startup/Autopilot.h"
#include "startup/GameSession.h"
#include "ui/account/ConfidencePolicyCtrl.h"
#include <nlohmann/json.hpp>

namespace {

using DudirIvazidazi::PlayerData::UserData;
using DudirIvazidazi::PlayerData::UserDataStore;

// Frames enough for one level with its screens and scene changes (about 1300 are needed).
constexpr std::uint32_t kFramesPerLevel = 60 * 60;

class GameFlowScenario : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::LogCapture log;
    std::vector<std::string> lines;
    std::unique_ptr<startup::GameSession> session;
    std::unique_ptr<startup::Autopilot> pilot;

    void SetUp() override { engine.SetDebugBuild(false); }

    void Boot(startup::GameSession::Options options = {}) {
        options.writeDevelopmentKeys = true;
        session = std::make_unique<startup::GameSession>(engine, std::move(options));
        pilot = std::make_unique<startup::Autopilot>(
            *session, [this](const std::string& line) { lines.push_back(line); });
    }
    bool Play(const std::function<bool()>& until, std::uint32_t frames) {
        for (std::uint32_t i = 0; i < frames; ++i) {
            if (until())
                return true;
            pilot->Tick();
            session->Step();
        }
        return until();
    }
    // Plays frames a millisecond apart until the predicate holds or the time is up: for answers
    // from another thread (the connectivity check's HEAD requests).
    bool PlayAwaiting(const std::function<bool()>& until,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!until() && std::chrono::steady_clock::now() < deadline) {
            pilot->Tick();
            session->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return until();
    }
    bool PlayLevels(std::size_t count) {
        return Play([&] { return pilot->LevelsPlayed() >= count && pilot->AtRest(); },
                    kFramesPerLevel * static_cast<std::uint32_t>(count));
    }
    UserData& Data() { return *UserDataStore::Instance().Data; }
    flow::SceneCtrl* Scene() { return session->Scene(); }
    bool InGameplay() {
        flow::SceneCtrl* scene = Scene();
        return scene && scene->GameplayState() && scene->CurrentState() == scene->GameplayState();
    }
    void ExpectNoErrors() {
        EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u)
            << log.AllText();
    }
};

TEST_F(GameFlowScenario, TheBootMakesItsServicesInOrderAndReachesTheFirstLevel) {
    Boot();
    ASSERT_TRUE(Play([&] { return InGameplay(); }, kFramesPerLevel));
    const flow::BootStart* boot = flow::BootStart::Owner(engine);
    ASSERT_NE(boot, nullptr);
    const std::vector<std::string> order{"FirebaseAppService",
                                         "FirebaseAuthService",
                                         "FirebaseDataBaseService",
                                         "FirebaseRemoteConfigService",
                                         "FirebaseAnalyticService",
                                         "FirebaseInstallationsService",
                                         "Profile",
                                         "ConnectionService",
                                         "NetworkReachability",
                                         "WebRequestHandler",
                                         "ServerTime",
                                         "NotificationController"};
    EXPECT_EQ(boot->Installed(), order);
    // The hosted-services participants, in the order they are told.
    const std::vector<const net::IFirebaseDependent*> participants{
        &net::FirebaseAuthService::Instance(), &net::FirebaseDataBaseService::Instance(),
        &net::FirebaseRemoteConfigService::Instance(), &analytics::FirebaseAnalyticService::Instance(),
        &flow::FirebaseInstallationsService::Instance()};
    EXPECT_EQ(net::FirebaseAppService::Instance().Participants(), participants);
    // The analytics sender took part in the hosted-services start-up.
    EXPECT_TRUE(analytics::FirebaseAnalyticService::Instance().IsReady());
    EXPECT_EQ(session->ActiveScene(), "MainGame");
    EXPECT_EQ(Scene()->LevelIndex(), 1);
    // The connection was checked with a HEAD request to the address the session serves.
    const auto* probe = dynamic_cast<const flow::HttpHeadProbe*>(session->Phaser()->ConnectionProbe());
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(session->Connectivity(), nullptr);
    EXPECT_EQ(probe->Address(), session->Connectivity()->Url());
    EXPECT_GE(session->Connectivity()->HeadRequests(), 1u);
    // The services started after the connection made the banner; a level start shows it.
    const std::string banner = net::AdsFacade::GetAdUnitId(net::AdUnitIdKind::BannerId);
    EXPECT_FALSE(banner.empty());
    EXPECT_TRUE(engine.System<platform::AdMediation>().HasBanner(banner));
    EXPECT_EQ(Scene()->PlayedLevel(), run::LevelType::l3);
    // The game scene made its effect pools: the run's first effects clone nothing.
    EXPECT_GE(presentation::FxManager::Instance().Pool(run::FxType::GreenPuff).size(),
              presentation::FxManager::kRunPrewarm);
    // The loading phase is left once the first level is ready, a second after it loaded.
    ASSERT_TRUE(Play(
        [&] { return dynamic_cast<flow::PhaserPlayState*>(session->Phaser()->Phase()) != nullptr; }, 120));
    EXPECT_EQ(Data().Game_LaunchCount(), 1);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    // The game scene's installer found this version supported.
    auto* installer = engine.FindFirstObjectByType<flow::GameInstaller>();
    ASSERT_NE(installer, nullptr);
    EXPECT_NE(dynamic_cast<flow::GameSceneReadyState*>(installer->Machine()->CurrentState()), nullptr);
    // The installer gave the leaderboard its services; the scene waited for its size.
    EXPECT_GT(meta::LeaderboardService::Instance().Size(), 0);
    EXPECT_NE(meta::LeaderboardService::Instance().Profile(), nullptr);
    ExpectNoErrors();
}

TEST_F(GameFlowScenario, TheAutopilotPlaysLevelAfterLevelAndTheProgressFollows) {
    Boot();
    ASSERT_TRUE(PlayLevels(2)) << ::testing::PrintToString(lines);
    ASSERT_EQ(pilot->Results().size(), 2u);
    EXPECT_EQ(pilot->Results()[0].layout, "l3");
    EXPECT_EQ(pilot->Results()[1].layout, "l4");
    EXPECT_EQ(pilot->Results()[1].level, 2);
    for (const auto& result : pilot->Results()) {
        EXPECT_TRUE(result.won) << result.layout;
        EXPECT_GT(result.gates, 0) << result.layout;
        EXPECT_GT(result.reward, 0) << result.layout;
    }
    EXPECT_EQ(Data().MechanicPassCount, 3);
    EXPECT_EQ(Data().IndexOfCurrectMechanicPlayed, 2);
    EXPECT_TRUE(engine.System<platform::AdMediation>().IsBannerShown(
        net::AdsFacade::GetAdUnitId(net::AdUnitIdKind::BannerId)));
    // The money is the rewards less the stat points bought between the levels.
    EXPECT_EQ(pilot->Money() + pilot->SpentOnStats(),
              pilot->Results()[0].reward + pilot->Results()[1].reward);
    // What the runner prints: the level line, the gates, the verdict, the reward.
    const auto has = [&](const std::string& start) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(has("Level 1 (l3): money 0, energy "));
    EXPECT_TRUE(has("  gate passed: "));
    EXPECT_TRUE(has("  fight over: won, "));
    EXPECT_TRUE(has("  reward "));
    EXPECT_TRUE(has("  screen: win shown"));
    ExpectNoErrors();
}

// In normal mode the season start pop-up invites the player every few levels; the autopilot
// declines it with its own button, so the run stays in normal mode, and no season screen is
// visited (normal mode has none).
TEST_F(GameFlowScenario, TheSeasonStartPopUpIsDeclinedAndTheRunStaysInNormalMode) {
    Boot();
    ASSERT_TRUE(PlayLevels(4)) << ::testing::PrintToString(lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "  season start pop-up: later"), 1)
        << ::testing::PrintToString(lines);
    EXPECT_EQ(pilot->Season().PopupsAnswered(), 1);
    EXPECT_FALSE(Data().Season_isSwitchedOn());
    EXPECT_EQ(pilot->Season().LeaderboardVisits() + pilot->Season().LotteryVisits() +
                  pilot->Season().TimerReads(),
              0);
    EXPECT_NE(pilot->Summary().find("leaderboard place not read"), std::string::npos) << pilot->Summary();
    ExpectNoErrors();
}

TEST_F(GameFlowScenario, AWinThenALossReplaysTheLostLevelWithTheSamePassCount) {
    Boot();
    ASSERT_TRUE(PlayLevels(1)) << ::testing::PrintToString(lines);
    ASSERT_TRUE(
        Play([&] { return InGameplay() && Scene()->GameplayState()->RunStarted(); }, kFramesPerLevel));
    EXPECT_EQ(Scene()->LevelIndex(), 2);
    // The run of the second level ends in a loss, as the lose state ends it.
    flow::SceneCtrl* lostScene = Scene();
    Scene()->GameplayState()->GotoState<flow::FlowLoseState>();
    ASSERT_TRUE(Play([&] { return pilot->LevelsPlayed() >= 2; }, 600)) << ::testing::PrintToString(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  screen: lose shown"), lines.end());
    ASSERT_TRUE(Play([&] { return InGameplay() && Scene() != lostScene; }, kFramesPerLevel));
    EXPECT_EQ(Scene()->PlayedLevel(), run::LevelType::l4);
    EXPECT_EQ(Scene()->LevelIndex(), 2) << "a loss counts no pass";
    EXPECT_EQ(Data().MechanicPassCount, 2);
    EXPECT_EQ(Data().IndexOfCurrectMechanicPlayed, 1);
    ExpectNoErrors();
}

// The remote values published when the game starts are the ones its first level plays with
// (the remote configuration is ready only once the fetched values are active).
TEST_F(GameFlowScenario, ThePublishedRemoteValuesReachTheFirstLevelsFight) {
    const std::filesystem::path data(engine.System<engine::Application>().paths().PersistentDataPath());
    auto values = nlohmann::json::parse(
        engine::File::ReadAllText(content::DataFolder() / "Settings/RemoteConfigValues.json"));
    values[net::RemoteSettingKeys::Key(net::RemoteFloatSetting::WallPowerReduce)] = "37.5";
    const std::filesystem::path published = data / "published_remote_values.json";
    engine::File::WriteAllText(published, values.dump());
    startup::GameSession::Options options;
    options.publishedRemoteValues = published;
    Boot(std::move(options));
    ASSERT_TRUE(
        Play([&] { return InGameplay() && Scene()->GameplayState()->RunStarted(); }, kFramesPerLevel));
    auto* kombat = engine.FindFirstObjectByType<run::Kombat>();
    ASSERT_NE(kombat, nullptr);
    ASSERT_TRUE(Play([&] { return kombat->WallPowerReduce() != run::Kombat::kDefaultWallPowerReduce; }, 120));
    EXPECT_FLOAT_EQ(kombat->WallPowerReduce(), 37.5f);
    ExpectNoErrors();
}

// A player who only taps runs down the centre line into the first gap of the sequence: the run
// is lost through the real loop, the lose screen comes, and the retry plays the same level again
// with the pass counter where it was.
TEST_F(GameFlowScenario, ALevelLostThroughTheRealLoopIsRetriedWithThePassCountUnchanged) {
    Boot();
    // The autopilot steers through the levels before the first one with a gap.
    const auto levelWithGap = [&] {
        return InGameplay() && !Scene()->GameplayState()->RunStarted() &&
               !engine.FindObjectsByType<run::GapObj>().empty();
    };
    for (std::size_t played = 0; played < 6 && !levelWithGap(); ++played)
        ASSERT_TRUE(Play([&] { return levelWithGap() || pilot->LevelsPlayed() > played; }, kFramesPerLevel))
            << ::testing::PrintToString(lines);
    ASSERT_TRUE(Play(levelWithGap, kFramesPerLevel)) << ::testing::PrintToString(lines);
    ASSERT_TRUE(
        std::all_of(pilot->Results().begin(), pilot->Results().end(), [](const auto& r) { return r.won; }));
    const std::size_t before = pilot->Results().size();
    lines.clear();
    pilot->SetSteering(false);
    const std::int32_t passes = Data().MechanicPassCount;
    const std::int32_t mechanic = Data().IndexOfCurrectMechanicPlayed;
    const run::LevelType level = Scene()->PlayedLevel();
    const std::int32_t index = Scene()->LevelIndex();
    flow::SceneCtrl* lostScene = Scene();
    ASSERT_TRUE(PlayLevels(before + 1)) << ::testing::PrintToString(lines);
    ASSERT_EQ(pilot->Results().size(), before + 1);
    EXPECT_FALSE(pilot->Results().back().won) << ::testing::PrintToString(lines);
    const auto has = [&](const std::string& start) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(has("  screen: lose shown")) << ::testing::PrintToString(lines);
    EXPECT_FALSE(has("  screen: win shown"));

    ASSERT_TRUE(Play([&] { return InGameplay() && Scene() != lostScene; }, kFramesPerLevel));
    EXPECT_TRUE(has("  try again: "));
    EXPECT_EQ(Scene()->PlayedLevel(), level) << "the same level again";
    EXPECT_EQ(Scene()->LevelIndex(), index) << "a loss counts no pass";
    EXPECT_EQ(Data().MechanicPassCount, passes);
    EXPECT_EQ(Data().IndexOfCurrectMechanicPlayed, mechanic);
    ExpectNoErrors();
}

TEST_F(GameFlowScenario, AfterTheFourteenthMechanicTheOrderIsReshuffledWithTheLastFirst) {
    for (const bool developerOrder : {false, true}) {
        SCOPED_TRACE(developerOrder ? "developer order" : "shuffled");
        engine::Engine own;
        engine::LogCapture ownLog;
        own.SetDebugBuild(false);
        startup::GameSession::Options options;
        options.writeDevelopmentKeys = true;
        options.configurePhaser = [developerOrder](flow::PhaserObj& phaser) {
            phaser.Sequence().SetShuffleOrder(!developerOrder);
        };
        // The first cycle's last mechanic is next.
        startup::WriteDevelopmentProfileKeys(own);
        UserDataStore::Instance().Init();
        UserDataStore::Instance().Data->IndexOfCurrectMechanicPlayed = 13;
        UserDataStore::Instance().Data->MechanicPassCount = 14;
        UserDataStore::Instance().Data->ScenarioRandomizer = false;
        UserDataStore::Instance().Save();
        startup::GameSession game(own, std::move(options));
        startup::Autopilot autopilot(game, {});
        std::uint32_t frames = 0;
        for (; frames < 2 * kFramesPerLevel && !(autopilot.LevelsPlayed() >= 1 && autopilot.AtRest());
             ++frames) {
            autopilot.Tick();
            game.Step();
        }
        ASSERT_GE(autopilot.LevelsPlayed(), 1u);
        ASSERT_EQ(autopilot.Results().size(), 1u);
        EXPECT_EQ(autopilot.Results()[0].layout, "sl6");
        auto& data = *UserDataStore::Instance().Data;
        EXPECT_TRUE(data.ScenarioRandomizer);
        EXPECT_EQ(data.MechanicPassCount, 15);
        flow::PhaserObj* phaser = game.Phaser();
        ASSERT_NE(phaser, nullptr);
        const auto& order = phaser->Sequence().PlayOrder();
        ASSERT_EQ(order.size(), 14u);
        EXPECT_EQ(order.front(), 13);
        EXPECT_EQ(phaser->Sequence().OrderPosition(), 1);
        if (developerOrder) {
            EXPECT_EQ(order[1], 0);
        }
        EXPECT_EQ(data.IndexOfCurrectMechanicPlayed, order[1]);
        EXPECT_NE(game.Scene()->PlayedLevel(), run::LevelType::sl6);
    }
}

TEST_F(GameFlowScenario, ALostConnectionStopsTheGameUntilARetrySucceeds) {
    Boot();
    // The address the connectivity check asks stops answering 200.
    platform::ConnectivityEndpoint* address = session->Connectivity();
    ASSERT_NE(address, nullptr);
    address->SetOnline(false);
    ASSERT_TRUE(PlayAwaiting(
        [&] { return session->Phaser() && session->Phaser()->IsPaused(flow::PauseReason::InetConnError); }));
    session->Step(120);
    flow::PhaserObj* phaser = session->Phaser();
    ASSERT_NE(phaser, nullptr);
    EXPECT_TRUE(phaser->IsPaused(flow::PauseReason::InetConnError));
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_FALSE(phaser->SettingsApplied()) << "nothing of play starts offline";
    // The autopilot taps retry while offline: each retry asks again, and the game stays stopped.
    ASSERT_TRUE(PlayAwaiting([&] { return address->HeadRequests() > 2; }));
    PlayAwaiting([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(phaser->IsPaused(flow::PauseReason::InetConnError));
    EXPECT_FALSE(phaser->SettingsApplied());
    const std::size_t asked = address->HeadRequests();
    address->SetOnline(true);
    ASSERT_TRUE(Play([&] { return InGameplay(); }, kFramesPerLevel));
    EXPECT_GT(address->HeadRequests(), asked);
    EXPECT_FALSE(phaser->IsPaused(flow::PauseReason::InetConnError));
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    const auto said = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(said("  screen: no internet shown"));
    EXPECT_TRUE(said("  retry the connection"));
    EXPECT_TRUE(said("  screen: no internet hidden"));
}

TEST_F(GameFlowScenario, ARelaunchContinuesFromTheSavedLevel) {
    Boot();
    ASSERT_TRUE(PlayLevels(1));
    engine.Quit();
    session->Step();
    pilot.reset();
    session.reset();
    {
        engine::Engine relaunched;
        relaunched.SetDebugBuild(false);
        startup::GameSession::Options options;
        options.writeDevelopmentKeys = true;
        startup::GameSession again(relaunched, std::move(options));
        startup::Autopilot autopilot(again, {});
        std::uint32_t frames = 0;
        for (; frames < kFramesPerLevel; ++frames) {
            flow::SceneCtrl* scene = again.Scene();
            if (scene && scene->GameplayState() && scene->CurrentState() == scene->GameplayState())
                break;
            autopilot.Tick();
            again.Step();
        }
        ASSERT_NE(again.Scene(), nullptr);
        EXPECT_EQ(again.Scene()->PlayedLevel(), run::LevelType::l4);
        EXPECT_EQ(again.Scene()->LevelIndex(), 2);
        EXPECT_EQ(UserDataStore::Instance().Data->Game_LaunchCount(), 2);
        EXPECT_GT(autopilot.Money(), 0);
    }
}

} // namespace

namespace {

// Season mode: the controller starts the auth scene; the scene's module ending with a season
// result decides the mode: a completed sign-in starts the first season level, a switch-off the
// saved normal level and forgets the stored user id. (The sign-in itself is the auth scene's.)
TEST_F(GameFlowScenario, TheAuthScenesSeasonResultStartsTheModesSavedSequence) {
    for (const flow::SceneResult result :
         {flow::SceneResult::Season_authSuccess, flow::SceneResult::Season_switchOff}) {
        SCOPED_TRACE(static_cast<int>(result));
        engine::Engine own;
        own.SetDebugBuild(false);
        startup::GameSession::Options options;
        options.writeDevelopmentKeys = true;
        options.season = true;
        startup::GameSession game(own, std::move(options));
        startup::Autopilot autopilot(game, {});
        const auto authModule = [&]() -> flow::ASceneModule* {
            return own.FindFirstObjectByType<flow::auth::AuthInstaller>();
        };
        for (int i = 0; i < 600 && !authModule(); ++i) {
            autopilot.Tick();
            game.Step();
        }
        ASSERT_NE(authModule(), nullptr);
        EXPECT_EQ(game.ActiveScene(), "Auth");
        own.System<engine::Application>().Preferences().SetString(flow::PhaserObj::kUserIdKey, "user-1");
        game.Step(90); // the scene is ready and its module has begun
        authModule()->FinishScene(result);
        flow::SceneCtrl* scene = nullptr;
        for (int i = 0; i < 600; ++i) {
            scene = game.Scene();
            if (scene && scene->GameplayState() && scene->CurrentState() == scene->GameplayState())
                break;
            autopilot.Tick();
            game.Step();
        }
        ASSERT_NE(scene, nullptr);
        const bool season = result == flow::SceneResult::Season_authSuccess;
        EXPECT_EQ(scene->PlayedLevel(), season ? run::LevelType::S1_s_l1s : run::LevelType::l3);
        EXPECT_EQ(UserDataStore::Instance().Data->Season_isSwitchedOn(), season);
        EXPECT_EQ(own.System<engine::Application>().Preferences().HasKey(flow::PhaserObj::kUserIdKey),
                  season);
    }
}

} // namespace

namespace {

// The older settings panel's turn-off-season button goes through the season switch: the game
// leaves season mode for the saved normal level, and the season flag the analytics read follows
// the mode instead of reading off while the season levels go on.
TEST_F(GameFlowScenario, TheSettingsPanelsTurnOffButtonSwitchesTheSeasonOff) {
    startup::GameSession::Options options;
    options.season = true;
    Boot(std::move(options));
    const auto authModule = [&]() -> flow::ASceneModule* {
        return engine.FindFirstObjectByType<flow::auth::AuthInstaller>();
    };
    ASSERT_TRUE(Play([&] { return authModule() != nullptr; }, 600));
    auto& preferences = engine.System<engine::Application>().Preferences();
    preferences.SetString(flow::PhaserObj::kUserIdKey, "user-1");
    session->Step(90); // the auth scene is ready and its module has begun
    authModule()->FinishScene(flow::SceneResult::Season_authSuccess);
    const auto atStartScreen = [&](run::LevelType level) {
        flow::SceneCtrl* scene = Scene();
        return scene && scene->StartScreenState() && scene->CurrentState() == scene->StartScreenState() &&
               scene->PlayedLevel() == level;
    };
    ASSERT_TRUE(Play([&] { return atStartScreen(run::LevelType::S1_s_l1s); }, kFramesPerLevel));
    ASSERT_TRUE(Data().Season_isSwitchedOn());
    ASSERT_EQ(preferences.GetInt("game.seasonMode", -1), 1);

    auto* panel = engine.FindFirstObjectByType<ui::account::ConfidencePolicyCtrl>();
    ASSERT_NE(panel, nullptr);
    panel->OpenConfPanel(true);
    ASSERT_TRUE(panel->_turnOffSeasonMode->gameObject().activeInHierarchy()) << "shown in season mode";
    panel->_turnOffSeasonMode->Press();
    EXPECT_TRUE(Play([&] { return atStartScreen(run::LevelType::l3); }, kFramesPerLevel))
        << "the saved normal level follows the switch";
    EXPECT_FALSE(Data().Season_isSwitchedOn());
    EXPECT_EQ(preferences.GetInt("game.seasonMode", -1), 0);
    EXPECT_FALSE(preferences.HasKey(flow::PhaserObj::kUserIdKey)) << "as the start screen's switch does";
    auto& sender = analytics::FirebaseAnalyticService::Instance();
    sender.SendEven("probe");
    EXPECT_EQ(sender.Queued().back().parameters.at(analytics::FirebaseAnalyticService::kSeasonModeKey),
              "False");
    ExpectNoErrors();
}

} // namespace
