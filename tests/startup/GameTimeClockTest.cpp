// The game's clock of a run stepped at its own pace: it follows game time, and a later run's clock
// starts where an earlier one stopped when that is ahead of the system's now, so the time the
// game and the backend keep never runs back between runs. A file that holds no time is set aside.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/storage/File.h"
#include "startup/GameSession.h"

namespace {

std::int64_t Milliseconds(std::chrono::system_clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

std::filesystem::path ClockFile(engine::Engine& engine) {
    return std::filesystem::path(engine.System<engine::Application>().paths().PersistentDataPath()) /
           "game_clock.txt";
}

TEST(GameTimeClock, ALaterRunStartsWhereTheEarlierRunsGameClockStopped) {
    std::int64_t stoppedAt = 0;
    {
        engine::Engine first;
        const auto now = startup::UseGameTimeClock(first);
        // Two hours of game time, stepped far faster than that.
        first.RunFrames(2 * 60 * 60 * 10, 0.1);
        stoppedAt = now();
        EXPECT_GE(stoppedAt, Milliseconds(std::chrono::system_clock::now()) + 7'100'000);
        startup::SaveGameTimeClock(first);
    }
    engine::Engine second;
    const auto now = startup::UseGameTimeClock(second);
    EXPECT_GE(now(), stoppedAt);
    EXPECT_LT(now(), stoppedAt + 1000);
    EXPECT_EQ(now(), Milliseconds(second.Clock().UtcNow())) << "the engine and the reader share one clock";
    second.RunFrames(60, 1.0 / 60.0);
    EXPECT_NEAR(static_cast<double>(now() - stoppedAt), 1000.0, 2.0);
}

TEST(GameTimeClock, AFileThatHoldsNoTimeLeavesTheClockOnTheSystemsNow) {
    for (const char* text : {"", "soon\n", "-5\n", "99999999999999999999\n", "123 456\n"}) {
        SCOPED_TRACE(text);
        engine::Engine engine;
        engine::LogCapture log;
        engine::File::CreateDirectories(ClockFile(engine).parent_path());
        engine::File::WriteAllText(ClockFile(engine), text);
        const std::int64_t before = Milliseconds(std::chrono::system_clock::now());
        const auto now = startup::UseGameTimeClock(engine);
        EXPECT_GE(now(), before);
        EXPECT_LT(now(), before + 60'000);
        EXPECT_TRUE(log.Contains("the game clock's file holds no time", engine::LogKind::Warning))
            << log.AllText();
    }
}

} // namespace
