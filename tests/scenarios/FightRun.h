#pragma once
// FightRun: one level of the sample content played headless from its first spline through the
// end-of-track fight: the content's level and CatFight platform (built with the given remote
// values), the runner group from the hero content, the flow's run-data answers, the win phase
// with the fight's win screen and the scene control that credits the reward. A test drives it
// frame by frame; the run's end event is kept. Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include "catalog/DatabaseProvider.h"
#include "catalog/EndGameType.h"
#include "content/Content.h"
#include "content/fight/FightContent.h"
#include "content/hero/HeroPaths.h"
#include "content/run/RunPaths.h"
#include "core/observer/Pack.h"
#include "data/economy/FinanceManager.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "flow/PhaserWinState.h"
#include "flow/RunDataResponder.h"
#include "flow/SceneCtrl.h"
#include "net/RemoteSettingKeys.h"
#include "run/fight/Kombat.h"
#include "run/fight/WinScreen.h"
#include "run/hero/RunnerHero.h"
#include "run/level/LevelManagerObject.h"

namespace scenarios {

class FightRun {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr std::int64_t kLevelGold = 120;

    using Prepare = std::function<void(DudirIvazidazi::PlayerData::UserData&)>;

    // levelPath: a level template of the run content; wallPowerReduce: the remote percentage.
    FightRun(const char* levelPath, float wallPowerReduce, const Prepare& prepare = {}) {
        engine.SetDebugBuild(false);
        content::RegisterAll(engine);
        auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
        store.Data = std::make_unique<DudirIvazidazi::PlayerData::UserData>();
        store.Data->ResetSections();
        if (prepare)
            prepare(*store.Data);
        DudirIvazidazi::Managers::FinanceManager::Instance().Init();

        auto& provider = run::DatabaseProvider::Instance();
        provider.LoadTemplate(content::heropaths::kCameraRig, true);
        sceneCtrl = &engine.CreateObject("SceneCtrl").AddComponent<flow::SceneCtrl>();
        auto* screenTemplate =
            engine.System<engine::Resources>().Load<engine::GameObject>(content::fightpaths::kWinScreen);
        winScreen = engine.Instantiate(*screenTemplate).GetComponent<run::WinScreen>();
        winPhase = std::make_unique<flow::PhaserWinState>(*winScreen);
        winPhase->SetFinishedHandler([this] { winPhaseFinished = true; });

        engine::GameObject* levelObject = provider.LoadTemplate(levelPath, true);
        level = levelObject->GetComponent<run::LevelManagerObject>();
        run::RemoteData remote;
        remote[net::RemoteSettingKeys::Key(net::RemoteIntSetting::BossMinLife)] = std::int32_t{4};
        remote[net::RemoteSettingKeys::Key(net::RemoteIntSetting::BossMaxLife)] = std::int32_t{7};
        remote[net::RemoteSettingKeys::Key(net::RemoteFloatSetting::WallPowerReduce)] = wallPowerReduce;
        level->InstallEndGamePlatform(run::EndGameType::CatFight, {}, remote);

        engine::GameObject* group = provider.LoadTemplate(content::heropaths::kRunnerGroup, true);
        hero = group->GetComponent<run::RunnerHero>();
        responder.SetWinHandler([this](run::ConfettiType, const engine::Boxed& results) {
            const auto* pack = engine::TryAs<Selvane::Pack>(results);
            won = pack ? *pack : Selvane::Pack();
            winPhase->Enter(*sceneCtrl, *won);
        });
        responder.SetLoseHandler([this] { lost = true; });
        responder.Attach(*hero, *level);
        engine.Step(kFrame); // the track objects start and register; the platform is built
        level->StartRoutine(hero->Init(8.0f, 1.0f));
        engine.Step(kFrame);
        level->DistributeLevelGoldValue(kLevelGold);
        level->OnLevelStartRun({engine::Boxed(kLevelGold)});
        hero->StartRun(Selvane::Ref<float>([this] { return runTime; }, [this](float v) { runTime = v; }));
    }

    run::Kombat* Platform() const { return dynamic_cast<run::Kombat*>(level->EndGameObj()); }
    bool Ended() const { return won.has_value() || lost; }
    // Steps until the run's end event (or the frame budget runs out); `each` runs before every frame.
    bool RunToEnd(std::uint32_t maxFrames = 60 * 120, const std::function<void()>& each = {}) {
        for (std::uint32_t i = 0; i < maxFrames && !Ended(); ++i) {
            if (each)
                each();
            engine.Step(kFrame);
        }
        return Ended();
    }

    engine::Engine engine;
    flow::SceneCtrl* sceneCtrl = nullptr;
    run::WinScreen* winScreen = nullptr;
    std::unique_ptr<flow::PhaserWinState> winPhase;
    run::LevelManagerObject* level = nullptr;
    run::RunnerHero* hero = nullptr;
    flow::RunDataResponder responder;
    float runTime = 0.0f;
    std::optional<Selvane::Pack> won;
    bool lost = false;
    bool winPhaseFinished = false;
};

} // namespace scenarios
