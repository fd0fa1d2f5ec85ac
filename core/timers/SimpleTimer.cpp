/*
 * Runs a countdown as two states that lead to each other. Launching from idle passes the duration
 * to the run state, which subtracts each frame's time and returns to idle when none is left. Awake
 * must come first: until it has built the states, launches and updates do nothing.
 */
#include "core/timers/SimpleTimer.h"

#include "engine/loop/Engine.h"

namespace HyperUtils::Timers {

void SimpleTimerIdleState::Launch(float duration) {
    GotoState<SimpleTimerRunState>(Selvane::Pack::Of(duration));
}

void SimpleTimerRunState::OnFrame() {
    m_remaining -= StateOwner().engine().time().deltaTime;
    // A duration of zero or less therefore still counts as launched until the next frame.
    if (m_remaining <= 0.0f)
        GotoState<SimpleTimerIdleState>();
}

// Only the settings are copied. The states refer to their owner, so the copy gets its own in Awake
// and starts without a running countdown.
SimpleTimer::SimpleTimer(const SimpleTimer& other)
    : ComponentOf(other), Timer(other.Timer), DensityLevels(other.DensityLevels),
      DelayTimeAfterReward(other.DelayTimeAfterReward), NextAvailableLevel(other.NextAvailableLevel) {}

void SimpleTimer::Awake() {
    if (!gameObject().parent())
        engine().DontDestroyOnLoad(gameObject());
    m_idle = std::make_unique<SimpleTimerIdleState>(*this);
    m_run = std::make_unique<SimpleTimerRunState>(*this);
    m_idle->SetAvailableStates({m_run.get()});
    m_run->SetAvailableStates({m_idle.get()});
    SetCurrentState(m_idle.get());
    m_idle->Enable();
}

void SimpleTimer::Launch() {
    if (CurrentState())
        CurrentState()->Launch(Timer);
}

void SimpleTimer::LaunchAfterRewar() {
    if (CurrentState())
        CurrentState()->Launch(DelayTimeAfterReward);
}

bool SimpleTimer::IsLaunched() const {
    return CurrentState() && CurrentState()->IsLaunched();
}

void SimpleTimer::Update() {
    if (CurrentState())
        CurrentState()->OnFrame();
}

} // namespace HyperUtils::Timers
