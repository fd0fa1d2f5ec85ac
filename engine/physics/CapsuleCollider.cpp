/*
 * Checks the capsule's axis and builds its world shape as a segment between the two cap centres
 * plus a radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/Transform.h"

namespace engine {

void CapsuleCollider::SetDirection(std::int32_t axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider direction must be 0 (X), 1 (Y) or 2 (Z); got " + std::to_string(axis));
        return;
    }
    m_direction = axis;
    ShapeChanged();
}

CollisionShape CapsuleCollider::ShapeAt(const Transform& place) const {
    const Vector3 scale = glm::abs(place.lossyScale());
    const auto axis = static_cast<glm::length_t>(m_direction);
    // Wraps round to the two remaining axes: for axis 1 these are 2 and 0.
    const glm::length_t other1 = (axis + 1) % 3, other2 = (axis + 2) % 3;
    const float radius = std::max(0.0f, m_radius) * std::max(scale[other1], scale[other2]);
    // Height 2 and radius 0.5 at scale 1 leave 0.5 each way; a height below twice the radius
    // clamps to 0, giving a sphere.
    const float halfSegment = std::max(0.0f, m_height * scale[axis] * 0.5f - radius);
    Vector3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const Vector3 worldAxis = place.rotation() * localAxis;
    const Vector3 middle = place.TransformPoint(center());
    return CollisionShape::Capsule(middle - worldAxis * halfSegment, middle + worldAxis * halfSegment,
                                   radius);
}

} // namespace engine
