/*
 * Sets a game up on an engine and steps it frame by frame. The constructor does the set-up in a
 * fixed order: keys and content first, then the connectivity target, then the hooks that configure
 * the run controller and make the REST client, and the first scene last. Those hooks are handed to
 * the flow code and run later, so they carry their own copies of the options and only a weak hold
 * on the session's target. A separate pair of functions carries the game's clock from one run to
 * the next through a small file in the data folder.
 */
#include "startup/GameSession.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "flow/BootStart.h"
#include "flow/ConnectionProbe.h"
#include "flow/Master.h"
#include "flow/PhaserObj.h"
#include "flow/SceneCtrl.h"
#include "net/BackendProtocol.h"
#include "net/RestWebRequestHandler.h"
#include "platform/Platform.h"
#include "platform/PlatformError.h"
#include "platform/connectivity/ConnectivityEndpoint.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/signin/GoogleSignIn.h"

namespace startup {

void WriteDevelopmentProfileKeys(engine::Engine& engine) {
    const std::filesystem::path folder =
        std::filesystem::path(engine.System<engine::Application>().paths().PersistentDataPath()) / "settings";
    const std::filesystem::path file = folder / "profile_keys.json";
    // Keys already in the folder are left as they are, so a later start keeps working with the
    // profile written under them.
    if (engine::File::Exists(file))
        return;
    std::filesystem::create_directories(folder);
    engine::File::WriteAllText(file, R"({"tokenKey": "d3v-k3y-0f-16chr", "keyForHash": 4242424242424242})");
    // Replaces the whole mode instead of adding to it: the owner can read and write, and group and
    // others get nothing.
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
}

namespace {

// The backend's connectivity path, asked with the certificates its REST client presents. Settings
// that cannot be read leave the address alone: the handshake then fails and the game is offline.
flow::ConnectionCheckTarget BackendTarget(engine::Engine& engine, const std::string& backendUrl) {
    flow::ConnectionCheckTarget target;
    // Set before the settings are read, so it survives a failed read. The two parts are joined as
    // they are, with no slash added or removed.
    target.address = backendUrl + net::BackendProtocol::Shared().endpoints.connectivityCheck;
    const std::filesystem::path folder(engine.System<engine::Application>().paths().PersistentDataPath());
    try {
        const net::BackendSettings settings = net::BackendSettings::Read(folder);
        target.caFile = net::BackendSettings::Resolve(folder, settings.caCertificate).string();
        target.clientCertificateFile =
            net::BackendSettings::Resolve(folder, settings.clientCertificate).string();
        target.clientKeyFile = net::BackendSettings::Resolve(folder, settings.clientKey).string();
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("Connection check: the backend settings cannot be read: ") +
                             error.what());
    }
    return target;
}

// The platform settings' address, or empty.
std::string ConfiguredConnectivityUrl(engine::Engine& engine) {
    try {
        return engine.System<platform::Platform>().Settings().connectivityCheckUrl;
    } catch (const platform::PlatformError& error) {
        engine::Log::Warning(std::string("Connection check: the platform settings cannot be read: ") +
                             error.what());
        // Empty counts as not configured, which makes the constructor fall back to its own
        // loopback endpoint.
        return {};
    }
}

// Milliseconds since 1970 as decimal digits: a few bytes, at most the last second a date holds.
constexpr std::uint64_t kGameClockFileBytes = 32;
// The largest accepted value has 15 digits, so with its newline the file takes 16 bytes, within
// the 32 allowed for reading.
constexpr std::int64_t kLastMilliseconds = 253'402'300'799'999;

std::filesystem::path GameClockFile(engine::Engine& engine) {
    return std::filesystem::path(engine.System<engine::Application>().paths().PersistentDataPath()) /
           "game_clock.txt";
}

// Where an earlier run's game clock stopped, when it left a file that reads as such.
std::optional<std::chrono::system_clock::time_point> SavedGameClock(engine::Engine& engine) {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = engine::File::ReadAllBytesIfExists(GameClockFile(engine), kGameClockFileBytes);
    } catch (const engine::FileError&) {
        engine::Log::Warning(
            "GameSession: the game clock's file cannot be read; the clock starts from the system's");
        return std::nullopt;
    }
    // No file is the normal case of a first run, so it passes without a warning.
    if (!bytes)
        return std::nullopt;
    const std::string text(bytes->begin(), bytes->end());
    // Drops the newline the save adds: "1700000000000\n" gives 13. In an empty or newline-only
    // text nothing is found, and npos + 1 wraps round to 0, which the check below rejects.
    const std::size_t end = text.find_last_not_of("\n") + 1;
    std::int64_t milliseconds = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + end, milliseconds);
    // The number must fill the text up to its end: "17x" parses as 17 but stops early and is
    // refused. A leading space or plus sign fails as well, since from_chars skips neither.
    if (end == 0 || error != std::errc() || stop != text.data() + end || milliseconds < 0 ||
        milliseconds > kLastMilliseconds) {
        engine::Log::Warning(
            "GameSession: the game clock's file holds no time; the clock starts from the system's");
        return std::nullopt;
    }
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(milliseconds));
}

} // namespace

