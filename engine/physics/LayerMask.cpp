/*
 * Answers layer name queries from the current engine's PhysicsWorld, looked up on each call.
 */
#include "engine/physics/LayerMask.h"

#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::int32_t LayerMask::NameToLayer(std::string_view name) {
    return Engine::Require().System<PhysicsWorld>().NameToLayer(name);
}

std::string LayerMask::LayerToName(std::int32_t layer) {
    return Engine::Require().System<PhysicsWorld>().LayerToName(layer);
}

std::int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    const PhysicsWorld& world = Engine::Require().System<PhysicsWorld>();
    // Built unsigned so that layer 31 can use the top bit. Names on layers 2 and 4 give 4 | 16 =
    // 20; no names give 0.
    std::uint32_t mask = 0;
    for (std::string_view name : names)
        if (const std::int32_t layer = world.NameToLayer(name); layer >= 0)
            mask |= 1u << layer;
    return static_cast<std::int32_t>(mask);
}

} // namespace engine
