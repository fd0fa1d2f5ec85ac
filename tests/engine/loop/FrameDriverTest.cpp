#include <gtest/gtest.h>

#include <chrono>

#include "engine/loop/Engine.h"
#include "engine/loop/FrameDriver.h"

namespace engine {
namespace {

TEST(FrameDriver, StopsAtTheFirstLimitReached) {
    struct QuitAt : ComponentOf<QuitAt> {
        std::uint64_t frame = 0;
        void Update() override {
            if (engine().time().frameCount == frame)
                engine().Quit();
        }
    };
    const struct {
        std::optional<std::uint64_t> frameLimit;
        std::optional<double> timeLimit;
        std::uint64_t quitFrame;
        RunEnd end;
        std::uint64_t frames;
    } cases[] = {
        {10, std::nullopt, 0, RunEnd::FrameLimit, 10},
        {std::nullopt, 0.5, 0, RunEnd::TimeLimit, 30},
        {100, std::nullopt, 7, RunEnd::Quit, 7},
    };
    for (const auto& testCase : cases) {
        Engine engine;
        engine.CreateObject("quitter").AddComponent<QuitAt>().frame = testCase.quitFrame;
        RunLimits limits;
        limits.frames = testCase.frameLimit;
        limits.seconds = testCase.timeLimit;
        RunResult result = FrameDriver::Run(engine, limits);
        EXPECT_EQ(result.end, testCase.end);
        EXPECT_EQ(result.frames, testCase.frames);
    }
}

// Frames of a real-time run never come faster than the target rate, which defaults to 60 per
// second, and their deltas follow the real clock.
TEST(FrameDriver, RealTimeRunsArePacedToTheTargetFrameRate) {
    const struct {
        std::int32_t target;
        double period;
    } cases[] = {
        {-1, 1.0 / FrameDriver::kDefaultFrameRate}, {0, 1.0 / FrameDriver::kDefaultFrameRate}, {200, 0.005}};
    for (const auto& testCase : cases) {
        Engine engine;
        engine.SetTargetFrameRate(testCase.target);
        RunLimits limits;
        limits.frames = 6;
        limits.realTime = true;
        const auto begin = std::chrono::steady_clock::now();
        const RunResult result = FrameDriver::Run(engine, limits);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        EXPECT_EQ(result.frames, 6u);
        EXPECT_GE(elapsed, 6 * testCase.period - 1e-3) << testCase.target;
        EXPECT_GE(engine.time().unscaledTime, 5 * testCase.period) << testCase.target;
        EXPECT_LE(engine.time().unscaledTime, elapsed + 1e-6) << testCase.target;
    }
}

TEST(FrameDriver, AnInterruptEndsTheRunBetweenFrames) {
    std::atomic<bool> interrupt{true};
    Engine engine;
    RunLimits limits;
    limits.frames = 10;
    limits.interrupt = &interrupt;
    EXPECT_EQ(FrameDriver::Run(engine, limits).end, RunEnd::Interrupted);
    EXPECT_EQ(engine.time().frameCount, 0u);
    interrupt = false;
    EXPECT_EQ(FrameDriver::Run(engine, limits).frames, 10u);
}

} // namespace
} // namespace engine
