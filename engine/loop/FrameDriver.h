#pragma once
// FrameDriver: runs an engine's frames until a frame count or a span of game time is reached,
// or the application quits. Headless runs step a fixed 1/60 s per frame, so they repeat
// exactly; real-time runs take each frame's delta from the steady clock and pace to the
// target frame rate. Main thread only.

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
};

enum class RunEnd : std::uint8_t { FrameLimit, TimeLimit, Quit };

struct RunResult {
    RunEnd end = RunEnd::FrameLimit;
    std::uint64_t frames = 0;
};

class FrameDriver {
public:
    static RunResult Run(Engine& engine, const RunLimits& limits);
};

} // namespace engine
