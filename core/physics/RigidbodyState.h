#pragma once
// RigidbodyState: a stored snapshot of a rigid body's settings and motion. CaptureFrom reads every
// field; ApplyTo writes them back, all but worldCenterOfMass, which the body derives from its
// centre of mass and pose. A plain value; the body must exist. Main thread only (bodies are).

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"

namespace core {

struct RigidbodyState {
    engine::Vector3 velocity{0.0f};
    engine::Vector3 angularVelocity{0.0f};
    float drag = 0.0f;
    float angularDrag = 0.0f;
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    engine::Vector3 centerOfMass{0.0f};
    engine::Vector3 worldCenterOfMass{0.0f};
    bool detectCollisions = true;
    engine::Vector3 position{0.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::RigidbodyInterpolation interpolation = engine::RigidbodyInterpolation::None;
    std::int32_t solverIterationCount = 6;
    float sleepVelocity = 0.005f;
    float maxAngularVelocity = 7.0f;
    std::uint32_t constraints = engine::kConstraintsNone;

    void CaptureFrom(const engine::Rigidbody& body);
    void ApplyTo(engine::Rigidbody& body) const;
};

} // namespace core
