// The one-shot effect controller as the effect pool uses it.

#include <gtest/gtest.h>

#include "core/debug/PartSysCtrl.h"
#include "engine/loop/Engine.h"

namespace {

// Steps the frame loop to follow a one-shot effect: Init plays the system, scaled time counts its
// duration down, the end stops emission, and activating the object again replays it with the full
// time.
TEST(PartSysCtrlTest, PlaysCountsDownFreesAndReplays) {
    engine::Engine engine;
    auto& object = engine.CreateObject("fx");
    auto& system = object.AddComponent<engine::ParticleSystem>(0.5f);
    auto& control = object.AddComponent<core::PartSysCtrl>();
    control.Init(system);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_TRUE(control.IsWorking());
    // At scale 0 five frames take nothing from the countdown; at scale 1 two frames of 0.25 s use
    // up exactly the 0.5 s.
    engine.SetTimeScale(0.0f);
    engine.RunFrames(5, 0.25);
    EXPECT_TRUE(control.IsWorking());
    engine.SetTimeScale(1.0f);
    engine.RunFrames(2, 0.25);
    EXPECT_FALSE(control.IsWorking());
    EXPECT_FALSE(system.isEmitting());
    object.SetActive(true);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_FLOAT_EQ(control.TimeLeft(), 0.5f);
}

TEST(PartSysCtrlTest, NoCountdownForZeroDurationAndOwnSwitchUnderInactiveParent) {
    engine::Engine engine;
    auto& parent = engine.CreateObject("parent");
    auto& object = parent.CreateChild("fx");
    auto& control = object.AddComponent<core::PartSysCtrl>();
    control.Init(object.AddComponent<engine::ParticleSystem>(0.0f));
    engine.RunFrames(3, 0.25);
    EXPECT_TRUE(control.IsWorking());
    // IsWorking stays true under an inactive parent.
    parent.SetActive(false);
    EXPECT_TRUE(control.IsWorking());
}

} // namespace
