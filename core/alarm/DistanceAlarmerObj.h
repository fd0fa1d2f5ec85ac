#pragma once
// DistanceAlarmerObj: an observable component that, given a target and a distance, measures each
// frame its straight-line distance to the target: Process_End_Start on every frame within 1.35
// units, then Process_End_Finish and back to idle once within the distance. While it watches, new
// targets are ignored; a target destroyed while watched returns it to idle silently. Main thread.

#include <memory>

#include "core/observer/EComponent.h"
#include "core/state/ABaseState.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"

namespace HyperUtils::DistanceAlarmer {

class DistanceAlarmerObj;

class IDistanceAlarmerState : public Selvane::IBaseState {
public:
    virtual void SetTarget(engine::Transform* target, float distance) = 0;
    virtual void OnFrame() = 0;
};

class DistanceAlarmerState
    : public Selvane::ABaseState<DistanceAlarmerObj, DistanceAlarmerState, IDistanceAlarmerState> {
public:
    using ABaseState::ABaseState;
    void SetTarget(engine::Transform*, float) override {}
    void OnFrame() override {}
    void Enabled() override {}
    void Enabled(const Selvane::Pack&) override {}
    void Disabled() override {}
};

class DistanceAlarmerIdleState final : public DistanceAlarmerState {
public:
    using DistanceAlarmerState::DistanceAlarmerState;
    void SetTarget(engine::Transform* target, float distance) override;
};

class DistanceAlarmerWatchState final : public DistanceAlarmerState {
public:
    static constexpr float kNearDistance = 1.35f;
    using DistanceAlarmerState::DistanceAlarmerState;
    void Enabled(const Selvane::Pack& data) override;
    void OnFrame() override;

private:
    engine::Handle<engine::Transform> m_target;
    float m_alarmDistance = 0.0f;
};

class DistanceAlarmerAlarmState final : public DistanceAlarmerState {
public:
    using DistanceAlarmerState::DistanceAlarmerState;
    void Enabled() override;
};

class DistanceAlarmerObj final : public engine::ComponentOf<DistanceAlarmerObj, Selvane::EComponent>,
                                 public Selvane::StateHolder<IDistanceAlarmerState> {
public:
    DistanceAlarmerObj() = default;
    DistanceAlarmerObj(const DistanceAlarmerObj& other) : ComponentOf(other) {}

    void SetTarget(engine::Transform* target, float distance);
    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<DistanceAlarmerIdleState> m_idle;
    std::unique_ptr<DistanceAlarmerWatchState> m_watch;
    std::unique_ptr<DistanceAlarmerAlarmState> m_alarm;
};

} // namespace HyperUtils::DistanceAlarmer
