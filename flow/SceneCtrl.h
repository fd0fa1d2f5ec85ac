#pragma once
// SceneCtrl: the game scene's module. On the scene start it takes the level number, clears the
// run's temporaries, listens to the UI controller and starts the flow (start screen, gameplay,
// win, lose; FlowStates.h) once the leaderboard size is known. It routes the UI's requests to the
// current flow state, grants the reward of a won level (a multiplier above 1 first waits for a
// rewarded advert when adverts are on) and finishes the scene with Win, Lose or a season switch;
// the settings panel's turn-off-season button is one of the switches it answers.
// What it starts ends when it is disabled or destroyed. Owned by its object; main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "flow/ASceneModule.h"
#include "flow/FlowStates.h"
#include "run/hero/RunTypes.h"

namespace run {
class RunnerHero;
}
namespace ui {
class UICtrl;
}
namespace ui::account {
class ConfidencePolicyCtrl;
}

namespace flow {

struct ConfettiStruct {
    run::ConfettiType Type = run::ConfettiType::Default;
    engine::Handle<engine::GameObject> GO;
};

class SceneCtrl final : public engine::ComponentOf<SceneCtrl, ASceneModule>,
                        public Selvane::StateHolder<IFlowState> {
public:
    static constexpr const char* kRewardedPlacement = "level_reward_multiplier";

    SceneCtrl() = default;
    SceneCtrl(const SceneCtrl& other);
    ~SceneCtrl() override;

    // Set in content.
    engine::Handle<run::RunnerHero> _runnerHero;
    engine::Handle<ui::UICtrl> _ui_ctrl;
    // The older settings panel, when the scene has one: its turn-off-season action switches the
    // season off as the start screen's mode switch does.
    engine::Handle<ui::account::ConfidencePolicyCtrl> _settingsPanel;
    std::vector<ConfettiStruct> _gameWin_confetty;

    // The leaderboard's configured size; the flow waits while it reads 0. Without a source the
    // flow starts at once.
    static void SetLeaderboardSizeSource(std::function<std::int32_t()> source);

    // Multiplier > 1: with adverts on, a rewarded advert first; its reward multiplies the level
    // money (half to even), credits it and answers (true, credited, false); a closed, failed or
    // unready advert answers (false, level money, false) and moves nothing. With adverts off the
    // multiplied grant is made at once. Otherwise the level money is credited: (true, money, true).
    void ClaimReward(float multiplier, ClaimRewardCallback onEnd) override;
    // [int32 level index, LevelType, ObjectArray game data, RemoteData, ObjectArray end-game data]
    void BeginScene(const Arguments& args) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

    void FinishWithWin(run::ConfettiType type, const engine::ObjectArray& parameters);
    void FinishWithLose() { FinishScene(SceneResult::Lose); }
    void SwitchSeasonOff() { FinishScene(SceneResult::Season_switchOff); }

    void OnUiData(Selvane::Observable* sender, const Selvane::ERespond& response);
    void OnSettingsPanel(Selvane::Observable* sender, const Selvane::ERespond& response);

    std::int32_t LevelIndex() const { return levelIndex; }
    run::LevelType PlayedLevel() const { return m_levelType; }
    FlowStartScreenState* StartScreenState() const { return m_startScreen.get(); }
    FlowGameplayState* GameplayState() const { return m_gameplay.get(); }

private:
    struct ClaimContext;
    void StartFlow(std::int32_t level, run::LevelType type, engine::ObjectArray endGameData,
                   run::RemoteData remote, engine::ObjectArray gameData);
    void Grant(ClaimContext& context, bool multiplied);
    void DropClaims();
    void StopUiListening();

    std::int32_t levelIndex = 0;
    run::LevelType m_levelType = run::LevelType::Unknown;
    std::unique_ptr<FlowStartScreenState> m_startScreen;
    std::unique_ptr<FlowGameplayState> m_gameplay;
    std::unique_ptr<FlowLoseState> m_lose;
    std::unique_ptr<FlowWinState> m_win;
    std::vector<std::shared_ptr<ClaimContext>> m_claims;
    bool m_listeningToUi = false;
    bool m_listeningToPanel = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace flow