// Writes whole milliseconds, the finer part cut off, in the form SavedGameClock reads back. A file
// error costs only the carried-over time, so it is logged and the run can still end normally.
void SaveGameTimeClock(engine::Engine& engine) {
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(engine.Clock().UtcNow().time_since_epoch())
            .count();
    try {
        engine::File::WriteAllText(GameClockFile(engine), std::to_string(milliseconds) + "\n");
    } catch (const engine::FileError&) {
        engine::Log::Warning("GameSession: the game clock's file cannot be written");
    }
}

std::function<std::int64_t()> UseGameTimeClock(engine::Engine& engine) {
    std::chrono::system_clock::time_point start = std::chrono::system_clock::now();
    // The later of the two times wins. With the system at 12:05, a saved 12:20 starts the clock at
    // 12:20, while a saved 11:50 is ignored.
    if (const auto saved = SavedGameClock(engine); saved && *saved > start)
        start = *saved;
    auto clock = std::make_unique<engine::GameTimeWallClock>(start, engine.time().unscaledTime,
                                                             engine::SystemWallClock().LocalOffset());
    // Taken before the move, which leaves the unique_ptr empty. The engine owns the clock from
    // then on, so the returned function must not be called after the engine drops or replaces it.
    const engine::GameTimeWallClock* reader = clock.get();
    engine.SetClock(std::move(clock));
    return [reader] { return reader->UnixMilliseconds(); };
}

