#include "engine/loop/FrameDriver.h"

#include <chrono>
#include <thread>

#include "engine/loop/Engine.h"

namespace engine {

RunResult FrameDriver::Run(Engine& engine, const RunLimits& limits) {
    using Clock = std::chrono::steady_clock;
    RunResult result;
    const double startTime = engine.time().unscaledTime;
    auto last = Clock::now();
    while (true) {
        if (engine.HasQuit()) {
            result.end = RunEnd::Quit;
            return result;
        }
        if (limits.frames && result.frames >= *limits.frames) {
            result.end = RunEnd::FrameLimit;
            return result;
        }
        // The tolerance keeps 30 steps of 1/60 s from falling short of half a second.
        if (limits.seconds && engine.time().unscaledTime - startTime >= *limits.seconds - 1e-9) {
            result.end = RunEnd::TimeLimit;
            return result;
        }
        double delta = limits.fixedDelta;
        if (limits.realTime) {
            const std::int32_t target = engine.time().targetFrameRate;
            if (target > 0) {
                auto frameEnd = last + std::chrono::duration<double>(1.0 / target);
                std::this_thread::sleep_until(frameEnd);
            }
            auto now = Clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        engine.Step(delta);
        ++result.frames;
    }
}

} // namespace engine
