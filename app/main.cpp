// runner: boots the game on the project's content as the device would (the boot scene, its
// services and the run controller) and plays it with an autopilot that taps what a player would
// tap and steers through the levels, printing what a player would see, until the chosen number
// of levels was played, a frame or game-time limit, a quit request or Ctrl-C ends the run.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RunnerOptions.h"
#include "backend/BackendServer.h"
#include "content/ContentData.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FrameDriver.h"
#include "engine/storage/File.h"
#include "engine/ui/UiTreePrinter.h"
#include "platform/Platform.h"
#include "startup/Autopilot.h"
#include "startup/GameSession.h"
#include "startup/StateHash.h"

namespace {

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void OnInterrupt(int) {
    g_interrupted.store(true);
}

void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Progress shows as it happens, also when the output is a pipe.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const app::ParsedOptions parsed =
        app::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    const app::RunnerOptions& options = *parsed.options;
    // The game's shipped files (the streaming assets) must be where the game looks for them.
    try {
        content::CheckDataFolder();
    } catch (const engine::FileError& error) {
        std::fprintf(stderr, "runner: %s\n", error.what());
        return 1;
    }
    // From here on Ctrl-C ends the run the way its limits do, also while the game boots.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    engine::Log::SetErrorsOnly(options.quiet);
    engine::Engine engine;
    if (options.seed)
        engine.random().Seed(*options.seed);
    std::printf("runner: random seed %llu (repeat the run with --seed %llu)\n",
                static_cast<unsigned long long>(engine.random().seed()),
                static_cast<unsigned long long>(engine.random().seed()));
    std::fflush(stdout);

    // Frames not paced to the real clock run at their own pace: the game's clock follows game
    // time, and so do the stand-ins that read it, the backend stand-in included.
    std::function<std::int64_t()> gameNow;
    if (!options.realTime)
        gameNow = startup::UseGameTimeClock(engine);
    // Frames paced by the real clock never wait for the realtime database; frames at their own
    // pace take its answers on the frame they are due, so a seed repeats a run.
    engine.System<platform::Platform>().SetDatabasesWaitForWork(!options.realTime);

    startup::GameSession::Options sessionOptions;
    sessionOptions.season = options.season;
    std::unique_ptr<backend::BackendServer> backendServer;
    if (options.season) {
        // The backend stand-in of this machine, in this process, on its settings in the data folder.
        const std::filesystem::path dataFolder(
            engine.System<engine::Application>().paths().PersistentDataPath());
        try {
            backendServer = backend::BackendServer::StartLocal(dataFolder, nullptr, gameNow);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "runner: the backend stand-in cannot start (%s); run scripts/setup first\n",
                         error.what());
            return 1;
        }
        sessionOptions.backendUrl = backendServer->BaseUrl();
        // The player signs in with the stand-in device's Google account.
        sessionOptions.googleAccount = "runner-player";
        PrintLine("runner: backend stand-in at " + sessionOptions.backendUrl);
    }
    startup::GameSession session(engine, std::move(sessionOptions));
    // The boot object switches the log to debug builds only; --quiet keeps its meaning.
    engine::Log::SetEnabled(true);
    engine::Log::SetErrorsOnly(options.quiet || !engine.IsDebugBuild());
    startup::Autopilot pilot(session, PrintLine);
    // Kept in memory while the frames run (a frame does no file I/O), written once the run ends.
    std::optional<startup::StateHash> stateHash;
    std::vector<std::uint64_t> stateHashes;
    if (!options.stateHashes.empty())
        stateHash.emplace(engine);

    engine::RunLimits limits = options.Limits();
    limits.interrupt = &g_interrupted;
    if (const std::optional<double> allowed = app::GameSecondsAllowed(limits))
        pilot.SetTimeLimit(engine.time().unscaledTime + *allowed);
    // Set when the game cannot go on before a limit: the run stops and says why.
    std::string stopReason;
    bool seasonRowsWired = false;
    limits.beforeFrame = [&] {
        if (stateHash && stateHashes.size() < app::RunnerOptions::kMaxStateHashes)
            stateHashes.push_back(stateHash->Frame());
        // Once the game has opened its realtime databases, the backend stand-in keeps the
        // signed-in player's season row from their journalled ticket records.
        if (backendServer && !seasonRowsWired)
            if (auto seasonRows = backend::GameSeasonBoard(engine)) {
                backendServer->WriteSeasonRows(std::move(*seasonRows));
                seasonRowsWired = true;
            }
        if (options.levels > 0 && pilot.LevelsPlayed() >= options.levels && pilot.AtRest())
            return true;
        stopReason = pilot.CannotGoOn();
        if (!stopReason.empty()) {
            PrintLine("runner: the run stops: " + stopReason);
            return true;
        }
        pilot.Tick();
        return false;
    };
    const engine::RunResult result = engine::FrameDriver::Run(engine, limits);
    const double gameSeconds = engine.time().unscaledTime;
    if (options.printUi)
        std::printf("%s", engine::UiTreePrinter::Print(engine).c_str());
    // A run ended by its limits or interrupted quits like the player would, so quit hooks save
    // their state.
    session.Quit();
    if (gameNow)
        startup::SaveGameTimeClock(engine);
    PrintLine(pilot.Summary());
    std::printf("%s\n", app::RunSummary(result, gameSeconds, stopReason).c_str());
    if (stateHash) {
        try {
            startup::WriteHashes(options.stateHashes, stateHashes);
        } catch (const engine::FileError& error) {
            std::fprintf(stderr, "runner: the state digests cannot be written: %s\n", error.what());
            return 1;
        }
    }
    return 0;
}
