// A quit at any frame, as the runner quits when its limits or Ctrl-C end a run: from the first
// frame of the boot up to the first frame at which the player can tap to play, and in season mode
// while the auth scene signs the player in, the quit hooks run, what exists so far is saved, the
// runner's closing line can be written and nothing fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/ui/AuthScreenPresser.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/storage/File.h"
#include "engine/storage/Paths.h"
#include "engine/storage/PreferencesStore.h"
#include "flow/BootStart.h"
#include "flow/FlowStates.h"
#include "flow/SceneCtrl.h"
#include "startup/Autopilot.h"
#include "startup/GameSession.h"
#include "tests/scenarios/SeasonRun.h"
#include "ui/screens/UIStartToPlayScr.h"

namespace {

// Far more frames than the boot needs to show the start screen.
constexpr std::uint32_t kBootFrames = 60 * 30;

bool Playable(startup::GameSession& session) {
    flow::SceneCtrl* scene = session.Scene();
    if (!scene || !scene->GameplayState() || scene->CurrentState() != scene->GameplayState())
        return false;
    for (ui::UIStartToPlayScr* start : session.Engine().FindObjectsByType<ui::UIStartToPlayScr>())
        if (start->gameObject().activeInHierarchy())
            return true;
    return false;
}

// What a quit must leave behind: the quit has run, the closing line is written, the
// preferences (with the one-time wipe's marker) and the player data are on disk, and nothing
// failed.
void ExpectCleanQuit(engine::Engine& engine, startup::GameSession& session, startup::Autopilot& pilot,
                     const engine::LogCapture& log) {
    session.Quit();
    EXPECT_TRUE(engine.HasQuit());
    std::string summary;
    EXPECT_NO_THROW(summary = pilot.Summary());
    EXPECT_EQ(summary.rfind("runner: played 0 levels (0 won, 0 lost; 0 bosses beaten); ", 0), 0u) << summary;
    EXPECT_TRUE(log.Contains("Master: the application quits"));
    const std::filesystem::path data(engine.System<engine::Application>().paths().PersistentDataPath());
    engine::PreferencesStore saved(data / engine::Application::kPreferencesFileName);
    EXPECT_TRUE(saved.HasKey(flow::BootStart::kWipeMarkerKey));
    EXPECT_TRUE(engine::File::Exists(DudirIvazidazi::PlayerData::UserDataStore::Instance().FilePath()));
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

// A fresh install in a folder of its own, booting with the autopilot looking on.
struct FreshBoot {
    explicit FreshBoot(const std::filesystem::path& folder) {
        engine.SetDebugBuild(false);
        engine.System<engine::Application>().paths().SetPersistentDataPath(folder);
        startup::GameSession::Options options;
        options.writeDevelopmentKeys = true;
        session = std::make_unique<startup::GameSession>(engine, std::move(options));
        pilot = std::make_unique<startup::Autopilot>(*session, startup::Autopilot::Report{});
    }
    void Frame() {
        pilot->Tick();
        session->Step();
    }
    engine::Engine engine;
    engine::LogCapture log;
    std::unique_ptr<startup::GameSession> session;
    std::unique_ptr<startup::Autopilot> pilot;
};

// One row per frame, from the first to the first at which the start screen can be tapped: a
// fresh install boots, runs that many frames and quits.
TEST(QuitScenario, AQuitAtAnyFrameOfTheBootSavesWhatExistsAndEndsCleanly) {
    const std::filesystem::path folder = engine::Paths::StartPersistentDataPath();
    std::uint32_t firstPlayable = 0;
    {
        FreshBoot boot(folder / "play");
        for (std::uint32_t frame = 1; frame <= kBootFrames && firstPlayable == 0; ++frame) {
            boot.Frame();
            if (Playable(*boot.session))
                firstPlayable = frame;
        }
    }
    ASSERT_GT(firstPlayable, 0u) << "the start screen never showed";
    for (std::uint32_t frames = 1; frames <= firstPlayable; ++frames) {
        SCOPED_TRACE("quit after frame " + std::to_string(frames));
        FreshBoot boot(folder / ("quit-" + std::to_string(frames)));
        for (std::uint32_t i = 0; i < frames; ++i)
            boot.Frame();
        ExpectCleanQuit(boot.engine, *boot.session, *boot.pilot, boot.log);
        if (frames == firstPlayable) {
            EXPECT_TRUE(boot.pilot->BalancesLoaded());
        }
        if (::testing::Test::HasFailure())
            return;
    }
}

struct AuthQuit {
    const char* moment;
    // When to quit, once the auth scene is loaded.
    std::function<bool(season_run::SeasonRun&, engine::Engine&)> when;
};

void PrintTo(const AuthQuit& row, std::ostream* out) {
    *out << row.moment;
}

class QuitDuringSignIn : public ::testing::TestWithParam<AuthQuit> {
protected:
    void SetUp() override { engine.SetDebugBuild(false); }
    engine::Engine engine;
    engine::LogCapture log;
};

TEST_P(QuitDuringSignIn, SavesWhatExistsAndEndsCleanly) {
    season_run::SeasonRun run(engine);
    ASSERT_TRUE(run.Play([&] { return run.session->ActiveScene() == "Auth" && GetParam().when(run, engine); },
                         season_run::SeasonRun::kFramesPerLevel))
        << run.Printed();
    ExpectCleanQuit(engine, *run.session, *run.pilot, log);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, QuitDuringSignIn,
    ::testing::Values(AuthQuit{"SceneLoaded", [](season_run::SeasonRun&, engine::Engine&) { return true; }},
                      AuthQuit{"ProvidersShown",
                               [](season_run::SeasonRun&, engine::Engine& engine) {
                                   return content::AuthScreenPresser::Find(engine).ProviderScreenShown();
                               }},
                      AuthQuit{"SignInOnItsWay",
                               [](season_run::SeasonRun& run, engine::Engine&) {
                                   return !run.LineStartingWith("  sign-in: with Google").empty();
                               }}),
    [](const ::testing::TestParamInfo<AuthQuit>& row) { return std::string(row.param.moment); });

} // namespace
