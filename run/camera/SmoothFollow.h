#pragma once
// SmoothFollow: moves its object after a target with critically damped smoothing, to a point
// given in the target's local space, and turns it to look at a smoothed point above the target.
// Runs after all per-frame updates; a missing or destroyed target leaves the object alone. It
// keeps its velocity states for its life; main thread only.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"

namespace run {

class SmoothFollow final : public engine::ComponentOf<SmoothFollow> {
public:
    static constexpr float kLookSmoothTime = 0.1f;

    SmoothFollow() = default;
    SmoothFollow(const SmoothFollow&) = default;

    engine::Handle<engine::Transform> Target;
    float LookAtHeight = 0.0f;
    engine::Vector3 Offset{0.0f};
    float SmoothTime = 0.3f;

    void Start() override;
    void LateUpdate() override;
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(Target); }

    const engine::Vector3& lookPoint() const { return m_lookPoint; }

private:
    engine::Vector3 m_positionVelocity{0.0f};
    engine::Vector3 m_lookVelocity{0.0f};
    engine::Vector3 m_lookPoint{0.0f};
};

} // namespace run
