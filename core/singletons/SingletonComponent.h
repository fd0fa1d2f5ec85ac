#pragma once
// SingletonComponent<T>: a manager that is a scene component. Instance returns the live slot,
// else the first active T in the loaded scenes, else a T on a new root object named by T's full
// type name. SingletonEComponent<T>: an observable component found in the scenes only (absent when
// none is loaded). Derive as engine::ComponentOf<T, SingletonComponent<T>>. Main thread only.

#include <string>

#include "core/observer/EComponent.h"
#include "core/singletons/SingletonRegistry.h"
#include "engine/core/TypeName.h"

namespace Selvane {

template <class T> class SingletonComponent : public engine::Component {
public:
    static T& Instance() {
        engine::Engine& engine = engine::Engine::Require();
        auto& slot = SingletonRegistry::Of(engine).Slot(typeid(T));
        if (!slot)
            slot = engine::Handle<engine::Component>(engine.FindFirstObjectByType<T>());
        T* instance = dynamic_cast<T*>(slot.Get());
        if (!instance || !instance->gameObject().IsAlive()) {
            engine::GameObject& object = engine.CreateObject(std::string(engine::FullTypeName<T>()));
            instance = &object.AddComponent<T>();
            slot = engine::Handle<engine::Component>(instance);
        }
        return *instance;
    }

protected:
    SingletonComponent() = default;
    SingletonComponent(const SingletonComponent& other) : engine::Component(other) {}
};

template <class T> class SingletonEComponent : public EComponent {
public:
    // The slot once it was set (even to none: a later call searches again only while it is none).
    // A destroyed instance reads as absent.
    static T* Instance() {
        engine::Engine& engine = engine::Engine::Require();
        auto& slot = SingletonRegistry::Of(engine).Slot(typeid(T));
        if (slot.LifeRecord())
            return dynamic_cast<T*>(slot.Get());
        T* found = engine.FindFirstObjectByType<T>();
        slot = engine::Handle<engine::Component>(found);
        return found;
    }

protected:
    SingletonEComponent() = default;
    SingletonEComponent(const SingletonEComponent& other) : EComponent(other) {}
};

} // namespace Selvane
