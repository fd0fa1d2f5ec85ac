#pragma once
// Collider: the base of the shape components the physics world tests for overlaps. While it is
// enabled on an object active in the hierarchy it is registered with the engine's PhysicsWorld
// and takes part from the next fixed step; disabling or destroying it unregisters it at once.
// Shapes are in the object's own space (centre, sizes) and scaled with it. Main thread only.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/CollisionShape.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger volume reports entries and exits instead of colliding.
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }
    // Centre of the shape in the object's own space.
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center) {
        m_center = center;
        ShapeChanged();
    }

    // The shape placed in the world by the object's transform.
    CollisionShape WorldShape() const { return ShapeAt(transform()); }
    // The shape placed by `place`, which must be the object's transform (the physics world keeps
    // it and passes it in, so that placing a shape reads no object).
    virtual CollisionShape ShapeAt(const Transform& place) const = 0;
    // The world axis-aligned box around the shape.
    Bounds bounds() const { return WorldShape().WorldBounds(); }
    // The point of the shape nearest to a world point; a point inside is returned unchanged.
    Vector3 ClosestPoint(const Vector3& point) const { return WorldShape().ClosestPoint(point); }
    // The point of bounds() nearest to a world point.
    Vector3 ClosestPointOnBounds(const Vector3& point) const { return bounds().ClosestPoint(point); }

    // The body that moves this collider: on its object or the nearest ancestor; nullptr if none.
    Rigidbody* attachedRigidbody() const;

    // Order of creation, used to order reports of one step (earlier colliders first).
    std::uint64_t creationOrder() const { return m_creationOrder; }
    // Registered with the physics world (enabled, on an active object, not destroyed).
    bool isRegistered() const { return m_registrationId != 0; }

    Collider* AsCollider() override { return this; }
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider(const Collider& other);
    // The shape's own values (centre, sizes, radius, axis) changed: the physics world places it
    // again at its next step.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    Vector3 m_center{0.0f};
    bool m_isTrigger = false;
    std::uint64_t m_creationOrder;
    std::uint64_t m_registrationId = 0; // 0 while not registered
    std::size_t m_worldIndex = 0;
};

} // namespace engine
