#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {

struct Host : ComponentOf<Host> {};

// Counts how far a routine got; each step is one resumption.
Routine CountSteps(int& steps) {
    ++steps;
    co_await NextFrame{};
    ++steps;
    co_await NextFrame{};
    ++steps;
}

Routine WaitThenMark(float seconds, bool& done) {
    co_await WaitForSeconds{seconds};
    done = true;
}

Routine WaitRealtimeThenMark(float seconds, bool& done) {
    co_await WaitForSecondsRealtime{seconds};
    done = true;
}

struct RoutineFixture : ::testing::Test {
    Engine engine;
    GameObject& object = engine.CreateObject("host");
    Host& host = object.AddComponent<Host>();
};

TEST_F(RoutineFixture, FirstStepRunsAtOnceThenOncePerFrame) {
    int steps = 0;
    RoutineHandle handle = host.StartRoutine(CountSteps(steps));
    EXPECT_EQ(steps, 1);
    engine.Step(1.0 / 60);
    EXPECT_EQ(steps, 2);
    engine.Step(1.0 / 60);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineFixture, StopsSilentlyWhenObjectIsDeactivated) {
    int steps = 0;
    RoutineHandle handle = host.StartRoutine(CountSteps(steps));
    object.SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    object.SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(steps, 1) << "reactivating does not resume a stopped routine";
}

TEST_F(RoutineFixture, StopsWhenObjectIsDestroyedAndDisablingComponentDoesNot) {
    int steps = 0;
    host.SetEnabled(false);
    RoutineHandle handle = host.StartRoutine(CountSteps(steps));
    engine.Step(1.0 / 60);
    EXPECT_EQ(steps, 2) << "a disabled component's routines go on";
    engine.Destroy(object);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(steps, 3) << "the destroy takes effect after the frame's routine step";
    engine.RunFrames(2);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineFixture, RefusedOnInactiveObject) {
    LogCapture capture;
    object.SetActive(false);
    int steps = 0;
    RoutineHandle handle = host.StartRoutine(CountSteps(steps));
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Contains("inactive", LogKind::Error));
}

TEST_F(RoutineFixture, ZeroSecondWaitResumesNextFrame) {
    bool done = false;
    host.StartRoutine(WaitThenMark(0.0f, done));
    EXPECT_FALSE(done);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(done);
}

TEST_F(RoutineFixture, TimeScaleZeroFreezesScaledWaitsNotUnscaledOnes) {
    bool scaled = false, unscaled = false;
    host.StartRoutine(WaitThenMark(0.5f, scaled));
    host.StartRoutine(WaitRealtimeThenMark(0.5f, unscaled));
    engine.SetTimeScale(0.0f);
    engine.RunFrames(40);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(unscaled);
    engine.SetTimeScale(1.0f);
    engine.RunFrames(29);
    EXPECT_FALSE(scaled);
    engine.RunFrames(2);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineFixture, EndOfFrameRunsAfterLateUpdateAndNestedRoutinesWait) {
    std::vector<std::string> order;
    struct Late : ComponentOf<Late> {
        std::vector<std::string>* order = nullptr;
        void LateUpdate() override { order->push_back("late"); }
    };
    object.AddComponent<Late>().order = &order;
    auto inner = [&]() -> Routine {
        co_await NextFrame{};
        order.push_back("inner done");
    };
    auto outer = [&]() -> Routine {
        co_await EndOfFrame{};
        order.push_back("end of frame");
        co_await host.StartRoutine(inner());
        order.push_back("outer resumed");
    };
    host.StartRoutine(outer());
    engine.Step(1.0 / 60);
    engine.RunFrames(3);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], "late");
    EXPECT_EQ(order[1], "end of frame");
    auto at = [&](const std::string& text) {
        return std::find(order.begin(), order.end(), text) - order.begin();
    };
    EXPECT_LT(at("inner done"), at("outer resumed"));
}

TEST_F(RoutineFixture, ExceptionEndsRoutineWithLogEntry) {
    LogCapture capture;
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    };
    RoutineHandle handle = host.StartRoutine(failing());
    engine.Step(1.0 / 60);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Contains("routine failed", LogKind::Exception));
}

TEST_F(RoutineFixture, WaitUntilChecksFromNextFrame) {
    bool flag = true;
    bool done = false;
    auto waiting = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        done = true;
    };
    host.StartRoutine(waiting());
    EXPECT_FALSE(done);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(done);
}

} // namespace
} // namespace engine
