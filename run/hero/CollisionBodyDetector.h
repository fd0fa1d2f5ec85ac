#pragma once
// CollisionBodyDetector: turns each entry of a body into its object's trigger volume into a
// PostData event on itself, whose data is a handle of the entering collider (absent once that
// collider is destroyed). Nothing subscribes to it by code. Main thread only.

#include "core/observer/EComponent.h"
#include "engine/physics/Collider.h"

namespace run {

class CollisionBodyDetector final : public engine::ComponentOf<CollisionBodyDetector, Selvane::EComponent> {
public:
    CollisionBodyDetector() = default;
    CollisionBodyDetector(const CollisionBodyDetector& other) : ComponentOf(other) {}

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace run
