#pragma once
// Steering for the level benchmarks: a swipe every few frames, alternating sides, as a player
// steers the runners. Main thread.

#include <cstdint>

#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"

namespace bench {

// A swipe (alternating sides, four frames long) when `frame` is a multiple of `every`.
inline void Steer(engine::Engine& engine, std::uint32_t frame, std::uint32_t every) {
    if (frame % every != 0)
        return;
    const float dx = (frame / every) % 2 == 0 ? 160.0f : -160.0f;
    engine.System<engine::InputSystem>().Swipe(0, {540.0f, 400.0f}, {dx, 0.0f}, 4);
}

} // namespace bench
