/*
 * Passes layer and gravity settings to the PhysicsWorld of whichever engine is current at the
 * call, keeping none itself.
 */
#include "engine/physics/Physics.h"

#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Physics::IgnoreLayerCollision(std::int32_t layer1, std::int32_t layer2, bool ignore) {
    Engine::Require().System<PhysicsWorld>().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(std::int32_t layer1, std::int32_t layer2) {
    return Engine::Require().System<PhysicsWorld>().GetIgnoreLayerCollision(layer1, layer2);
}

Vector3 Physics::gravity() {
    return Engine::Require().System<PhysicsWorld>().gravity();
}

// Takes effect when bodies next move, for those that use gravity and are not kinematic.
void Physics::SetGravity(const Vector3& gravity) {
    Engine::Require().System<PhysicsWorld>().SetGravity(gravity);
}

} // namespace engine
