// The interstitial cooldown timer and the distance alarmer, frame by frame.

#include <gtest/gtest.h>

#include "core/alarm/DistanceAlarmerObj.h"
#include "core/events/StreamEventType.h"
#include "core/timers/SimpleTimer.h"
#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"

namespace {

using HyperUtils::DistanceAlarmer::DistanceAlarmerObj;
using HyperUtils::Timers::SimpleTimer;
using Selvane::StreamEventType;

TEST(SimpleTimerTest, CountdownIgnoresRelaunchAndTimeScaleZero) {
    engine::Engine engine;
    SimpleTimer& timer = SimpleTimer::Instance();
    EXPECT_FALSE(timer.IsLaunched());
    EXPECT_EQ(timer.gameObject().scene(), &engine.PersistentScene());
    timer.Timer = 0.5f;
    // Far longer than the whole test, so a relaunch that took this delay would show as a timer
    // still running at the end.
    timer.DelayTimeAfterReward = 100.0f;
    timer.Launch();
    engine.Step(0.25);
    timer.LaunchAfterRewar(); // ignored while running
    timer.DensityLevels = 9;
    timer.NextAvailableLevel = 9;
    // Ten frames of 0.25 s would be 2.5 s, five times the duration. At scale 0 none of it counts,
    // and the countdown resumes with 0.25 s left.
    engine.SetTimeScale(0.0f);
    engine.RunFrames(10, 0.25);
    EXPECT_TRUE(timer.IsLaunched());
    engine.SetTimeScale(1.0f);
    engine.Step(0.125);
    EXPECT_TRUE(timer.IsLaunched());
    engine.Step(0.125); // the summed frame times reach 0.5 s
    EXPECT_FALSE(timer.IsLaunched());
}

TEST(SimpleTimerTest, ZeroDurationEndsAtTheNextStep) {
    engine::Engine engine;
    SimpleTimer& timer = SimpleTimer::Instance();
    timer.Timer = 0.0f;
    timer.Launch();
    EXPECT_TRUE(timer.IsLaunched());
    engine.Step(0.01);
    EXPECT_FALSE(timer.IsLaunched());
}

// The engine has to be declared first: members are initialised in declaration order, and both the
// alarmer and the target are created through it.
class AlarmerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    DistanceAlarmerObj& alarmer = engine.CreateObject("alarmer").AddComponent<DistanceAlarmerObj>();
    engine::GameObject& target = engine.CreateObject("target");
    std::vector<StreamEventType> events;
    void SetUp() override {
        alarmer.AddEventListener(
            Selvane::ChangedEventHandler::From([this](Selvane::Observable*, const Selvane::ERespond& e) {
                events.push_back(e.Kind<StreamEventType>());
            }));
    }
    void Place(float x, float y = 0.0f) { target.transform().SetPosition({x, y, 0.0f}); }
};

TEST_F(AlarmerTest, CloseTargetAlarmsInTheFirstWatchStep) {
    Place(1.0f);
    alarmer.SetTarget(&target.transform(), 2.0f);
    engine.Step(0.1);
    EXPECT_EQ(events, (std::vector<StreamEventType>{StreamEventType::Process_End_Start,
                                                    StreamEventType::Process_End_Finish}));
    events.clear();
    engine.Step(0.1);
    EXPECT_TRUE(events.empty()); // idle again
}

// A frame that alarms posts its start first, as the test above shows. So three starts from four
// frames mean that 10 is too far to post anything, while 1.3, 1.0 and 0.4 post one each, the last
// followed by the finish.
TEST_F(AlarmerTest, ApproachingTargetNearsEveryFrameUntilTheAlarm) {
    alarmer.SetTarget(&target.transform(), 0.5f);
    for (float x : {10.0f, 1.3f, 1.0f, 0.4f}) {
        Place(x);
        engine.Step(0.1);
    }
    EXPECT_EQ(events, (std::vector<StreamEventType>{
                          StreamEventType::Process_End_Start, StreamEventType::Process_End_Start,
                          StreamEventType::Process_End_Start, StreamEventType::Process_End_Finish}));
}

TEST_F(AlarmerTest, VerticalDistanceCountsAndWatchIgnoresNewTargets) {
    // Measured along x alone the distance would be 0 and would alarm at 2.9. With y counted it is
    // 3.0, just outside.
    Place(0.0f, 3.0f);
    alarmer.SetTarget(&target.transform(), 2.9f);
    alarmer.SetTarget(&target.transform(), 5.0f); // ignored while watching
    engine.Step(0.1);
    EXPECT_TRUE(events.empty());
    // This call has no effect either: had -1 replaced 2.9, the target at distance 0 could not
    // alarm in the next step.
    alarmer.SetTarget(&target.transform(), -1.0f);
    Place(0.0f);
    engine.Step(0.1);
    EXPECT_EQ(events.back(), StreamEventType::Process_End_Finish);
}

TEST_F(AlarmerTest, NegativeDistanceNeverAlarmsAndADestroyedTargetDisarms) {
    alarmer.SetTarget(&target.transform(), -1.0f);
    Place(0.0f);
    // Even at distance 0 the target is not within -1, so each of the three frames posts a start
    // and the watch goes on.
    engine.RunFrames(3, 0.1);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(std::count(events.begin(), events.end(), StreamEventType::Process_End_Finish), 0);
    engine.DestroyImmediate(target);
    // The alarmer gets one step with its target gone before the next SetTarget is tried.
    engine.Step(0.1);
    auto& next = engine.CreateObject("next");
    alarmer.SetTarget(&next.transform(), 1.0f); // accepted: the alarmer went back to idle
    events.clear();
    engine.Step(0.1);
    EXPECT_EQ(events.back(), StreamEventType::Process_End_Finish);
}

} // namespace
