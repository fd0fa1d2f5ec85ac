#pragma once
// CapsuleCollider: a capsule around `center` along one local axis (`direction` 0 = X, 1 = Y,
// 2 = Z), `height` end to end including the round caps, in the object's own space. The radius
// scales with the larger of the two other axes of the world scale. Lifetime as Collider.

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public ComponentOf<CapsuleCollider, Collider> {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    float radius() const { return m_radius; }
    void SetRadius(float radius) {
        m_radius = radius;
        ShapeChanged();
    }
    float height() const { return m_height; }
    void SetHeight(float height) {
        m_height = height;
        ShapeChanged();
    }
    std::int32_t direction() const { return m_direction; }
    // Values outside 0..2 are refused with an error log and the axis stays as it was.
    void SetDirection(std::int32_t axis);

    CollisionShape ShapeAt(const Transform& place) const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    std::int32_t m_direction = 1;
};

} // namespace engine
