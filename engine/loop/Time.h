#pragma once
// The frame clock of one engine instance. The loop advances it once per frame, applying the
// time scale in one place; nothing in the simulation reads the system clock. Scaled delta is
// float32(dt * timeScale); times are kept in double and read as float where the game does.

#include <cstdint>

namespace engine {

struct TimeState {
    // Scaled seconds of this frame, and the same before scaling.
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 1.0f / 60.0f;
    float timeScale = 1.0f;
    // Scaled and unscaled seconds since the engine started.
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    // Seconds of the driving clock since start, not affected by the time scale.
    double realtimeSinceStartup = 0.0;
    std::uint64_t frameCount = 0;
    // -1 means "as fast as possible"; the real-time driver paces to it.
    std::int32_t targetFrameRate = -1;
    // At most this many fixed steps run in one frame; the rest of the backlog is dropped.
    std::int32_t maxFixedStepsPerFrame = 4;
};

// Read access to the current engine's clock, for code that has no engine at hand.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static std::uint64_t frameCount();
};

} // namespace engine
