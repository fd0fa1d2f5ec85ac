#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/loop/AwaitPacing.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FrameDriver.h"

namespace engine {
namespace {

// A headless run does not race ahead of outside work it awaits: once the free frames are spent it
// keeps to real time until the reply is posted, so a reply that takes a fifth of a real second
// arrives a fifth of a game second or so later, not minutes of game time. With nothing awaited
// the frames run as fast as they can.
TEST(FrameDriver, AHeadlessRunKeepsToRealTimeWhileOutsideWorkIsAwaited) {
    Engine engine;
    engine.MainThread().Await(1);
    bool answered = false;
    std::thread worker([&engine, &answered] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        engine.MainThread().Post([&engine, &answered] {
            engine.MainThread().Await(-1);
            answered = true;
        });
    });
    RunLimits limits;
    limits.beforeFrame = [&] { return answered; };
    FrameDriver::Run(engine, limits);
    worker.join();
    EXPECT_LT(engine.time().unscaledTime, AwaitPacing::kFreeFrames / 60.0 + 3.0);

    const auto start = std::chrono::steady_clock::now();
    RunLimits free;
    free.seconds = 60.0;
    FrameDriver::Run(engine, free);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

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
