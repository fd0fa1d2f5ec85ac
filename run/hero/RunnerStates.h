#pragma once
// The runner group's run states: before start, gameplay, the end game (cat fight), win and lose.
// Built and owned by RunnerHero::Init for one run; the win and lose states are final. The cat
// fight state listens to the end-of-track platform through a listener tied to the hero's life.
// Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/observer/Observable.h"
#include "engine/object/Handle.h"
#include "run/fight/AEndGame.h"
#include "run/hero/RunnerHero.h"

namespace run {

class RunnerState : public Selvane::ABaseState<RunnerHero, RunnerState, IRunnerState> {
public:
    using ABaseState::ABaseState;

    void Enabled() override {}
    void Enabled(const Selvane::Pack&) override {}
    void Disabled() override {}

    void OnStartRun(const Selvane::Ref<float>&) override {}
    // Goes to the win state with [confetti, Pack [result code, extra...]].
    void Finish(std::int32_t resultCode, ConfettiType confetti, std::vector<engine::Boxed> extra) override;
    void OnLeaderFinished() override {}
    void OnSplineChanged(bool, engine::Spline*) override {}
    void SlowRunSpeed(float, float) override {}
    void OnFrame() override {}
    void OnLateFrame() override {}
    void ApplyCamera() override;
};

class RunnerBeforeStartState final : public RunnerState {
public:
    using RunnerState::Enabled;
    using RunnerState::RunnerState;
    void Enabled() override;
    void ApplyCamera() override;
    void OnStartRun(const Selvane::Ref<float>& runTime) override;
};

class RunnerGameplayState final : public RunnerState {
public:
    using RunnerState::RunnerState;
    void Enabled() override;
    // Data: [Ref<float> run time] (a missing value counts no time).
    void Enabled(const Selvane::Pack& data) override;
    void Disabled() override;
    void OnFrame() override;
    void OnSplineChanged(bool endGame, engine::Spline* spline) override;
    void OnLeaderFinished() override;

private:
    void OnEndGameAnswer(const engine::Boxed& answer);

    std::optional<Selvane::Ref<float>> m_runTime;
};

class RunnerEndGameState : public RunnerState {
public:
    using RunnerState::RunnerState;
    void Enabled() override;
    // Data: [Handle<AEndGame>, further values...].
    void Enabled(const Selvane::Pack& data) override;
    void ApplyCamera() override;
    // The end game runs: the track's own end does nothing.
    void Finish(std::int32_t, ConfettiType, std::vector<engine::Boxed>) override {}
    AEndGame* endGame() const { return m_endGame.Get(); }

protected:
    virtual void Begin(const std::vector<engine::Boxed>& rest) = 0;

    engine::Handle<AEndGame> m_endGame;
};

class RunnerCatFightState final : public RunnerEndGameState {
public:
    using RunnerEndGameState::RunnerEndGameState;
    // A state dropped by a new Init while the end game runs stops listening to it.
    ~RunnerCatFightState() override;
    void Disabled() override;

protected:
    void Begin(const std::vector<engine::Boxed>& rest) override;

private:
    void OnEndGameEvent(const Selvane::ERespond& response);
    void OnMaxStats(const engine::Boxed& answer);

    Selvane::ChangedEventHandler m_handler;
};

class RunnerWinState final : public RunnerState {
public:
    using RunnerState::Enabled;
    using RunnerState::RunnerState;
    // Data: [ConfettiType, Pack result values].
    void Enabled(const Selvane::Pack& data) override;
};

class RunnerLoseState final : public RunnerState {
public:
    using RunnerState::Enabled;
    using RunnerState::RunnerState;
    void Enabled() override;
};

} // namespace run
