#pragma once
// Physics: the common static entry points, forwarded to the current engine's PhysicsWorld
// (Engine::Require). Main thread only.

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

class Physics {
public:
    // Whether objects on the two layers meet; layer numbers outside 0..31 raise std::out_of_range.
    static void IgnoreLayerCollision(std::int32_t layer1, std::int32_t layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(std::int32_t layer1, std::int32_t layer2);
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
};

} // namespace engine
