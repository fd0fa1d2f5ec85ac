/*
 * Gives each obstacle kind its motion and wires hit zones to the money cut. StartMotion, called
 * once by the base after the delay, creates the endless tweens. Separately, OnEnable and OnDisable
 * start and stop listening to the zones, whose events reach CutMoney through OnCatcherHit, so hits
 * can cost money before the motion begins.
 */
#include "run/obstacles/Obstacles.h"

#include "engine/object/Transform.h"

namespace run {

namespace {

// Spins the part when it is set.
void SpinIfSet(const engine::Handle<engine::GameObject>& part, const engine::Vector3& euler, float seconds) {
    if (engine::GameObject* object = part.Get())
        ADelayedObstacle::Spin(object->transform(), euler, seconds);
}

engine::Vector3 AxisVector(RotationAxis axis) {
    // Z and values outside the enum both end at the z axis.
    switch (axis) {
    case RotationAxis::X:
        return {1.0f, 0.0f, 0.0f};
    case RotationAxis::Y:
        return {0.0f, 1.0f, 0.0f};
    case RotationAxis::Z:
        break;
    }
    return {0.0f, 0.0f, 1.0f};
}

} // namespace

void AMovingObstacle::OnEnable() {
    for (const auto& zone : _catchers)
        Selvane::SetListening(zone, this, &AMovingObstacle::OnCatcherHit, Selvane::Listening::Start);
}

void AMovingObstacle::OnDisable() {
    // The same zone, receiver and handler as in OnEnable, so that each subscription made there is
    // matched here.
    for (const auto& zone : _catchers)
        Selvane::SetListening(zone, this, &AMovingObstacle::OnCatcherHit, Selvane::Listening::Stop);
}

void AMovingObstacle::VisitHandles(engine::HandleVisitor& visitor) {
    for (auto& zone : _catchers)
        visitor.Visit(zone);
}

void AMovingObstacle::OnCatcherHit(Selvane::Observable*, const Selvane::ERespond& response) {
    CutMoney(response);
}

void AMovingObstacle::StartShuttle(engine::Transform& part, float seconds,
                                   const engine::Vector3& defaultStart, const engine::Vector3& defaultEnd) {
    // Custom positions replace both ends together; the defaults are then ignored.
    if (UseCustomPosition)
        Shuttle(part, LocalStartPosition, LocalEndPosition, seconds);
    else
        Shuttle(part, defaultStart, defaultEnd, seconds);
}

void GraterThorns::StartMotion() {
    // One unit of angle per 0.01 s makes 100 a second; the opposite signs turn the thorns against
    // each other.
    SpinIfSet(_thorn1, {0.0f, 0.0f, -1.0f}, 0.01f);
    SpinIfSet(_thorn2, {0.0f, 0.0f, 1.0f}, 0.01f);
}

void MovingCyl::VisitHandles(engine::HandleVisitor& visitor) {
    // The base visits the catcher handles, which this override would otherwise hide from the
    // visitor.
    AMovingObstacle::VisitHandles(visitor);
    visitor.Visit(_movObj);
    visitor.Visit(_blade);
}

void MovingCyl::StartMotion() {
    SpinIfSet(_blade, {0.0f, 1.0f, 0.0f}, 0.005f);
    engine::GameObject* part = _movObj.Get();
    // _speedMove is a duration, so a larger value means a slower part. At zero or below there is
    // no shuttle, not even with custom positions, but the blade started above keeps spinning.
    if (!part || _speedMove <= 0.0f)
        return;
    // Only x is replaced by default: a part at (0.4, 2, 5) jumps to (-1, 2, 5) and then moves to
    // (1, 2, 5) and back.
    const engine::Vector3 at = part->transform().localPosition();
    StartShuttle(part->transform(), _speedMove, {-1.0f, at.y, at.z}, {1.0f, at.y, at.z});
}

void MovingSaw::VisitHandles(engine::HandleVisitor& visitor) {
    AMovingObstacle::VisitHandles(visitor);
    visitor.Visit(_sawObj);
    visitor.Visit(_sawBlade1);
    visitor.Visit(_sawBlade2);
}

void MovingSaw::StartMotion() {
    SpinIfSet(_sawBlade1, {0.0f, 0.0f, 1.0f}, 0.01f);
    SpinIfSet(_sawBlade2, {0.0f, 0.0f, -1.0f}, 0.01f);
    engine::GameObject* part = _sawObj.Get();
    if (!part || _speedMove <= 0.0f)
        return;
    // Unlike MovingCyl, the default path does not keep the part's own y and z: it runs along x
    // through the local origin.
    StartShuttle(part->transform(), _speedMove, {0.0f, 0.0f, 0.0f}, {3.25f, 0.0f, 0.0f});
}

void Rotators::OnEnable() {
    for (const RotStruct& arm : _data)
        Selvane::SetListening(arm.Catcher, this, &Rotators::OnCatcherHit, Selvane::Listening::Start);
}

void Rotators::OnDisable() {
    for (const RotStruct& arm : _data)
        Selvane::SetListening(arm.Catcher, this, &Rotators::OnCatcherHit, Selvane::Listening::Stop);
}

void Rotators::VisitHandles(engine::HandleVisitor& visitor) {
    for (RotStruct& arm : _data) {
        visitor.Visit(arm.RotObj);
        visitor.Visit(arm.Catcher);
    }
}

void Rotators::OnCatcherHit(Selvane::Observable*, const Selvane::ERespond& response) {
    CutMoney(response);
}

void Rotators::StartMotion() {
    // The direction is the sign of the axis: X with ClockWise false gives (-1, 0, 0) every 0.02 s,
    // or -50 units of angle a second.
    for (const RotStruct& arm : _data)
        SpinIfSet(arm.RotObj, AxisVector(arm.RotAxis) * (arm.ClockWise ? 1.0f : -1.0f), 0.02f);
}

} // namespace run
