#include "run/hero/SplineMover.h"

#include "core/events/StreamEventType.h"
#include "core/utils/GameUtils.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "run/hero/SplineMoverStates.h"

namespace run {

using Selvane::StreamEventType;

SplineMover::SplineMover() = default;

SplineMover::SplineMover(const SplineMover& other) : ComponentOf(other) {}

SplineMover::~SplineMover() = default;

void SplineMover::Init() {
    DropSpareFollower();
    for (auto& state : m_states)
        if (auto* follow = dynamic_cast<SplineFollowState*>(state.get()))
            follow->DropFollower();
    SetCurrentState(nullptr);
    SetPreviousState(nullptr);
    auto await = std::make_unique<SplineAwaitState>(*this);
    auto follow = std::make_unique<SplineFollowState>(*this);
    await->SetAvailableStates({follow.get()});
    follow->SetAvailableStates({await.get()});
    SplineAwaitState* first = await.get();
    m_states.clear();
    m_states.push_back(std::move(await));
    m_states.push_back(std::move(follow));
    SetCurrentState(first);
    first->Enable();
}

void SplineMover::SetSplineMove(engine::Spline* spline, bool keepRotation) {
    if (CurrentState())
        CurrentState()->SetSplineMove(spline, keepRotation);
}

void SplineMover::ChangeFollowSpeed(float speed) {
    if (CurrentState())
        CurrentState()->ChangeFollowSpeed(speed);
}

void SplineMover::SetStartPositionOnSpline(float distance) {
    if (CurrentState())
        CurrentState()->SetStartPosition(distance);
}

engine::SplineFollower* SplineMover::CurrentFollower() const {
    return CurrentState() ? CurrentState()->Follower() : nullptr;
}

void SplineMover::KeepSpareFollower(engine::SplineFollower& follower) {
    DropSpareFollower();
    follower.SetFollowing(false); // it stays where its spline ended
    m_spareFollower = engine::Handle<engine::SplineFollower>(follower);
}

engine::SplineFollower* SplineMover::TakeSpareFollower() {
    engine::SplineFollower* spare = m_spareFollower.Get();
    m_spareFollower.Reset();
    return spare;
}

void SplineMover::DropSpareFollower() {
    if (engine::SplineFollower* spare = TakeSpareFollower())
        engine().Destroy(*spare);
}

void SplineMover::OnDisable() {
    DropSpareFollower();
}

void SplineMover::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(m_spareFollower);
}

// --- Await -----------------------------------------------------------------------------------

void SplineAwaitState::Enabled() {
    StateOwner().DispatchEvent(Selvane::ERespond(StreamEventType::Process_End_Finish, engine::Boxed{}));
}

void SplineAwaitState::SetSplineMove(engine::Spline* spline, bool keepRotation) {
    // The spline goes as a plain pointer (boxed in place, no memory of its own): the follow state
    // takes it into a handle within this call.
    GotoState<SplineFollowState>(Selvane::Pack::Of(spline, keepRotation));
}

// --- Follow ----------------------------------------------------------------------------------

SplineFollowState::~SplineFollowState() {
    if (auto* follower = m_follower.Get())
        follower->RemoveEndReachedListener(
            engine::SplineFollower::EndReachedListener::Bind(this, &SplineFollowState::OnEndReached));
}

void SplineFollowState::Enabled(const Selvane::Pack& data) {
    Work().ReserveRoutines(1); // the step to awaiting, started when the spline ends
    engine::Spline* spline = data.At<engine::Spline*>(0);
    const bool keepRotation = data.At<bool>(1);
    engine::SplineFollower* spare = StateOwner().TakeSpareFollower();
    if (spare) {
        // Made as new: a new follower's settings, no listeners (removed when its spline ended).
        spare->SetClipFrom(0.0);
        spare->SetFollowing(true);
    }
    auto& follower = spare ? *spare : StateOwner().gameObject().AddComponent<engine::SplineFollower>();
    m_follower = engine::Handle<engine::SplineFollower>(follower);
    follower.SetSpline(spline);
    follower.SetApplyRotation(!keepRotation);
    follower.SetFollowSpeed(0.0f);
    follower.SetFollowing(true);
    follower.AddEndReachedListener(
        engine::SplineFollower::EndReachedListener::Bind(this, &SplineFollowState::OnEndReached));
}

void SplineFollowState::ChangeFollowSpeed(float speed) {
    if (auto* follower = m_follower.Get())
        follower->SetFollowSpeed(speed);
}

void SplineFollowState::SetStartPosition(float distance) {
    auto* follower = m_follower.Get();
    if (!follower || !follower->spline())
        return;
    const auto length = static_cast<float>(follower->spline()->Length(0.0, 1.0));
    // The share is taken in single precision, then widened.
    const double clip = distance >= length ? 1.0 : static_cast<double>(distance / length);
    follower->SetClipFrom(clip);
}

void SplineFollowState::DropFollower() {
    if (auto* follower = m_follower.Get()) {
        follower->RemoveEndReachedListener(
            engine::SplineFollower::EndReachedListener::Bind(this, &SplineFollowState::OnEndReached));
        follower->engine().Destroy(*follower);
    }
    m_follower.Reset();
}

void SplineFollowState::OnEndReached(double) {
    SplineMover& mover = StateOwner();
    if (!mover.gameObject().activeInHierarchy()) {
        DropFollower();
        return;
    }
    engine::SplineFollower* follower = m_follower.Get();
    if (follower && mover.enabled()) {
        follower->RemoveEndReachedListener(
            engine::SplineFollower::EndReachedListener::Bind(this, &SplineFollowState::OnEndReached));
        m_follower.Reset();
        mover.KeepSpareFollower(*follower);
    } else {
        DropFollower();
    }
    // The routine runs on the mover, so the mover outlives it; this state may not (a rebuild
    // inside the step to awaiting drops it), so nothing of it is reached after that step.
    SplineMover* owner = &mover;
    Work().Start(mover, core::GameUtils::CallAtEndOfFrame([this, owner] {
        GotoState<SplineAwaitState>();
        owner->DropSpareFollower(); // unless the next spline's follower took it
    }));
}

} // namespace run
