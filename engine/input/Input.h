#pragma once
// Input: static reads of the current engine's input snapshot (Engine::Require()), for game code
// that has no engine at hand. The first read creates the engine's InputSystem, whose first
// snapshot is then taken at the next frame's input point. Main thread only.

#include <cstdint>

#include "engine/input/InputSystem.h"

namespace engine {

class Input {
public:
    static InputSystem& System();

    static std::int32_t touchCount() { return System().touchCount(); }
    static const Touch& GetTouch(std::int32_t index) { return System().GetTouch(index); }
    static bool GetMouseButton(std::int32_t button) { return System().GetMouseButton(button); }
    static bool GetMouseButtonDown(std::int32_t button) { return System().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(std::int32_t button) { return System().GetMouseButtonUp(button); }
    static Vector3 mousePosition() { return System().mousePosition(); }
    static bool GetKey(KeyCode key) { return System().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
    static bool anyKey() { return System().anyKey(); }
};

} // namespace engine
