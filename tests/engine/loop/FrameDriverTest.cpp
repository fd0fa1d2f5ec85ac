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
        RunLimits limits;
        std::uint64_t quitFrame;
        RunEnd end;
        std::uint64_t frames;
    } cases[] = {
        {{.frames = 10}, 0, RunEnd::FrameLimit, 10},
        {{.seconds = 0.5}, 0, RunEnd::TimeLimit, 30},
        {{.frames = 100}, 7, RunEnd::Quit, 7},
    };
    for (const auto& testCase : cases) {
        Engine engine;
        engine.CreateObject("quitter").AddComponent<QuitAt>().frame = testCase.quitFrame;
        RunResult result = FrameDriver::Run(engine, testCase.limits);
        EXPECT_EQ(result.end, testCase.end);
        EXPECT_EQ(result.frames, testCase.frames);
    }
}

} // namespace
} // namespace engine
