#pragma once
// SimpleTimer: the engine's single cooldown clock that paces interstitial adverts (a
// SingletonComponent kept across scene loads). Launch runs it for Timer seconds,
// LaunchAfterRewar for DelayTimeAfterReward seconds; while it runs IsLaunched is true and further
// launches are ignored. Counts down in scaled time. Also stores the ads facade's pacing numbers.
// Main thread only.

#include <cstdint>
#include <memory>

#include "core/singletons/SingletonComponent.h"
#include "core/state/ABaseState.h"

namespace HyperUtils::Timers {

class SimpleTimer;

class ISimpleTimerState : public Selvane::IBaseState {
public:
    virtual bool IsLaunched() const = 0;
    virtual void Launch(float duration) = 0;
    virtual void OnFrame() = 0;
};

class SimpleTimerState : public Selvane::ABaseState<SimpleTimer, SimpleTimerState, ISimpleTimerState> {
public:
    using ABaseState::ABaseState;
    bool IsLaunched() const override { return false; }
    void Launch(float) override {}
    void OnFrame() override {}
    void Enabled() override {}
    void Enabled(const Selvane::Pack&) override {}
    void Disabled() override {}
};

class SimpleTimerIdleState final : public SimpleTimerState {
public:
    using SimpleTimerState::SimpleTimerState;
    void Launch(float duration) override;
};

class SimpleTimerRunState final : public SimpleTimerState {
public:
    using SimpleTimerState::SimpleTimerState;
    bool IsLaunched() const override { return true; }
    void Enabled(const Selvane::Pack& data) override { m_remaining = data.At<float>(0); }
    void OnFrame() override;

private:
    float m_remaining = 0.0f;
};

class SimpleTimer final : public engine::ComponentOf<SimpleTimer, Selvane::SingletonComponent<SimpleTimer>>,
                          public Selvane::StateHolder<ISimpleTimerState> {
public:
    SimpleTimer() = default;
    SimpleTimer(const SimpleTimer& other);

    float Timer = 40.0f;
    std::int32_t DensityLevels = 2;
    float DelayTimeAfterReward = 40.0f;
    std::int32_t NextAvailableLevel = 0;

    void Launch();
    void LaunchAfterRewar();
    bool IsLaunched() const;

    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<SimpleTimerIdleState> m_idle;
    std::unique_ptr<SimpleTimerRunState> m_run;
};

} // namespace HyperUtils::Timers
