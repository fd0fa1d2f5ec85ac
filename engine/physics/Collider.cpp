/*
 * Ties a collider to the physics world: enabling registers it, disabling unregisters it, and shape
 * edits in between mark it as moved.
 */
#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

std::uint64_t NextCreationOrder() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough, since callers need only distinct numbers, not synchronisation of
    // other data.
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

Collider::Collider() : m_creationOrder(NextCreationOrder()) {}

// A copy draws its own creation number instead of sharing the original's.
Collider::Collider(const Collider& other)
    : Component(other), m_center(other.m_center), m_isTrigger(other.m_isTrigger),
      m_creationOrder(NextCreationOrder()) {}

Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::ShapeChanged() {
    // With a zero registration id there is nothing to mark, so the world is not looked up.
    if (m_registrationId != 0)
        if (auto* world = engine().FindSystem<PhysicsWorld>())
            world->MarkMoved(*this);
}

void Collider::OnEnable() {
    engine().System<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (auto* world = engine().FindSystem<PhysicsWorld>())
        world->Unregister(*this);
}

} // namespace engine
