#pragma once
// MonoSingleton<T>: the services' singleton component. Instance returns the live slot, else the
// first active T in the loaded scenes, else a T on a new object "Singleton (<short name>)" placed
// under the boot object (IBootObject), surviving loads when the boot object does. Its creation
// hook (Awake, final here) registers the first instance and destroys a later duplicate's whole
// object at once; derived classes put their own creation work in SingletonAwake, which runs only
// for the registered instance. Derive as engine::ComponentOf<T, MonoSingleton<T>>. Main thread.

#include <string>

#include "core/singletons/IBootObject.h"
#include "core/singletons/SingletonRegistry.h"
#include "engine/core/TypeName.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace Services {

template <class T> class MonoSingleton : public engine::Component {
public:
    static T& Instance() {
        engine::Engine& engine = engine::Engine::Require();
        auto& slot = Selvane::SingletonRegistry::Of(engine).Slot(typeid(T));
        if (!slot)
            slot = engine::Handle<engine::Component>(engine.FindFirstObjectByType<T>());
        if (!slot) {
            engine::GameObject& object =
                engine.CreateObject("Singleton (" + std::string(engine::ShortTypeName<T>()) + ")");
            T& added = object.AddComponent<T>();
            slot = engine::Handle<engine::Component>(&added);
            if (IBootObject* boot = engine.FindFirstObjectByType<IBootObject>()) {
                object.transform().SetParent(&boot->MyTransform(), true);
                if (boot->IsPersistent())
                    added.SetIsPersistent(true);
            }
        }
        return *dynamic_cast<T*>(slot.Get());
    }

    bool IsPersistent() const { return m_isPersistent; }
    void SetIsPersistent(bool persistent) { m_isPersistent = persistent; }

    void Awake() final {
        engine::Engine& engine = this->engine();
        auto& slot = Selvane::SingletonRegistry::Of(engine).Slot(typeid(T));
        T* self = gameObject().template GetComponent<T>();
        if (slot && slot.Get() != self) {
            engine.DestroyImmediate(gameObject());
            return;
        }
        slot = engine::Handle<engine::Component>(self);
        if (m_isPersistent)
            engine.DontDestroyOnLoad(gameObject());
        if (self == static_cast<engine::Component*>(this))
            SingletonAwake();
    }

protected:
    MonoSingleton() = default;
    MonoSingleton(const MonoSingleton& other)
        : engine::Component(other), m_isPersistent(other.m_isPersistent) {}
    // The derived class's own creation work; not run for a destroyed duplicate.
    virtual void SingletonAwake() {}

private:
    bool m_isPersistent = false;
};

} // namespace Services
