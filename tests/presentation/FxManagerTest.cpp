// The effects manager over a small effects database: unthrottled kinds show at once from pools
// that grow only while every instance plays; throttled kinds are collected during a frame, a few
// are shown at its end and the shared timer then refuses them for the delay.

#include <gtest/gtest.h>

#include <memory>

#include "catalog/FxDatabase.h"
#include "core/debug/PartSysCtrl.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "presentation/FxManager.h"

namespace {

using presentation::FxManager;
using run::FxType;

// Runs the effects manager against a small database registered in the engine's resources, and
// counts what its pools hold and play. RegisterEffects supplies the templates and the throttle
// settings, and Make calls it before creating the manager, which builds itself from the database
// on first use. Requests for unthrottled kinds act inside ShowFx. Throttled ones wait as pending
// until a frame step flushes them, so those tests always step the engine before looking for
// playing effects.
constexpr float kEffectSeconds = 0.5f;

// The delay is the time in seconds that throttled kinds are refused after a flush; maxPerFlush is
// how many pending requests one flush shows.
struct Throttle {
    float delay = 0.5f;
    std::int32_t maxPerFlush = 3;
};

void RegisterEffects(engine::Engine& engine, Throttle throttle) {
    auto& resources = engine.System<engine::Resources>();
    // Each effect carries an audio source only so that the tests can see the manager remove it
    // from the clones.
    for (const char* path : {"Fx/Puff", "Fx/Blood", "Fx/Season"}) {
        resources.AddTemplate(path, [](engine::Engine& e) {
            auto effect = e.CreateTemplate("Effect");
            effect->AddComponent<engine::ParticleSystem>(kEffectSeconds);
            effect->AddComponent<engine::AudioSource>();
            return effect;
        });
    }
    resources.AddTemplate("Fx/NoParticles", [](engine::Engine& e) { return e.CreateTemplate("Broken"); });
    // The throttle is captured by value because the factory can run after this function has
    // returned.
    resources.AddAsset(run::FxDatabase::kPath, [throttle] {
        // Blood and SeasonObstacle are throttled; GreenPuff and Sparkle are not. Sparkle points at
        // the template without particles, to exercise the warning.
        return run::FxDatabase(
            {{"Fx/Puff", FxType::GreenPuff},
             {"Fx/Blood", FxType::Blood},
             {"Fx/Season", FxType::SeasonObstacle},
             {"Fx/NoParticles", FxType::Sparkle},
             {"Fx/Season", FxType::GreenPuff}}, // a second entry: the first wins
            run::FxDelayed{throttle.delay, throttle.maxPerFlush, {FxType::Blood, FxType::SeasonObstacle}});
    });
}

class FxManagerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    FxManager* manager = nullptr;

    void Make(Throttle throttle = {}) {
        RegisterEffects(engine, throttle);
        manager = &engine.CreateObject("Fx").AddComponent<FxManager>();
    }
    // Counts only the instances at work; the pool also holds idle ones, so its size says nothing
    // about what is visible.
    std::size_t Playing(FxType kind) const {
        std::size_t count = 0;
        for (core::PartSysCtrl* controller : manager->Pool(kind))
            count += controller->IsWorking() ? 1u : 0u;
        return count;
    }
};

TEST_F(FxManagerTest, UnthrottledKindsShowAtOnceAndPoolsGrowOnlyWhileAllPlay) {
    Make();
    manager->ShowFx(FxType::GreenPuff, engine::Vector3{1.0f, 0.0f, 0.0f}); // before Init: built on the spot
    manager->ShowFx(FxType::GreenPuff, engine::Vector3{2.0f, 0.0f, 0.0f});
    auto pool = manager->Pool(FxType::GreenPuff);
    // The first effect was still playing at the second request, so a second instance had to be
    // made.
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(Playing(FxType::GreenPuff), 2u);
    EXPECT_FLOAT_EQ(pool[1]->transform().position().x, 2.0f);
    EXPECT_EQ(pool[0]->transform().parent(), &manager->transform());
    EXPECT_EQ(pool[0]->gameObject().GetComponent<engine::AudioSource>(), nullptr)
        << "clones lose their audio source";

    engine.RunFrames(40); // both effects end
    EXPECT_EQ(Playing(FxType::GreenPuff), 0u);
    manager->ShowFx(FxType::GreenPuff, engine::Vector3{3.0f, 0.0f, 0.0f});
    pool = manager->Pool(FxType::GreenPuff);
    ASSERT_EQ(pool.size(), 2u) << "an idle instance is reused";
    EXPECT_TRUE(pool[0]->IsWorking());
    EXPECT_FLOAT_EQ(pool[0]->transform().position().x, 3.0f);
}