GameSession::GameSession(engine::Engine& engine, Options options)
    : m_engine(engine), m_target(std::make_shared<flow::ConnectionCheckTarget>()) {
    if (options.writeDevelopmentKeys)
        WriteDevelopmentProfileKeys(engine);
    content::RegisterAll(engine);
    if (!options.publishedRemoteValues.empty())
        engine.System<platform::Platform>().Config().SetValuesFile(options.publishedRemoteValues);
    // A backend address takes precedence: connectivityUrl and the platform settings are then not
    // consulted.
    if (!options.backendUrl.empty()) {
        *m_target = BackendTarget(engine, options.backendUrl);
    } else {
        m_target->address =
            !options.connectivityUrl.empty() ? options.connectivityUrl : ConfiguredConnectivityUrl(engine);
        if (m_target->address.empty()) {
            // Kept as a member because the endpoint has to live as long as the session whose check
            // asks it.
            m_connectivity = std::make_unique<platform::ConnectivityEndpoint>();
            m_target->address = m_connectivity->Url();
        }
    }
    flow::Master::SetPhaserConfiguration(
        engine,
        [configure = std::move(options.configurePhaser), season = options.season,
         target = std::weak_ptr<const flow::ConnectionCheckTarget>(m_target)](flow::PhaserObj& phaser) {
            phaser.SetStartInSeasonMode(season);
            // The engine outlives the session and may still hold this hook, hence the weak
            // pointer: once the session is gone, no probe is set here.
            if (const auto asked = target.lock())
                phaser.SetConnectionProbe(std::make_unique<flow::HttpHeadProbe>(phaser.engine(), *asked));
            // Normal mode unless season mode is asked for: a player left in season mode by an
            // earlier run switches it off, as the start screen's switch would.
            auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
            // The record may not be loaded, so Data is tested first. The store is saved only when
            // the switch really changes.
            if (!season && store.Data && store.Data->Season_isSwitchedOn()) {
                store.Data->SetSeason_isSwitchedOn(false);
                store.Save();
            }
            // Runs last, so the caller's settings can replace the season flag and the probe set
            // above.
            if (configure)
                configure(phaser);
        });
    if (!options.googleAccount.empty()) {
        const std::string& id = options.googleAccount;
        engine.System<platform::Platform>().Google().SetAccount(
            platform::GoogleSignInUser{id, id + "@example.test", "Runner player", "", ""});
    }
    if (!options.backendUrl.empty()) {
        // The settings are read when the factory is called, not here, so the files need to be in
        // place only by then. A failed read is not caught in the factory and reaches its caller.
        flow::BootStart::SetRestClientFactory(engine, [url = options.backendUrl](engine::Engine& e) {
            const std::filesystem::path folder(e.System<engine::Application>().paths().PersistentDataPath());
            net::RestWebRequestHandler::Options rest;
            rest.protocol = net::BackendProtocol::Shared();
            rest.settings = net::BackendSettings::Read(folder);
            // Must follow the read, which would otherwise overwrite the session's address with the
            // one from the settings.
            rest.settings.baseUrl = url;
            rest.dataFolder = folder;
            return net::RestWebRequestHandler::Create(e, rest);
        });
    }
    // Comes last so that the boot objects find the content, the hooks and the account in place
    // when the scene starts.
    engine.System<engine::SceneManager>().LoadScene(0);
}

// Defined here because the header only forward-declares ConnectivityEndpoint, and unique_ptr needs
// the complete type to delete it.
GameSession::~GameSession() = default;

void GameSession::StepOne() {
    // The pacing gets its turn before each frame, so any wait for outside work falls between
    // frames; the step itself stays kFrame long.
    m_pacing.BeforeFrame(m_engine.MainThread(), kFrame);
    m_engine.Step(kFrame);
}

void GameSession::Step(std::uint32_t frames) {
    for (std::uint32_t i = 0; i < frames; ++i)
        StepOne();
}

// Tests before each frame and once more after the last, so a condition met by the final frame
// still counts. With maxFrames 3 that is up to four tests and three frames; with 0 it is one test
// and no frame.
bool GameSession::StepUntil(const std::function<bool()>& predicate, std::uint32_t maxFrames) {
    for (std::uint32_t i = 0; i < maxFrames; ++i) {
        if (predicate())
            return true;
        StepOne();
    }
    return predicate();
}

void GameSession::Quit() {
    if (m_engine.HasQuit())
        return;
    m_engine.Quit();
    Step();
}

// Looked up afresh on each call, as the objects come and go with the scenes; null until a Master
// exists and has its controller.
flow::PhaserObj* GameSession::Phaser() const {
    auto* master = m_engine.FindFirstObjectByType<flow::Master>();
    return master ? master->Phaser() : nullptr;
}

flow::SceneCtrl* GameSession::Scene() const {
    return m_engine.FindFirstObjectByType<flow::SceneCtrl>();
}

std::string GameSession::ActiveScene() const {
    return m_engine.System<engine::SceneManager>().GetActiveScene().name();
}

} // namespace startup
