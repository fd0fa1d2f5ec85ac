#include "engine/physics/BoxCollider.h"

#include "engine/object/Transform.h"

namespace engine {

CollisionShape BoxCollider::WorldShape() const {
    const Transform& place = transform();
    return CollisionShape::Box(place.TransformPoint(center()), place.rotation(),
                               glm::abs(m_size * place.lossyScale()) * 0.5f);
}

} // namespace engine
