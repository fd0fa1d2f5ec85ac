#pragma once
// Engine::Guard: runs one hook of a component. What the hook throws is logged with the
// component's type and the hook's name, and the frame goes on.

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace engine {

template <class F> void Engine::Guard(Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Exception(error, std::string(component.TypeName()) + "." + hook);
    } catch (...) {
        Log::Exception(std::current_exception(), std::string(component.TypeName()) + "." + hook);
    }
}

} // namespace engine
