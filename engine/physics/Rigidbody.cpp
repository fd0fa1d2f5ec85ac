/*
 * Changes the state that PhysicsWorld reads when it moves a body; no motion is computed here.
 * Enabling and disabling the component registers and unregisters it with that world. Position and
 * rotation have no copy in the body: they go straight to the object's transform.
 */
#include "engine/physics/Rigidbody.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Pending acceleration, the grounded flag and the registered flag are not copied, so a copy starts
// with their defaults.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOf<Rigidbody>(other), angularVelocity(other.angularVelocity), drag(other.drag),
      angularDrag(other.angularDrag), freezeRotation(other.freezeRotation), centerOfMass(other.centerOfMass),
      detectCollisions(other.detectCollisions), interpolation(other.interpolation),
      solverIterations(other.solverIterations), sleepThreshold(other.sleepThreshold),
      maxAngularVelocity(other.maxAngularVelocity), m_mass(other.m_mass), m_useGravity(other.m_useGravity),
      m_isKinematic(other.m_isKinematic), m_constraints(other.m_constraints), m_velocity(other.m_velocity) {}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused too; AddForce divides by this mass.
    if (!(mass > 0.0f)) {
        Log::Warning("Rigidbody mass must be positive; kept at " + std::to_string(m_mass));
        return;
    }
    m_mass = mass;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    m_isKinematic = kinematic;
    // Drops force still waiting for a step; velocity is kept.
    if (kinematic)
        m_pendingAcceleration = Vector3(0.0f);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (m_isKinematic)
        return;
    switch (mode) {
    case ForceMode::Force:
        // Accumulates until a step: force 10 on mass 2 adds 5.
        m_pendingAcceleration += force / m_mass;
        break;
    case ForceMode::Impulse:
        // The same 10 as an impulse changes velocity by 5 immediately.
        m_velocity += force / m_mass;
        break;
    case ForceMode::VelocityChange:
        m_velocity += force;
        break;
    }
}

Vector3 Rigidbody::position() const {
    return transform().position();
}
void Rigidbody::SetPosition(const Vector3& position) {
    transform().SetPosition(position);
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}
void Rigidbody::SetRotation(const Quaternion& rotation) {
    transform().SetRotation(rotation);
}
Vector3 Rigidbody::worldCenterOfMass() const {
    return transform().TransformPoint(centerOfMass);
}

void Rigidbody::OnEnable() {
    engine().System<PhysicsWorld>().RegisterBody(*this);
}

void Rigidbody::OnDisable() {
    // The world is looked up by pointer, and none found means nothing to leave.
    if (auto* world = engine().FindSystem<PhysicsWorld>())
        world->UnregisterBody(*this);
}

} // namespace engine