// Instances made ahead wait switched off without having played; a show takes the first of them
// and plays it where asked, and the pool grows only past them.
TEST_F(FxManagerTest, PrewarmedInstancesWaitIdleUntilShown) {
    Make();
    engine::LogCapture log; // the kind without particles warns while it is warmed
    manager->Prewarm(2);
    // The number is a target size for each pool, not an amount to add: two calls with 2 leave two
    // instances, not four.
    manager->Prewarm(2); // already there: nothing more is made
    for (FxType kind : {FxType::GreenPuff, FxType::Blood, FxType::SeasonObstacle}) {
        const auto pool = manager->Pool(kind);
        ASSERT_EQ(pool.size(), 2u);
        for (core::PartSysCtrl* controller : pool) {
            EXPECT_FALSE(controller->IsWorking());
            const auto* particles = controller->gameObject().GetComponent<engine::ParticleSystem>();
            ASSERT_NE(particles, nullptr);
            // A play count of zero shows that warming did not start the effect and then stop it.
            EXPECT_EQ(particles->PlayCount(), 0u);
            EXPECT_EQ(controller->gameObject().GetComponent<engine::AudioSource>(), nullptr);
        }
    }
    EXPECT_TRUE(manager->Pool(FxType::Sparkle).empty());
    EXPECT_FALSE(log.Entries().empty());

    manager->ShowFx(FxType::GreenPuff, engine::Vector3{4.0f, 0.0f, 0.0f});
    auto pool = manager->Pool(FxType::GreenPuff);
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_TRUE(pool[0]->IsWorking());
    EXPECT_FLOAT_EQ(pool[0]->transform().position().x, 4.0f);
    EXPECT_GT(pool[0]->gameObject().GetComponent<engine::ParticleSystem>()->PlayCount(), 0u); // played now
    // No frame has passed since the show, so the whole running time is left.
    EXPECT_FLOAT_EQ(pool[0]->TimeLeft(), kEffectSeconds);
    manager->ShowFx(FxType::GreenPuff, {});
    manager->ShowFx(FxType::GreenPuff, {});
    // The first two shows use up the prewarmed pair, and only the third makes a new instance.
    EXPECT_EQ(manager->Pool(FxType::GreenPuff).size(), 3u);
    EXPECT_EQ(Playing(FxType::GreenPuff), 3u);
    engine.RunFrames(40); // every effect ends
    EXPECT_EQ(Playing(FxType::GreenPuff), 0u);
}

TEST_F(FxManagerTest, KindsWithoutATemplateAreIgnoredSilently) {
    Make();
    // Building before the capture starts means that only the two requests could put anything in
    // the log.
    manager->Init();
    engine::LogCapture log;
    manager->ShowFx(FxType::None, {});
    manager->ShowFx(FxType::MetaUpgrade, {});
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FxManagerTest, ATemplateWithoutParticlesWarnsOnEveryRequestAndLeavesNothing) {
    Make();
    manager->Init();
    engine::LogCapture log;
    manager->ShowFx(FxType::Sparkle, {});
    manager->ShowFx(FxType::Sparkle, {});
    engine.Step(1.0 / 60.0);
    // The failure is not remembered: each request tries the template again and warns again.
    EXPECT_EQ(log.Count(engine::LogKind::Warning), 2u);
    EXPECT_TRUE(manager->Pool(FxType::Sparkle).empty());
    // After a frame no rejected clone is left under the manager.
    EXPECT_EQ(manager->transform().childCount(), 0u);
}

