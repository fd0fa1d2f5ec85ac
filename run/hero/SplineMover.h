#pragma once
// SplineMover: carries the runner group along one spline at a time. It owns its two states and
// gives its own object one SplineFollower per spline, removed at the spline's end; each time it
// starts awaiting a spline it dispatches Process_End_Finish (no data) on itself, and the owner
// answers inside that dispatch with SetSplineMove. A follower whose spline ended is kept until the
// end-of-frame step to awaiting is over: the next spline's follower, answered inside that step,
// is that one made as new; unanswered, it is removed then. Lives on the group's root; main thread.

#include <memory>
#include <vector>

#include "core/observer/EComponent.h"
#include "core/state/ABaseState.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"

namespace run {

class SplineMover;
class SplineMoverState;

class ISplineMoverState : public Selvane::IBaseState {
public:
    // The follower of the spline being followed, or nullptr.
    virtual engine::SplineFollower* Follower() const = 0;
    virtual void SetSplineMove(engine::Spline* spline, bool keepRotation) = 0;
    virtual void ChangeFollowSpeed(float speed) = 0;
    virtual void SetStartPosition(float distance) = 0;
};

class SplineMover final : public engine::ComponentOf<SplineMover, Selvane::EComponent>,
                          public Selvane::StateHolder<ISplineMoverState> {
public:
    SplineMover();
    SplineMover(const SplineMover& other);
    ~SplineMover() override;

    // Builds the await and follow states and enters await, which reports at once. A second call
    // drops the previous states (and the follower they still held).
    void Init();
    // Only the await state acts on it: it starts following the spline at speed 0.
    void SetSplineMove(engine::Spline* spline, bool keepRotation);
    // Only while following with a follower.
    void ChangeFollowSpeed(float speed);
    // World distance from the spline's start; only while following with a follower.
    void SetStartPositionOnSpline(float distance);
    engine::SplineFollower* CurrentFollower() const;

    // The follower of an ended spline, kept for the next one (see above); the follow state's.
    void KeepSpareFollower(engine::SplineFollower& follower);
    engine::SplineFollower* TakeSpareFollower();
    void DropSpareFollower();

    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    std::vector<std::unique_ptr<SplineMoverState>> m_states;
    engine::Handle<engine::SplineFollower> m_spareFollower;
};

} // namespace run
