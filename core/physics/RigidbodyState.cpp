/*
 * Copies a rigid body's motion, mass, pose and solver settings into plain fields and writes them
 * back, one assignment per field. No link to the body is kept, so one snapshot can be applied
 * repeatedly or to another body. A field added to the struct needs a line in both methods, or it
 * is lost on the way.
 */
#include "core/physics/RigidbodyState.h"

namespace core {

void RigidbodyState::CaptureFrom(const engine::Rigidbody& body) {
    velocity = body.velocity();
    angularVelocity = body.angularVelocity;
    drag = body.drag;
    angularDrag = body.angularDrag;
    mass = body.mass();
    useGravity = body.useGravity();
    isKinematic = body.isKinematic();
    freezeRotation = body.freezeRotation;
    centerOfMass = body.centerOfMass;
    worldCenterOfMass = body.worldCenterOfMass();
    detectCollisions = body.detectCollisions;
    position = body.position();
    rotation = body.rotation();
    interpolation = body.interpolation;
    solverIterationCount = body.solverIterations;
    // The body's sleepThreshold is held as sleepVelocity; ApplyTo pairs the same two names.
    sleepVelocity = body.sleepThreshold;
    maxAngularVelocity = body.maxAngularVelocity;
    constraints = body.constraints();
}

// A snapshot that was never captured writes the struct's defaults: mass 1, gravity on, position at
// the origin.
void RigidbodyState::ApplyTo(engine::Rigidbody& body) const {
    body.SetVelocity(velocity);
    body.angularVelocity = angularVelocity;
    body.drag = drag;
    body.angularDrag = angularDrag;
    body.SetMass(mass);
    body.SetUseGravity(useGravity);
    body.SetIsKinematic(isKinematic);
    body.freezeRotation = freezeRotation;
    body.centerOfMass = centerOfMass;
    body.detectCollisions = detectCollisions;
    body.SetPosition(position);
    body.SetRotation(rotation);
    body.interpolation = interpolation;
    body.solverIterations = solverIterationCount;
    body.sleepThreshold = sleepVelocity;
    body.maxAngularVelocity = maxAngularVelocity;
    body.SetConstraints(constraints);
}

} // namespace core
