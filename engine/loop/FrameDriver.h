#pragma once
// FrameDriver: runs an engine's frames until a frame count or a span of game time is reached,
// the application quits or the run is interrupted. Headless runs step a fixed 1/60 s per frame,
// so they repeat exactly (while outside work is awaited they keep to real time: AwaitPacing);
// real-time runs take each frame's delta from the steady clock and pace to the target frame rate
// (60 per second when the game sets none). Main thread only.

#include <functional>
#include <atomic>
#include <cstdint>
#include <optional>

namespace engine {

class Engine;

struct RunLimits {
    std::optional<std::uint64_t> frames;
    // Unscaled seconds of game time.
    std::optional<double> seconds;
    bool realTime = false;
    double fixedDelta = 1.0 / 60.0;
    // When set and true between two frames the run ends (a signal handler may set it).
    const std::atomic<bool>* interrupt = nullptr;
    // When set, called between two frames, before the next one; true ends the run (a driver of
    // the game, such as an autopilot, that is done).
    std::function<bool()> beforeFrame;
};

enum class RunEnd : std::uint8_t { FrameLimit, TimeLimit, Quit, Interrupted, Done };

struct RunResult {
    RunEnd end = RunEnd::FrameLimit;
    std::uint64_t frames = 0;
};

class FrameDriver {
public:
    // The frame rate a real-time run keeps when the engine's target is unset (0 or less).
    static constexpr std::int32_t kDefaultFrameRate = 60;

    static RunResult Run(Engine& engine, const RunLimits& limits);
};

} // namespace engine
