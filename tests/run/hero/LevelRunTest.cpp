#include <gtest/gtest.h>

#include "catalog/DatabaseProvider.h"
#include "catalog/EndGameType.h"
#include "content/Content.h"
#include "content/hero/HeroPaths.h"
#include "content/run/RunPaths.h"
#include "data/economy/FinanceManager.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/input/InputSystem.h"
#include "flow/RunDataResponder.h"
#include "run/fight/Kombat.h"
#include "run/fight/KombatStates.h"
#include "run/hero/RunnerHero.h"
#include "run/hero/RunnerStates.h"
#include "run/hero/SplineMover.h"
#include "run/leader/LeaderHero.h"
#include "run/level/LevelManagerObject.h"

namespace {

// The sample level with its fight, the hero content and the flow's answers, steered by swipes.
struct LevelRun {
    engine::Engine engine;
    run::RunnerHero* hero = nullptr;
    run::LevelManagerObject* level = nullptr;
    run::Kombat* fight = nullptr;
    flow::RunDataResponder responder;
    float runTime = 0.0f;
    int wins = 0;
    int losses = 0;

    LevelRun() {
        content::RegisterAll(engine);
        auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
        store.Data = std::make_unique<DudirIvazidazi::PlayerData::UserData>();
        store.Data->ResetSections();
        DudirIvazidazi::Managers::FinanceManager::Instance().Init();
        auto& provider = run::DatabaseProvider::Instance();
        provider.LoadTemplate(content::heropaths::kCameraRig, true);
        level = provider.LoadTemplate(content::runpaths::kLevelFull, true)
                    ->GetComponent<run::LevelManagerObject>();
        level->InstallEndGamePlatform(run::EndGameType::CatFight, {}, {});
        fight = dynamic_cast<run::Kombat*>(level->EndGameObj());
        hero = provider.LoadTemplate(content::heropaths::kRunnerGroup, true)->GetComponent<run::RunnerHero>();
        responder.SetWinHandler([this](run::ConfettiType, const engine::Boxed&) { ++wins; });
        responder.SetLoseHandler([this] { ++losses; });
        responder.Attach(*hero, *level);
        engine.Step(1.0 / 60.0);
        level->StartRoutine(hero->Init(8.0f, 1.0f));
        engine.Step(1.0 / 60.0);
        level->DistributeLevelGoldValue(120);
        level->OnLevelStartRun({engine::Boxed(std::int64_t{120})});
        hero->StartRun(Selvane::Ref<float>([this] { return runTime; }, [this](float v) { runTime = v; }));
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
    EXPECT_GT(run.runTime, 5.0f);

    ASSERT_TRUE(run.engine.RunUntil([&] { return run.wins + run.losses > 0; }, 60 * 60, 1.0 / 60.0));
    run.engine.RunFrames(120, 1.0 / 60.0);
    EXPECT_EQ(run.wins + run.losses, 1);
    EXPECT_NE(dynamic_cast<run::RunnerWinState*>(run.hero->CurrentState()), nullptr);
}

} // namespace
