/*
 * Runs a small state machine that measures the distance from its owner to a target and raises
 * events. The component forwards SetTarget and Update to the current state: idle accepts a target,
 * watch measures it each frame, and alarm reports and returns to idle. Awake has to run first,
 * since both forwards do nothing while there is no current state.
 */
#include "core/alarm/DistanceAlarmerObj.h"

#include <glm/geometric.hpp>

#include "core/events/StreamEventType.h"

namespace HyperUtils::DistanceAlarmer {

using Selvane::StreamEventType;

void DistanceAlarmerIdleState::SetTarget(engine::Transform* target, float distance) {
    GotoState<DistanceAlarmerWatchState>(
        Selvane::Pack::Of(engine::Handle<engine::Transform>(target), distance));
}

void DistanceAlarmerWatchState::Enabled(const Selvane::Pack& data) {
    // Positions and types must match what the idle state packs: the target handle at 0 and the
    // float distance at 1.
    m_target = data.At<engine::Handle<engine::Transform>>(0);
    m_alarmDistance = data.At<float>(1);
}

void DistanceAlarmerWatchState::OnFrame() {
    engine::Transform* target = m_target.Get();
    if (!target) {
        GotoState<DistanceAlarmerIdleState>();
        return;
    }
    DistanceAlarmerObj& owner = StateOwner();
    const float d = glm::distance(owner.transform().position(), target->position());
    // With an alarm distance of 1.0, a target at 1.2 raises only this event, while one at 0.9
    // raises it and then enters the alarm state in the same frame.
    if (d <= kNearDistance)
        owner.DispatchEvent(Selvane::ERespond(StreamEventType::Process_End_Start, engine::Boxed{}));
    if (d <= m_alarmDistance)
        GotoState<DistanceAlarmerAlarmState>();
}

void DistanceAlarmerAlarmState::Enabled() {
    StateOwner().DispatchEvent(Selvane::ERespond(StreamEventType::Process_End_Finish, engine::Boxed{}));
    GotoState<DistanceAlarmerIdleState>();
}

void DistanceAlarmerObj::Awake() {
    m_idle = std::make_unique<DistanceAlarmerIdleState>(*this);
    m_watch = std::make_unique<DistanceAlarmerWatchState>(*this);
    m_alarm = std::make_unique<DistanceAlarmerAlarmState>(*this);
    m_idle->SetAvailableStates({m_watch.get()});
    m_watch->SetAvailableStates({m_alarm.get(), m_idle.get()});
    m_alarm->SetAvailableStates({m_idle.get()});
    SetCurrentState(m_idle.get());
    m_idle->Enable();
}

void DistanceAlarmerObj::SetTarget(engine::Transform* target, float distance) {
    if (CurrentState())
        CurrentState()->SetTarget(target, distance);
}

void DistanceAlarmerObj::Update() {
    if (CurrentState())
        CurrentState()->OnFrame();
}

} // namespace HyperUtils::DistanceAlarmer
