#pragma once
// The runner group of the hero content on a level, as a run starts it: the player data the group
// reads, the camera rig, the group itself with the flow's run-data answers, the group's Init
// routine, the level's gold and the run's start. Shared by the level benchmarks. Main thread.

#include <memory>

#include "content/hero/HeroPaths.h"
#include "core/singletons/Ref.h"
#include "data/economy/FinanceManager.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "flow/RunDataResponder.h"
#include "presentation/FxManager.h"
#include "catalog/DatabaseProvider.h"
#include "run/hero/RunnerHero.h"
#include "run/level/LevelManagerObject.h"

namespace bench {

class RunnerGroup {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // Before the level is built: fresh player data, the finance manager, the effect registry (the
    // boot sequence builds it before any run) and the camera rig.
    static void PrepareWorld() {
        auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
        store.Data = std::make_unique<DudirIvazidazi::PlayerData::UserData>();
        store.Data->ResetSections();
        DudirIvazidazi::Managers::FinanceManager::Instance().Init();
        presentation::FxManager::Instance().Init();
        run::DatabaseProvider::Instance().LoadTemplate(content::heropaths::kCameraRig, true);
    }

    // Places the group on the level and starts the run (two frames: the track objects start and
    // register, then the group's Init routine runs).
    void Start(engine::Engine& engine, run::LevelManagerObject& level) {
        engine::GameObject* group =
            run::DatabaseProvider::Instance().LoadTemplate(content::heropaths::kRunnerGroup, true);
        hero = group->GetComponent<run::RunnerHero>();
        responder.SetWinHandler([this](run::ConfettiType, const engine::Boxed&) { ended = true; });
        responder.SetLoseHandler([this] { ended = true; });
        responder.Attach(*hero, level);
        engine.Step(kFrame);
        level.StartRoutine(hero->Init(8.0f, 1.0f));
        engine.Step(kFrame);
        level.DistributeLevelGoldValue(120);
        level.OnLevelStartRun({engine::Boxed(std::int64_t{120})});
        hero->StartRun(Selvane::Ref<float>([this] { return runTime; }, [this](float v) { runTime = v; }));
    }

    // A swipe (alternating sides, four frames long) every `every` frames, as a player steers.
    static void Steer(engine::Engine& engine, std::uint32_t frame, std::uint32_t every) {
        if (frame % every != 0)
            return;
        const float dx = (frame / every) % 2 == 0 ? 160.0f : -160.0f;
        engine.System<engine::InputSystem>().Swipe(0, {540.0f, 400.0f}, {dx, 0.0f}, 4);
    }

    run::RunnerHero* hero = nullptr;
    flow::RunDataResponder responder;
    float runTime = 0.0f;
    bool ended = false;
};

} // namespace bench
