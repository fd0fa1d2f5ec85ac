#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "run/fight/Kombat.h"
#include "run/fight/KombatStates.h"
#include "run/hero/RunnerHero.h"
#include "run/hero/RunnerStates.h"
#include "run/hero/SplineMover.h"
#include "run/leader/LeaderHero.h"
#include "run/level/LevelManagerObject.h"
#include "startup/PlayableWorld.h"

namespace {

// The sample level with its fight, the hero content and the flow's answers, steered by swipes.
struct LevelRun {
    engine::Engine engine;
    startup::PlayableWorld world{engine, {}};
    run::RunnerHero* hero = world.Hero();
    run::LevelManagerObject* level = &world.Level();
    run::Kombat* fight = dynamic_cast<run::Kombat*>(level->EndGameObj());
    int wins = 0;
    int losses = 0;

    LevelRun() {
        world.Responder().SetWinHandler([this](run::ConfettiType, const engine::Boxed&) { ++wins; });
        world.Responder().SetLoseHandler([this] { ++losses; });
        world.StartRun();
    }
};

TEST(LevelRun, TheTrackEndsInTheFightsWallsStageAndTheRunEndsOnce) {
    LevelRun run;
    ASSERT_NE(run.fight, nullptr);
    auto& input = run.engine.System<engine::InputSystem>();
    std::uint32_t frame = 0;
    const bool reachedFight = run.engine.RunUntil(
        [&] {
            if (frame++ % 20 == 0)
                input.Swipe(0, {540.0f, 400.0f}, {frame % 40 == 1 ? 120.0f : -120.0f, 0.0f}, 4);
            return dynamic_cast<run::RunnerCatFightState*>(run.hero->CurrentState()) != nullptr;
        },
        60 * 60, 1.0 / 60.0);
    ASSERT_TRUE(reachedFight);
    // Inside the mover's last report the walls stage took the mover and its own spline; it was
    // not handed that report (which would have sent it on to the boss fight at once).
    EXPECT_NE(dynamic_cast<run::KombatWallsState*>(run.fight->CurrentState()), nullptr);
    run::SplineMover* mover = run.hero->splineMover();
    ASSERT_NE(mover->CurrentFollower(), nullptr);
    EXPECT_EQ(mover->CurrentFollower()->spline(), run.fight->RunSpline());
    EXPECT_GT(run.world.RunTime(), 5.0f);

    ASSERT_TRUE(run.engine.RunUntil([&] { return run.wins + run.losses > 0; }, 60 * 60, 1.0 / 60.0));
    run.engine.RunFrames(120, 1.0 / 60.0);
    EXPECT_EQ(run.wins + run.losses, 1);
    EXPECT_NE(dynamic_cast<run::RunnerWinState*>(run.hero->CurrentState()), nullptr);
}

} // namespace
