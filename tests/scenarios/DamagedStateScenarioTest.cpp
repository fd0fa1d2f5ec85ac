// The game started on a data folder whose stand-in state files are damaged (a JSON type error, a
// parse error, bytes that are no such file): in normal and in season mode the boot goes on to the
// first level's playable frame with no error or exception, and the damaged file is kept aside.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "flow/FlowStates.h"
#include "flow/SceneCtrl.h"
#include "platform/auth/HostedAuth.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/securestore/SecureStore.h"
#include "platform/signin/GoogleSignIn.h"
#include "platform/storage/PrivateFile.h"
#include "startup/Autopilot.h"
#include "startup/GameSession.h"
#include "tests/scenarios/SeasonRun.h"

namespace {

constexpr std::uint32_t kFramesToPlay = 60 * 60;

struct Damage {
    const char* name;
    // The state file, under the data folder (a folder: every database file in it).
    const char* file;
    std::string bytes;
    // Whether a normal-mode boot reads the file (and so sets it aside).
    bool normalReads = true;
};

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages{
        {"a JSON type error in the hosted-auth state", platform::HostedAuth::kStateFile,
         R"({"users": {"u1": {"anonymous": 1}}, "current": "u1"})"},
        {"a parse error in the hosted-auth state", platform::HostedAuth::kStateFile, "{\"users\": "},
        {"a parse error in the notifications", platform::LocalNotifications::kFileName, "{not json"},
        {"a wrong type in the notifications", platform::LocalNotifications::kFileName, R"({"channels": 5})"},
        {"a secure store that is none", platform::SecureStore::kFileName, "RSS", false},
        {"a Google sign-in state of the wrong shape", platform::GoogleSignIn::kStateFile, "[1, 2]", false},
        {"realtime databases that are none", "realtime_db", std::string(4096, 'x')},
    };
    return damages;
}

bool InGameplay(const startup::GameSession& session) {
    const flow::SceneCtrl* scene = session.Scene();
    return scene && scene->GameplayState() && scene->CurrentState() == scene->GameplayState();
}

// Writes the damage over the file (or over every database file of the folder); true when there
// was something to damage.
bool Apply(const Damage& damage, const std::filesystem::path& data) {
    const std::filesystem::path target = data / damage.file;
    if (!std::filesystem::is_directory(target)) {
        platform::PrivateFile::Write(target, damage.bytes);
        return true;
    }
    bool damaged = false;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(target))
        files.push_back(entry.path());
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        if (name.ends_with("-wal") || name.ends_with("-shm")) {
            std::filesystem::remove(file);
            continue;
        }
        platform::PrivateFile::Write(file, damage.bytes);
        damaged = true;
    }
    return damaged;
}

// Whether a set-aside copy of the file (or of a file in the folder) is there.
bool SetAside(const Damage& damage, const std::filesystem::path& data) {
    const std::filesystem::path target = data / damage.file;
    const std::filesystem::path folder =
        std::filesystem::is_directory(target) ? target : target.parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged") != std::string::npos)
            return true;
    return false;
}

class DamagedStateScenario : public ::testing::Test {
protected:
    // One boot on the folder in normal mode, played by the autopilot until the first level's
    // playable frame; false when it was not reached.
    static bool BootToGameplay(const std::filesystem::path& data) {
        engine::Engine engine;
        engine.SetDebugBuild(false);
        engine.System<engine::Application>().paths().SetPersistentDataPath(data);
        startup::GameSession::Options options;
        options.writeDevelopmentKeys = true;
        startup::GameSession session(engine, std::move(options));
        startup::Autopilot pilot(session, {});
        for (std::uint32_t i = 0; i < kFramesToPlay && !InGameplay(session); ++i) {
            pilot.Tick();
            session.Step();
        }
        return InGameplay(session);
    }

    static std::filesystem::path DataFolder() {
        engine::Engine probe;
        return std::filesystem::path(probe.System<engine::Application>().paths().PersistentDataPath());
    }
};

TEST_F(DamagedStateScenario, TheNormalBootReachesTheFirstLevelOverEachDamagedStateFile) {
    const std::filesystem::path base = DataFolder();
    int n = 0;
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        const std::filesystem::path data = base / ("case-" + std::to_string(++n));
        std::filesystem::create_directories(data);
        ASSERT_TRUE(BootToGameplay(data)) << "the first boot makes the stand-ins' files";
        ASSERT_TRUE(Apply(damage, data));
        engine::LogCapture log;
        EXPECT_TRUE(BootToGameplay(data));
        EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u)
            << log.AllText();
        if (damage.normalReads) {
            EXPECT_TRUE(SetAside(damage, data)) << "the damaged file is kept aside";
        }
    }
}

TEST_F(DamagedStateScenario, TheSeasonBootSignsInAndReachesTheFirstLevelOverADamagedHostedAuthState) {
    for (const Damage& damage : {Damages()[0], Damages()[1], Damages()[5]}) {
        SCOPED_TRACE(damage.name);
        engine::Engine engine;
        engine.SetDebugBuild(false);
        const std::filesystem::path data(engine.System<engine::Application>().paths().PersistentDataPath());
        std::filesystem::remove_all(data / "hosted_auth");
        std::filesystem::remove_all(data / "google_signin");
        ASSERT_TRUE(Apply(damage, data));
        engine::LogCapture log;
        season_run::SeasonRun run(engine);
        EXPECT_TRUE(
            run.Play([&] { return InGameplay(*run.session); }, season_run::SeasonRun::kFramesPerLevel));
        EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u)
            << log.AllText();
        EXPECT_TRUE(SetAside(damage, data));
    }
}

} // namespace
