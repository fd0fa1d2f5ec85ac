#pragma once
// Rigidbody: a body the physics world moves at each fixed step while it is enabled on an
// active object: gravity (when useGravity) and pending forces change its velocity, the velocity
// moves the object, and the world's ground stops a fall. Kinematic bodies are left to code.
// There is no collision response and no rotation dynamics. Main thread only.

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace engine {

enum class ForceMode : std::uint8_t {
    Force,          // mass-scaled, applied over the next fixed step
    Impulse,        // mass-scaled, velocity changes at once
    VelocityChange, // velocity changes at once, mass ignored
};

// Freeze flags; the position ones stop motion along that world axis.
enum RigidbodyConstraints : std::uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class RigidbodyInterpolation : std::uint8_t { None, Interpolate, Extrapolate };

class Rigidbody final : public ComponentOf<Rigidbody> {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);

    float mass() const { return m_mass; }
    // Masses at or below zero are refused with a warning (kept as they were).
    void SetMass(float mass);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool use) { m_useGravity = use; }
    // A kinematic body is not moved by the world; forces on it are dropped.
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);

    const Vector3& velocity() const { return m_velocity; }
    void SetVelocity(const Vector3& velocity) { m_velocity = velocity; }
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    std::uint32_t constraints() const { return m_constraints; }
    void SetConstraints(std::uint32_t constraints) { m_constraints = constraints; }
    // True after a fixed step that left the body resting on the ground.
    bool isGrounded() const { return m_grounded; }

    // World position and rotation of the body's object.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);

    // Stored settings without effect on this world's motion (kept so that they can be read,
    // copied and restored): drags, angular velocity, mass centre, solver settings.
    Vector3 angularVelocity{0.0f};
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    Vector3 centerOfMass{0.0f};
    bool detectCollisions = true;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    std::int32_t solverIterations = 6;
    float sleepThreshold = 0.005f;
    float maxAngularVelocity = 7.0f;
    // centerOfMass in world space.
    Vector3 worldCenterOfMass() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float m_mass = 1.0f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_grounded = false;
    bool m_registered = false;
    std::uint32_t m_constraints = kConstraintsNone;
    Vector3 m_velocity{0.0f};
    Vector3 m_pendingAcceleration{0.0f};
};

} // namespace engine
