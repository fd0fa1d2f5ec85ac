#pragma once
// ScreenWatch: which screens (and other components the autopilot looks at) are on show, learned
// from the engine's enable and disable hooks as they run rather than from walking the scenes. Each
// kind is named once with Watch<T>, which also takes in the ones already on show; from then on a
// T enters the list when its enable hook has run and leaves it when its disable hook has. Shown<T>
// answers from that list, in the order the components were shown. Main thread only; the engine
// outlives it.

#include <vector>

#include "engine/loop/ActivationWatcher.h"
#include "engine/loop/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace startup {

class ScreenWatch final : engine::ActivationWatcher {
public:
    explicit ScreenWatch(engine::Engine& engine);
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // Starts watching the kind (again: nothing changes).
    template <class T> void Watch() {
        if (Find(KindKey<T>()))
            return;
        Kind kind{KindKey<T>(),
                  [](engine::Component& component) { return engine::ComponentAs<T>(&component) != nullptr; },
                  {}};
        for (T* shown : m_engine.FindObjectsByType<T>())
            if (shown->isActiveAndEnabled())
                kind.shown.emplace_back(static_cast<engine::Component*>(shown));
        m_kinds.push_back(std::move(kind));
    }

    // The first watched T on show, or nullptr (also for a kind that is not watched).
    template <class T> T* Shown() const {
        const Kind* kind = Find(KindKey<T>());
        if (!kind)
            return nullptr;
        for (const auto& handle : kind->shown)
            if (engine::Component* component = handle.Get(); component && component->isActiveAndEnabled())
                return engine::ComponentAs<T>(component);
        return nullptr;
    }
    template <class T> bool AnyShown() const { return Shown<T>() != nullptr; }
    // Every watched T on show, in the order they were shown.
    template <class T> std::vector<T*> AllShown() const {
        std::vector<T*> all;
        if (const Kind* kind = Find(KindKey<T>()))
            for (const auto& handle : kind->shown)
                if (engine::Component* component = handle.Get(); component && component->isActiveAndEnabled())
                    all.push_back(engine::ComponentAs<T>(component));
        return all;
    }

private:
    struct Kind {
        const void* key;
        bool (*matches)(engine::Component&);
        std::vector<engine::Handle<engine::Component>> shown;
    };
    template <class T> static const void* KindKey() {
        static const char key = 0;
        return &key;
    }
    const Kind* Find(const void* key) const;
    void OnActivityChanged(engine::Component& component, bool enabled) override;

    engine::Engine& m_engine;
    std::vector<Kind> m_kinds;
};

} // namespace startup
