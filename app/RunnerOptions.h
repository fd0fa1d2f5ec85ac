#pragma once
// The runner's command-line options: parsing with a clear error for every bad value, the run
// limits they stand for and the run's closing line. Kept apart from main so tests can drive it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/FrameDriver.h"

namespace app {

struct RunnerOptions {
    // Without --frames and --seconds the level count is the limit; with no level limit either
    // (--levels 0) a run stops after this many frames (15 minutes of game time).
    static constexpr std::uint64_t kDefaultFrames = 54000;
    // Levels the autopilot plays when --levels is not given.
    static constexpr std::uint64_t kDefaultLevels = 3;

    // nullopt: not given. 0 means no frame limit, as does 0 seconds no time limit.
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    bool realTime = false;
    bool quiet = false;
    bool printUi = false;
    // Levels to play before the run stops (0: no level limit).
    std::uint64_t levels = kDefaultLevels;
    // Season mode: the backend stand-in, the sign-in through the auth scene, the server's energy.
    bool season = false;
    // nullopt: the random source starts from the system's entropy.
    std::optional<std::uint64_t> seed;
    // Where to write the digest of the game's state before every frame (empty: none).
    std::string stateHashes;
    // The most digests a run keeps for that file (a run without limits keeps the first ones).
    static constexpr std::size_t kMaxStateHashes = 1000000;

    // The limits the options stand for: the first one reached ends the run.
    engine::RunLimits Limits() const;
};

struct ParsedOptions {
    // Set when the run should go ahead; otherwise exitCode and the text to print say why not.
    std::optional<RunnerOptions> options;
    int exitCode = 0;
    // The help (exitCode 0, for stdout) or the error (for stderr).
    std::string message;
};

// arguments: the command-line words after the program's name.
ParsedOptions ParseRunnerOptions(const std::vector<std::string>& arguments);

// The game time the limits leave a run: the time limit, or the frame limit in frames of the
// fixed delta, whichever is shorter; none when neither is set.
std::optional<double> GameSecondsAllowed(const engine::RunLimits& limits);

// "runner: ran 1 frame (0.02 s of game time) until the frame limit". A run the runner stopped
// because the game could not go on (its driver said why, stopReason) ends "until the game could
// not go on".
std::string RunSummary(const engine::RunResult& result, double gameSeconds,
                       const std::string& stopReason = {});

} // namespace app
