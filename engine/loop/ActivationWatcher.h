#pragma once
// ActivationWatcher: told by the engine of every component whose enable or disable hook has just
// run, so that a watcher learns of objects as they are shown and hidden without walking the
// scenes. Registered with Engine::AddActivationWatcher; the watcher removes itself before it is
// gone. It must not add or remove watchers from inside the call. Main thread only.

namespace engine {

class Component;

class ActivationWatcher {
public:
    // After the component's enable hook (enabled true) or its disable hook (enabled false).
    virtual void OnActivityChanged(Component& component, bool enabled) = 0;

protected:
    ActivationWatcher() = default;
    ~ActivationWatcher() = default;
};

} // namespace engine
