/*
 * Fetches the InputSystem from the current engine on every call.
 */
#include "engine/input/Input.h"

#include "engine/loop/Engine.h"

namespace engine {

InputSystem& Input::System() {
    return Engine::Require().System<InputSystem>();
}

} // namespace engine
