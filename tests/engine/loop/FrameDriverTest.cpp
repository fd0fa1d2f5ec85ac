#include <gtest/gtest.h>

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

} // namespace
} // namespace engine
