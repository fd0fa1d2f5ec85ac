#pragma once
// BoxCollider: a box of `size` around `center`, in the object's own space, turned and scaled
// with the object. Lifetime and thread rules as Collider.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    const Vector3& size() const { return m_size; }
    void SetSize(const Vector3& size) {
        m_size = size;
        ShapeChanged();
    }

    CollisionShape ShapeAt(const Transform& place) const override;

private:
    Vector3 m_size{1.0f};
};

} // namespace engine
