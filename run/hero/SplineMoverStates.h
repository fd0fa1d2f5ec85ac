#pragma once
// The SplineMover's states: awaiting a spline, and following one with a follower this state
// added to the mover's object. Owned by the mover; the follow state's delayed step to awaiting is
// its own work, so it ends with the state when the mover is rebuilt. Main thread only.

#include "engine/object/Handle.h"
#include "run/hero/SplineMover.h"

namespace run {

class SplineMoverState : public Selvane::ABaseState<SplineMover, SplineMoverState, ISplineMoverState> {
public:
    using ABaseState::ABaseState;

    void Enabled() override {}
    void Enabled(const Selvane::Pack&) override {}
    void Disabled() override {}

    engine::SplineFollower* Follower() const override { return nullptr; }
    void SetSplineMove(engine::Spline*, bool) override {}
    void ChangeFollowSpeed(float) override {}
    void SetStartPosition(float) override {}
};

// Reports Process_End_Finish on entry; a spline moves it on to following.
class SplineAwaitState final : public SplineMoverState {
public:
    using SplineMoverState::Enabled;
    using SplineMoverState::SplineMoverState;
    void Enabled() override;
    void SetSplineMove(engine::Spline* spline, bool keepRotation) override;
};

class SplineFollowState final : public SplineMoverState {
public:
    using SplineMoverState::SplineMoverState;
    ~SplineFollowState() override;

    using SplineMoverState::Enabled;
    // Data: [Spline*, bool keepRotation], read within the call.
    void Enabled(const Selvane::Pack& data) override;
    engine::SplineFollower* Follower() const override { return m_follower.Get(); }
    void ChangeFollowSpeed(float speed) override;
    void SetStartPosition(float distance) override;

    // Removes the follower this state still holds (used when the mover is rebuilt).
    void DropFollower();

private:
    void OnEndReached(double);

    engine::Handle<engine::SplineFollower> m_follower;
};

} // namespace run
