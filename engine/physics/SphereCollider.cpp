/*
 * Builds the world-space sphere from the object's transform.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/object/Transform.h"

namespace engine {

CollisionShape SphereCollider::ShapeAt(const Transform& place) const {
    // Mirrored axes count by size: scale (-3, 1, 2) turns radius 0.5 into 1.5.
    const Vector3 scale = glm::abs(place.lossyScale());
    return CollisionShape::Sphere(place.TransformPoint(center()),
                                  m_radius * std::max({scale.x, scale.y, scale.z}));
}

} // namespace engine
