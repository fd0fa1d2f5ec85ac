/*
 * Checks when a ParticleSystem plays, stops and keeps live particles, as the engine's frames
 * advance its time. Most tests share a pair of effects, a parent and a child, to tell calls that
 * reach children from calls that do not.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {
namespace {

// Members initialize in declaration order, so the engine must stay first and root ahead of the two
// systems. The main system lasts 0.5 s and the child 1 s; neither loops.
struct Effect {
    Engine engine;
    GameObject& root = engine.CreateObject("confetti");
    ParticleSystem& main = root.AddComponent<ParticleSystem>(0.5f, false);
    ParticleSystem& child = root.CreateChild("sparks").AddComponent<ParticleSystem>(1.0f, false);
};

TEST(ParticleSystemTiming, PlayingEndsAfterDurationOnScaledTime) {
    Effect fx;
    EXPECT_TRUE(fx.main.isPlaying()) << "play on awake";
    fx.engine.RunFrames(24, 0.02); // 0.48 s
    EXPECT_TRUE(fx.main.isPlaying());
    // Now at 0.52 s: past the main system's 0.5 s, still short of the child's 1 s.
    fx.engine.RunFrames(2, 0.02);
    EXPECT_FALSE(fx.main.isPlaying());
    EXPECT_TRUE(fx.main.HasLiveParticles()) << "emitted particles outlive the emission";
    EXPECT_TRUE(fx.child.isPlaying()) << "the child has its own, longer duration";

    fx.engine.SetTimeScale(0.0f);
    fx.main.Play(false);
    // These 100 frames would be 2 s of unscaled time, four times the duration.
    fx.engine.RunFrames(100, 0.02);
    EXPECT_TRUE(fx.main.isPlaying()) << "time scale 0 holds the effect";
}

TEST(ParticleSystemTiming, LoopingNeverEndsByItself) {
    Engine engine;
    ParticleSystem& fx = engine.CreateObject("smoke").AddComponent<ParticleSystem>(0.1f, true);
    engine.RunFrames(60);
    EXPECT_TRUE(fx.isPlaying());
}

TEST(ParticleSystemControl, PlayAndStopReachChildrenAndStopModesDiffer) {
    Effect fx;
    fx.main.Stop(true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_FALSE(fx.main.isPlaying());
    EXPECT_FALSE(fx.child.isPlaying());
    EXPECT_TRUE(fx.child.HasLiveParticles());

    fx.main.Play();
    EXPECT_TRUE(fx.child.isPlaying());
    fx.main.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(fx.main.HasLiveParticles());
    EXPECT_TRUE(fx.child.isPlaying()) << "without children only the root stops";

    fx.child.Clear(false);
    EXPECT_TRUE(fx.child.isPlaying()) << "clearing does not stop emission";
    // Play on awake and the one Play call through the parent; stopping and clearing do not count.
    EXPECT_EQ(fx.child.PlayCount(), 2u);
}

TEST(ParticleSystemControl, ALongRunKeepsTheRecentCallsAndCountsEveryPlay) {
    Effect fx;
    // Three times what the call list keeps, so its oldest entries are dropped while PlayCount must
    // go on counting.
    const std::size_t plays = ParticleSystem::kKeptCalls * 3;
    for (std::size_t i = 0; i < plays; ++i) {
        fx.main.Play(true);
        fx.main.Stop(true, ParticleSystemStopBehavior::StopEmitting);
    }
    EXPECT_EQ(fx.child.PlayCount(), plays + 1) << "play on awake, then every play";
    // An ASSERT, because the lines below index into the list from its end.
    ASSERT_EQ(fx.child.Calls().size(), ParticleSystem::kKeptCalls);
    EXPECT_EQ(fx.child.Calls().back().kind, ParticleSystem::CallKind::Stop);
    EXPECT_EQ(fx.child.Calls()[fx.child.Calls().size() - 2].kind, ParticleSystem::CallKind::Play);
}

TEST(ParticleSystemControl, PlayWhilePlayingKeepsTimeAndReactivationReplays) {
    Effect fx;
    fx.engine.RunFrames(10, 0.02);
    // Ten frames of 0.02 s have brought the time to 0.2; playing again must leave it there rather
    // than restart from 0.
    fx.main.Play(false);
    EXPECT_NEAR(fx.main.time(), 0.2f, 1e-4f);

    fx.engine.RunFrames(5, 0.02);
    ASSERT_TRUE(fx.main.isPlaying());
    // At 0.3 s the effect is still running. Hiding it drops its particles, and showing it again
    // plays it from time 0.
    fx.root.SetActive(false);
    EXPECT_FALSE(fx.main.HasLiveParticles());
    fx.root.SetActive(true);
    EXPECT_TRUE(fx.main.isPlaying());
    EXPECT_EQ(fx.main.time(), 0.0f);
}

} // namespace
} // namespace engine
