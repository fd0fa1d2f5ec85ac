#pragma once
// The game scene's flow states, owned by SceneCtrl: the start screen (builds the level and its
// end-game platform, checks the season id, tells the screens), gameplay (prepares the runner
// group, waits for the player's start, spreads the level gold, starts the run and answers the
// group until the run ends), and the win and lose states that finish the scene. Each state stops
// hearing what it subscribed to when it is left; the start screen's progress-reset listener also
// goes when the scene controller is disabled, since an early stop never leaves that state.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "catalog/LevelType.h"
#include "core/observer/Pack.h"
#include "core/state/ABaseState.h"
#include "data/spots/SpotService.h"
#include "engine/core/Boxed.h"
#include "engine/object/Handle.h"
#include "flow/RunDataResponder.h"
#include "run/fight/AEndGame.h"

namespace run {
class LevelManagerObject;
class RunnerHero;
} // namespace run

namespace flow {

class SceneCtrl;

class IFlowState : public Selvane::IBaseState {
public:
    virtual void OnStartRun() = 0;
    virtual void OnUiCommand(const engine::ObjectArray& arguments) = 0;
};

class FlowState : public Selvane::ABaseState<SceneCtrl, FlowState, IFlowState> {
public:
    using ABaseState::ABaseState;
    void OnStartRun() override {}
    void OnUiCommand(const engine::ObjectArray&) override {}
    void Enabled() override { throw Selvane::NotImplementedError("This flow state is entered with arguments"); }
    void Enabled(const Selvane::Pack&) override {
        throw Selvane::NotImplementedError("This flow state is entered without arguments");
    }
};

class FlowStartScreenState final : public FlowState {
public:
    using FlowState::FlowState;
    ~FlowStartScreenState() override { StopResetListener(); }
    using FlowState::Enabled;
    // [int32 levelIndex, LevelType, RunnerHero handle, ObjectArray endGameData, float delay,
    //  RemoteData remoteData, ObjectArray gameData]
    void Enabled(const Selvane::Pack& data) override;
    void Disabled() override { StopResetListener(); }
    void OnResetMyProgress(const Services::Spots::SpotArgs& args);
    void StopResetListener();

private:
    void EnterGameplay();

    std::int32_t m_levelIndex = 0;
    engine::Handle<run::LevelManagerObject> m_level;
    engine::Handle<run::RunnerHero> m_hero;
    run::RemoteData m_remote;
    run::LevelType m_levelType = run::LevelType::Unknown;
    bool m_listening = false;
};

class FlowGameplayState final : public FlowState {
public:
    using FlowState::FlowState;
    using FlowState::Enabled;
    // [LevelManagerObject handle, RunnerHero handle, float runSpeed, float sensitivity,
    //  float statCostIncreaser, float amplLevelGold, LevelType]
    void Enabled(const Selvane::Pack& data) override;
    void Disabled() override { m_responder.Detach(); }
    void OnStartRun() override;
    void OnUiCommand(const engine::ObjectArray& arguments) override;

    // NextStatPrice of the run's rules: the start price raised by the increaser once per point
    // bought beyond the first, held at 1e12, rounded half to even.
    static std::int64_t NextStatPrice(std::int32_t startPrice, float increaser, std::int32_t bought);
    // The level's gold: goldAmplifier x the lower of the two next prices, rounded half to even.
    static std::int64_t LevelGold(float goldAmplifier, std::int64_t pricePower, std::int64_t priceHealth);

    float SharedRunValue() const { return m_sharedRunValue; }
    bool RunStarted() const { return m_started; }
    run::LevelManagerObject* Level() const { return m_level.Get(); }
    run::RunnerHero* Hero() const { return m_hero.Get(); }
    float Sensitivity() const { return m_sensitivity; }

private:
    engine::Handle<run::LevelManagerObject> m_level;
    engine::Handle<run::RunnerHero> m_hero;
    float m_statCostIncreaser = 1.0f;
    float m_goldAmplifier = 1.0f;
    float m_sharedRunValue = 0.0f;
    run::LevelType m_levelType = run::LevelType::Unknown;
    float m_runSpeed = 0.0f;
    float m_sensitivity = 1.0f;
    bool m_started = false;
    RunDataResponder m_responder;
};

class FlowLoseState final : public FlowState {
public:
    using FlowState::FlowState;
    using FlowState::Enabled;
    void Enabled() override;
    void Disabled() override {}
};

class FlowWinState final : public FlowState {
public:
    using FlowState::FlowState;
    // Entering without the win's data does nothing.
    void Enabled() override {}
    // [ConfettiType, ObjectArray parameters]
    void Enabled(const Selvane::Pack& data) override;
    void Disabled() override {}
};

} // namespace flow
