#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/core/WallClock.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

TEST(GameTimeWallClock, RunsAtTheGamesPaceAsFramesAreStepped) {
    Engine engine;
    engine.RunFrames(30, 1.0 / 60.0);
    const system_clock::time_point start(seconds(1'800'000'000));
    auto owned =
        std::make_unique<GameTimeWallClock>(start, engine.time().unscaledTime, std::chrono::minutes(90));
    GameTimeWallClock& clock = *owned;
    engine.SetClock(std::move(owned));
    EXPECT_EQ(engine.Clock().UtcNow(), start) << "the game time before it was installed does not count";
    EXPECT_EQ(engine.Clock().LocalOffset(), std::chrono::minutes(90));

    // 20 minutes of game time in frames of 1/60 s: the clock shows them, however fast they ran.
    engine.RunFrames(20 * 60 * 60, 1.0 / 60.0);
    const auto elapsed = engine.Clock().UtcNow() - start;
    EXPECT_NEAR(std::chrono::duration<double>(elapsed).count(), 1200.0, 1e-3);
    EXPECT_NEAR(static_cast<double>(clock.UnixMilliseconds()), 1'800'001'200'000.0, 1.0);

    // Another thread reads the same now.
    std::int64_t seenThere = 0;
    std::thread reader([&] { seenThere = clock.UnixMilliseconds(); });
    reader.join();
    EXPECT_EQ(seenThere, clock.UnixMilliseconds());

    // A paused game (time scale 0) still moves the clock: it follows unscaled time.
    engine.SetTimeScale(0.0f);
    engine.RunFrames(60, 1.0 / 60.0);
    EXPECT_NEAR(std::chrono::duration<double>(engine.Clock().UtcNow() - start).count(), 1201.0, 1e-3);
}

} // namespace
} // namespace engine
