// The crash-report test component through the real frame loop: it raises on its first frame and
// every 61 frames after, and the loop logs each error and keeps stepping it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/CrashlytcisTest.h"

namespace {

TEST(CrashlytcisTestTest, RaisesOnFrames1And62And123Only) {
    engine::Engine engine;
    engine::LogCapture log;
    engine.CreateObject("crash test").AddComponent<net::CrashlytcisTest>();
    std::vector<int> raisingFrames;
    for (int frame = 1; frame <= 130; ++frame) {
        std::size_t before = log.Count(engine::LogKind::Exception);
        engine.Step(1.0 / 60.0);
        if (log.Count(engine::LogKind::Exception) > before)
            raisingFrames.push_back(frame);
    }
    EXPECT_EQ(raisingFrames, (std::vector<int>{1, 62, 123}));
    EXPECT_TRUE(log.Contains(net::CrashlytcisTest::kMessage, engine::LogKind::Exception));
}

TEST(CrashlytcisTestTest, StartResetsTheCounterSoANewComponentRaisesAtOnce) {
    engine::Engine engine;
    engine::LogCapture log;
    auto& crash = engine.CreateObject("crash test").AddComponent<net::CrashlytcisTest>();
    crash.framesLeft = 30; // a value copied in from a scene is overridden by the start step
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
    EXPECT_EQ(crash.framesLeft, net::CrashlytcisTest::kInterval);
}

} // namespace
