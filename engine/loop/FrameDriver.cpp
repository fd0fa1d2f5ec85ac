#include "engine/loop/FrameDriver.h"

#include <chrono>
#include <thread>

#include "engine/loop/AwaitPacing.h"
#include "engine/loop/Engine.h"

namespace engine {

RunResult FrameDriver::Run(Engine& engine, const RunLimits& limits) {
    using Clock = std::chrono::steady_clock;
    RunResult result;
    const double startTime = engine.time().unscaledTime;
    auto last = Clock::now();
    auto nextFrame = last;
    AwaitPacing pacing;
    while (true) {
        if (engine.HasQuit()) {
            result.end = RunEnd::Quit;
            return result;
        }
        if (limits.interrupt && limits.interrupt->load()) {
            result.end = RunEnd::Interrupted;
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
        if (limits.beforeFrame && limits.beforeFrame()) {
            result.end = RunEnd::Done;
            return result;
        }
        double delta = limits.fixedDelta;
        if (limits.realTime) {
            const std::int32_t target = engine.time().targetFrameRate;
            const auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / (target > 0 ? target : kDefaultFrameRate)));
            // Frames keep to a fixed schedule, so sleeping late does not slow the rate; a run
            // that fell more than a frame behind starts a new schedule instead of racing.
            nextFrame += period;
            if (nextFrame < Clock::now() - period)
                nextFrame = Clock::now();
            std::this_thread::sleep_until(nextFrame);
            auto now = Clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        } else {
            pacing.BeforeFrame(engine.MainThread(), delta);
        }
        engine.Step(delta);
        ++result.frames;
    }
}

} // namespace engine
