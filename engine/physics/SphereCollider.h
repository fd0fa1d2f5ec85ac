#pragma once
// SphereCollider: a ball of `radius` around `center`, in the object's own space; the radius
// scales with the largest axis of the object's world scale. Lifetime and thread rules as Collider.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public ComponentOf<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    float radius() const { return m_radius; }
    void SetRadius(float radius) {
        m_radius = radius;
        ShapeChanged();
    }

    CollisionShape ShapeAt(const Transform& place) const override;

private:
    float m_radius = 0.5f;
};

} // namespace engine
