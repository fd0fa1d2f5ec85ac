// The server clock: whole seconds from the engine's wall clock, a tick per scaled second, server
// syncs that truncate, stamps that must be positive, and the focus catch-up.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/ServerTime.h"

namespace {

using net::ServerTime;
using net::TimeStamp;

// Drives the server clock from a wall clock set by hand, so each expected stamp follows from one
// fixed device time. The fixture installs that wall clock before it asks for the ServerTime
// instance; the tests then move time by running frames, syncing or reporting focus changes. The
// one-second tick follows scaled time and the focus catch-up follows real time, so a time scale of
// zero separates the two.
constexpr std::int64_t kDeviceSeconds = 1'700'000'000;

class ServerTimeTest : public ::testing::Test {
protected:
    engine::Engine engine;
    ServerTime* clock = nullptr;

    void SetUp() override {
        // The extra 750 ms must be dropped; rounding would start the clock one second later. The
        // 120 minutes are the local offset, which shows in Now but not in UtcNow.
        auto wall = std::make_unique<engine::ManualWallClock>(
            std::chrono::system_clock::time_point{std::chrono::milliseconds(kDeviceSeconds * 1000 + 750)},
            std::chrono::minutes(120));
        engine.SetClock(std::move(wall));
        clock = &ServerTime::Instance();
    }
};

TEST_F(ServerTimeTest, StartsFromTheWallClockInWholeSeconds) {
    EXPECT_EQ(clock->CurrentUtcTimeStamp(), kDeviceSeconds);
    EXPECT_EQ(clock->UtcNow().Ticks(),
              engine::DateTime::UnixEpochTicks + kDeviceSeconds * engine::TimeSpan::TicksPerSecond);
    EXPECT_EQ(clock->Now().Ticks() - clock->UtcNow().Ticks(), 120 * engine::TimeSpan::TicksPerMinute);
}

TEST_F(ServerTimeTest, TicksOncePerScaledSecondAndStopsWithTheTimeScale) {
    engine.Step(1.0 / 60.0); // starts the tick
    // 58 frames are about 0.97 s and the next three make about 1.02 s. Staying a frame clear of
    // the full second keeps floating-point rounding from deciding the result.
    engine.RunFrames(58, 1.0 / 60.0);
    EXPECT_EQ(clock->CurrentUtcTimeStamp(), kDeviceSeconds);
    engine.RunFrames(3, 1.0 / 60.0);
    EXPECT_EQ(clock->CurrentUtcTimeStamp(), kDeviceSeconds + 1);
    engine.RunFrames(50, 1.0 / 60.0);
    EXPECT_EQ(clock->CurrentUtcTimeStamp(), kDeviceSeconds + 1);
    engine.SetTimeScale(0.0f);
    engine.RunFrames(300, 1.0 / 60.0);
    EXPECT_EQ(clock->CurrentUtcTimeStamp(), kDeviceSeconds + 1);
}

TEST_F(ServerTimeTest, SyncTruncatesMillisecondsAndTheNextTickAddsToIt) {
    engine.Step(1.0 / 60.0);
    clock->SyncTime(std::int64_t{1'800'000'000'999});
    EXPECT_EQ(clock->CurrentUtcTimeStamp(), 1'800'000'000);
    // Just over one second, so one tick fires and adds to the synced value, not to the device
    // time.
    engine.RunFrames(61, 1.0 / 60.0);
    EXPECT_EQ(clock->CurrentUtcTimeStamp(), 1'800'000'001);
}

TEST_F(ServerTimeTest, StampSyncNeedsPositiveSeconds) {
    const struct {
        std::int32_t seconds;
        std::int64_t expected;
    } cases[] = {{0, kDeviceSeconds}, {-5, kDeviceSeconds}, {1, 1}, {1'900'000'000, 1'900'000'000}};
    for (const auto& c : cases) {
        // Goes back to the device time for each case, so a refused stamp shows as no change.
        clock->SyncTime(std::int64_t{kDeviceSeconds * 1000});
        // The large second member must not count: {1, 999'999'999} gives 1, not 2.
        clock->SyncTime(TimeStamp{c.seconds, 999'999'999});
        EXPECT_EQ(clock->CurrentUtcTimeStamp(), c.expected) << c.seconds;
    }
}

TEST_F(ServerTimeTest, ServerTimesOutsideTheDateRangeAreIgnored) {
    engine::LogCapture log;
    // Below the range, one second past its end, and the largest value the type can hold. Each
    // leaves the clock alone and logs one warning.
    for (std::int64_t bad : {std::int64_t{-1}, (ServerTime::MaxSeconds + 1) * 1000, INT64_MAX}) {
        clock->SyncTime(bad);
        EXPECT_EQ(clock->CurrentUtcTimeStamp(), kDeviceSeconds) << bad;
        EXPECT_NO_THROW((void)clock->UtcNow());
    }
    EXPECT_EQ(log.Count(engine::LogKind::Warning), 3u);
}

TEST_F(ServerTimeTest, FocusCatchUpAddsTheWholeSecondsAwayOnce) {
    engine.Step(1.0 / 60.0);
    engine.SetTimeScale(0.0f); // keep the tick out of the count
    clock->SyncTime(std::int64_t{1000 * 1000});
    clock->OnApplicationFocus(false);
    // The catch-up drops the fraction: 90.7 s away adds 90, where rounding would add 91.
    engine.RunFrames(907, 0.1); // 90.7 s of real time
    clock->OnApplicationFocus(true);
    EXPECT_EQ(clock->CurrentUtcTimeStamp(), 1000 + 90);
    clock->OnApplicationFocus(true); // no loss recorded since: nothing to add
    EXPECT_EQ(clock->CurrentUtcTimeStamp(), 1000 + 90);
}

TEST_F(ServerTimeTest, FocusGainWithoutALossChangesNothing) {
    // Ten seconds pass first, so a catch-up measured from an unset loss time would show up as a
    // jump.
    engine.RunFrames(10, 1.0);
    engine.SetTimeScale(0.0f);
    const std::int64_t before = clock->CurrentUtcTimeStamp();
    clock->OnApplicationFocus(true);
    EXPECT_EQ(clock->CurrentUtcTimeStamp(), before);
}

} // namespace
