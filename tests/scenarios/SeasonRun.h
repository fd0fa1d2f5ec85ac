#pragma once
// A season-mode run as `runner --season` plays it, in process: the test's data folder holds what
// the setup writes (the backend stand-in's development certificates and sign-in keys from the
// same script, the hosted stand-ins' settings and an ID-token signing key of the test's own),
// the backend stand-in runs beside the game on it, the player signs in through the auth scene
// with the stand-in device's Google account, and the autopilot plays with every line it would
// print kept. Frames of 1/60 s run as fast as they can on the game's clock, which the backend
// stand-in reads too. The backend keeps the player's season row once the game's databases are open,
// as the runner has it do (backend::GameSeasonBoard).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendServer.h"
#include "content/ContentData.h"
#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "engine/storage/File.h"
#include "platform/Platform.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/PrivateFile.h"
#include "startup/Autopilot.h"
#include "startup/GameSession.h"
#include "support/SourceTree.h"
#include "tests/platform/PlatformFixture.h"
#include <nlohmann/json.hpp>

namespace season_run {

// The backend's development files, made once per test program by the setup's own script.
inline const std::filesystem::path& DevelopmentFiles() {
    static const std::filesystem::path folder = [] {
        std::random_device random;
        const auto made = std::filesystem::temp_directory_path() /
                          ("runner-season-run-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(made);
        const std::string command =
            (testing_support::SourceTree() / "scripts" / "backend-dev-files").string() + " " + made.string() +
            " >/dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("backend-dev-files failed");
        // Removed when the program ends.
        static const struct Remove {
            std::filesystem::path path;
            ~Remove() {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        } remove{made};
        return made;
    }();
    return folder;
}

// Writes into the engine's data folder what scripts/setup writes into the player's.
inline void WriteDevelopmentSettings(engine::Engine& engine) {
    const std::filesystem::path data(engine.System<engine::Application>().paths().PersistentDataPath());
    const std::filesystem::path settings = data / "settings";
    std::filesystem::create_directories(settings);
    for (const auto& entry : std::filesystem::directory_iterator(DevelopmentFiles() / "settings"))
        std::filesystem::copy_file(entry.path(), settings / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    const auto& keys = platform_testing::TestKeys();
    platform::PrivateFile::Write(settings / "auth_signing_key.pem", keys.privatePem);
    platform::PrivateFile::Write(settings / "auth_signing_public.pem", keys.publicPem);
    platform::PrivateFile::Write(
        settings / "platform.json",
        R"({"projectId": "runner-dev", "authSigningKeyFile": "settings/auth_signing_key.pem", "secureStoreKey": ")" +
            platform::Crypto::Hex(platform::Crypto::RandomBytes(32)) +
            R"(", "googleWebClientId": "runner-dev-web-client", "emailAccount": "developer@stand-in.local",)"
            R"( "emailPassword": "season-run-password"})");
}

// Publishes the shipped remote values with these changes from the engine's data folder and
// returns the file, for GameSession::Options::publishedRemoteValues.
inline std::filesystem::path
PublishRemoteValues(engine::Engine& engine, const std::vector<std::pair<std::string, std::string>>& changes) {
    const std::filesystem::path data(engine.System<engine::Application>().paths().PersistentDataPath());
    auto values = nlohmann::json::parse(
        engine::File::ReadAllText(content::DataFolder() / "Settings/RemoteConfigValues.json"));
    for (const auto& [key, value] : changes)
        values[key] = value;
    const std::filesystem::path published = data / "published_remote_values.json";
    engine::File::WriteAllText(published, values.dump());
    return published;
}

class SeasonRun {
public:
    // Frames enough for the sign-in and one level with its screens.
    static constexpr std::uint32_t kFramesPerLevel = 60 * 60;

    // configure: changes to the session's options (the run controller, ...) before it boots.
    explicit SeasonRun(engine::Engine& engine,
                       const std::function<void(startup::GameSession::Options&)>& configure = nullptr)
        : m_engine(engine) {
        WriteDevelopmentSettings(engine);
        const std::filesystem::path data(engine.System<engine::Application>().paths().PersistentDataPath());
        // Frames run as fast as they can: the game, the stand-ins and the backend share the
        // game's clock, as in the runner without --realtime.
        backend = backend::BackendServer::StartLocal(data, nullptr, startup::UseGameTimeClock(engine));
        startup::GameSession::Options options;
        options.writeDevelopmentKeys = true;
        options.season = true;
        options.backendUrl = backend->BaseUrl();
        options.googleAccount = "runner-player";
        if (configure)
            configure(options);
        session = std::make_unique<startup::GameSession>(engine, std::move(options));
        pilot = std::make_unique<startup::Autopilot>(
            *session, [this](const std::string& line) { lines.push_back(line); });
    }
    ~SeasonRun() {
        // The game's requests end before the backend does.
        pilot.reset();
        session.reset();
    }

    // One frame as the runner steps it.
    void Frame() {
        if (!m_wired)
            if (auto seasonRows = backend::GameSeasonBoard(m_engine)) {
                backend->WriteSeasonRows(std::move(*seasonRows));
                m_wired = true;
            }
        pilot->Tick();
        session->Step();
    }
    // The boot's frames (until the run controller has loaded the balances) do not count against
    // `frames`: the sign-in, the connection check and the remote settings are answered on other
    // threads in wall time, so a loaded machine steps many more frames meanwhile. The boot is
    // bounded by kBootWallSeconds instead.
    bool Play(const std::function<bool()>& until, std::uint32_t frames) {
        const auto bootEnds = std::chrono::steady_clock::now() + std::chrono::seconds(kBootWallSeconds);
        for (std::uint32_t i = 0; i < frames;) {
            if (until())
                return true;
            Frame();
            if (pilot->BalancesLoaded() || std::chrono::steady_clock::now() > bootEnds)
                ++i;
        }
        return until();
    }
    static constexpr int kBootWallSeconds = 120;
    bool PlayLevels(std::size_t count) {
        return Play([&] { return pilot->LevelsPlayed() >= count && pilot->AtRest(); },
                    kFramesPerLevel * static_cast<std::uint32_t>(count + 1));
    }
    // The first printed line that begins with the text, or the empty text.
    std::string LineStartingWith(const std::string& start) const {
        for (const std::string& line : lines)
            if (line.rfind(start, 0) == 0)
                return line;
        return {};
    }
    std::string Printed() const {
        std::string all;
        for (const std::string& line : lines)
            all += line + "\n";
        return all;
    }

    std::unique_ptr<backend::BackendServer> backend;
    std::unique_ptr<startup::GameSession> session;
    std::unique_ptr<startup::Autopilot> pilot;
    std::vector<std::string> lines;

private:
    engine::Engine& m_engine;
    bool m_wired = false;
};

// A season run with these remote values published over the shipped ones.
inline std::unique_ptr<SeasonRun>
RunWithRemoteValues(engine::Engine& engine, const std::vector<std::pair<std::string, std::string>>& changes) {
    const std::filesystem::path published = PublishRemoteValues(engine, changes);
    return std::make_unique<SeasonRun>(engine, [published](startup::GameSession::Options& options) {
        options.publishedRemoteValues = published;
    });
}

} // namespace season_run
