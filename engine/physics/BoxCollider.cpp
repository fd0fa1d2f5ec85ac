/*
 * Turns the local box into a world-space shape for a given transform.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/object/Transform.h"

namespace engine {

CollisionShape BoxCollider::ShapeAt(const Transform& place) const {
    // The absolute value keeps half-sizes non-negative under mirrored scale: size 2 at scale -3
    // gives 3.
    return CollisionShape::Box(place.TransformPoint(center()), place.rotation(),
                               glm::abs(m_size * place.lossyScale()) * 0.5f);
}

} // namespace engine
