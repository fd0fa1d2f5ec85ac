#pragma once
// FightRun: one level of the sample content played headless from its first spline through the
// end-of-track fight: the playable world (its level and CatFight platform built with the given
// remote values), the win phase with the fight's win screen and the scene control that credits
// the reward. A test drives it
// frame by frame; the run's end event is kept. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "content/fight/FightContent.h"
#include "core/observer/Pack.h"
#include "data/user/UserData.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "flow/PhaserPhases.h"
#include "flow/PhaserWinState.h"
#include "flow/SceneCtrl.h"
#include "net/RemoteSettingKeys.h"
#include "run/fight/Kombat.h"
#include "run/fight/WinScreen.h"
#include "run/hero/RunnerHero.h"
#include "run/level/LevelManagerObject.h"
#include "startup/PlayableWorld.h"

namespace scenarios {

class FightRun {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr std::int64_t kLevelGold = 120;

    using Prepare = std::function<void(DudirIvazidazi::PlayerData::UserData&)>;

    using Tune = std::function<void(engine::Engine&, startup::PlayableWorld::Options&)>;

    // levelPath: a level template of the run content; wallPowerReduce: the remote percentage;
    // tune: changes to the world's options (run speed, sensitivity) or the engine's screen, made
    // before anything is built.
    FightRun(const char* levelPath, float wallPowerReduce, const Prepare& prepare = {}, const Tune& tune = {}) {
        engine.SetDebugBuild(false);
        startup::PlayableWorld::Options options;
        options.levelPath = levelPath;
        options.levelGold = kLevelGold;
        options.preparePlayer = prepare;
        options.remote[net::RemoteSettingKeys::Key(net::RemoteIntSetting::BossMinLife)] = std::int32_t{4};
        options.remote[net::RemoteSettingKeys::Key(net::RemoteIntSetting::BossMaxLife)] = std::int32_t{7};
        options.remote[net::RemoteSettingKeys::Key(net::RemoteFloatSetting::WallPowerReduce)] =
            wallPowerReduce;
        options.beforeLevel = [this] {
            sceneCtrl = &engine.CreateObject("SceneCtrl").AddComponent<flow::SceneCtrl>();
            auto* screenTemplate =
                engine.System<engine::Resources>().Load<engine::GameObject>(content::fightpaths::kWinScreen);
            winScreen = engine.Instantiate(*screenTemplate).GetComponent<run::WinScreen>();
            winPhase = std::make_unique<flow::PhaserWinState>(winOwner, winScreen);
            playPhase = std::make_unique<flow::PhaserPlayState>(winOwner, nullptr);
            winPhase->SetAvailableStates({playPhase.get()});
            winOwner.onContinue = [this] { winPhaseFinished = true; };
        };
        if (tune)
            tune(engine, options);
        world.emplace(engine, std::move(options));
        level = &world->Level();
        hero = world->Hero();
        world->Responder().SetWinHandler([this](run::ConfettiType, const engine::Boxed& results) {
            const auto* pack = engine::TryAs<Selvane::Pack>(results);
            won = pack ? *pack : Selvane::Pack();
            winOwner.SetCurrentState(winPhase.get());
            winPhase->Enable(Selvane::Pack::Of(engine::Handle<flow::ASceneModule>(sceneCtrl), *won));
        });
        world->Responder().SetLoseHandler([this] { lost = true; });
        world->StartRun();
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
    // The win phase's owner: the screen's end continues the sequence, here only noted.
    struct WinOwner final : flow::PhaserOwner {
        std::function<void()> onContinue;
        void ContinueAfterResult(bool) override {
            if (onContinue)
                onContinue();
        }
        void RunCurrentStep() override {}
    };
    WinOwner winOwner;
    std::unique_ptr<flow::PhaserWinState> winPhase;
    std::unique_ptr<flow::PhaserPlayState> playPhase;
    std::optional<startup::PlayableWorld> world;
    run::LevelManagerObject* level = nullptr;
    run::RunnerHero* hero = nullptr;
    std::optional<Selvane::Pack> won;
    bool lost = false;
    bool winPhaseFinished = false;
};

} // namespace scenarios