TEST_F(FxManagerTest, ThrottledRequestsOfAFrameShowAFewAtItsEnd) {
    Make({0.5f, 3});
    for (int i = 0; i < 10; ++i)
        manager->ShowFx(FxType::Blood, engine::Vector3{static_cast<float>(i), 0.0f, 0.0f});
    // The queue takes every request of the frame; the limit of 3 applies only at the flush.
    EXPECT_EQ(manager->PendingCount(), 10u);
    EXPECT_TRUE(manager->Pool(FxType::Blood).empty()) << "nothing before the end of the frame";
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(Playing(FxType::Blood), 3u);
    // The seven requests that were not shown are dropped, not carried over to the next frame.
    EXPECT_EQ(manager->PendingCount(), 0u);
}

TEST_F(FxManagerTest, TheSharedTimerRefusesEveryThrottledKindForTheDelay) {
    Make({0.5f, 3});
    manager->ShowFx(FxType::Blood, {});
    // Frames of 0.125 s add up exactly in binary, so four of them reach 0.5 without rounding and
    // the edge can be tested. The flush comes at the end of the frame, so this frame takes nothing
    // off the timer.
    engine.Step(0.125); // flush at the frame's end: the timer is 0.5
    manager->ShowFx(FxType::SeasonObstacle, {});
    manager->ShowFx(FxType::Blood, {});
    // A refused request is discarded at once, not queued for later. Blood alone was shown, yet
    // SeasonObstacle is refused too, because one timer serves both.
    EXPECT_EQ(manager->PendingCount(), 0u);
    // Three frames leave 0.125 s on the timer, which is still enough to refuse.
    engine.RunFrames(3, 0.125);
    manager->ShowFx(FxType::SeasonObstacle, {});
    EXPECT_EQ(manager->PendingCount(), 0u) << "0.375 s after the flush";
    engine.Step(0.125); // 0.5 s of frame time
    manager->ShowFx(FxType::SeasonObstacle, {});
    // The fourth frame brings the timer to zero, and requests are queued again.
    EXPECT_EQ(manager->PendingCount(), 1u);
    engine.Step(0.125);
    EXPECT_EQ(Playing(FxType::SeasonObstacle), 1u);
}

TEST_F(FxManagerTest, AFlushCutShortByDeactivationDoesNotBlockLaterRequests) {
    Make({0.5f, 3});
    manager->ShowFx(FxType::Blood, {});
    manager->gameObject().SetActive(false); // the flush routine ends with the object
    engine.Step(0.1);
    manager->gameObject().SetActive(true);
    // The request that was waiting is lost with the flush, not shown later.
    EXPECT_EQ(manager->PendingCount(), 0u);
    manager->ShowFx(FxType::Blood, {});
    engine.Step(0.1);
    // Exactly one effect plays, the new one. If the manager still counted on the lost flush, this
    // request would wait forever.
    EXPECT_EQ(Playing(FxType::Blood), 1u);
    EXPECT_EQ(manager->PendingCount(), 0u);
}

TEST_F(FxManagerTest, NoShowsPerFlushStillArmsTheTimer) {
    Make({0.5f, 0});
    manager->ShowFx(FxType::Blood, {});
    engine.Step(0.1);
    EXPECT_TRUE(manager->Pool(FxType::Blood).empty());
    // The delay follows from the flush having run, not from anything having been shown; 0.1 s
    // after the request the timer is still counting.
    EXPECT_GT(manager->ThrottleTimer(), 0.0f);
}

TEST_F(FxManagerTest, WithoutADatabaseEveryRequestIsIgnored) {
    // Make is not used here, so no database is registered.
    manager = &engine.CreateObject("Fx").AddComponent<FxManager>();
    engine::LogCapture log;
    manager->ShowFx(FxType::GreenPuff, {});
    // The manager counts as built even though the load failed, which keeps the next request from
    // trying again and logging a second error.
    EXPECT_TRUE(manager->IsBuilt());
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
    manager->ShowFx(FxType::GreenPuff, {});
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u) << "built once";
}

} // namespace
