#pragma once
// SingletonRegistry: the singleton slots of one running engine, by type: component singletons as
// handles (they read as absent once destroyed) and plain singletons as owned objects. Belonging
// to the engine instance, not to process statics, every engine (and so every test) starts clean.
// Main thread only.

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/loop/Engine.h"
#include "engine/loop/EngineSystem.h"
#include "engine/object/Handle.h"

namespace Selvane {

class SingletonRegistry final : public engine::EngineSystem {
public:
    static SingletonRegistry& Of(engine::Engine& engine) { return engine.System<SingletonRegistry>(); }
    static SingletonRegistry& Current() { return Of(engine::Engine::Require()); }

    // The slot of a component singleton; default (never set) until first stored.
    engine::Handle<engine::Component>& Slot(std::type_index type) { return m_slots[type]; }

    // The plain singleton of T, constructed on first use.
    template <class T> T& Object() {
        auto& slot = m_objects[typeid(T)];
        if (!slot)
            slot = std::shared_ptr<void>(new T(), [](void* object) { delete static_cast<T*>(object); });
        return *static_cast<T*>(slot.get());
    }

private:
    std::unordered_map<std::type_index, engine::Handle<engine::Component>> m_slots;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_objects;
};

} // namespace Selvane
