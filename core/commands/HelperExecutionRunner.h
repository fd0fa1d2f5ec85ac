#pragma once
// HelperExecutionRunner: the component that drives one command manager once per frame through
// the actions its manager sets. Commandor: the singleton holder whose children are the runner
// objects of every manager, so all managers can be paused, resumed or released at once.
// Main thread only.

#include <functional>

#include "core/singletons/SingletonComponent.h"
#include "engine/object/Component.h"

namespace Selvane {

class HelperExecutionRunner : public engine::Component {
public:
    std::function<void()> Pause;
    std::function<void()> UnPause;
    std::function<void()> Release;
    std::function<void()> UpdateAction;

    void Update() override {
        // A copy: the action may release its manager, which clears these fields.
        if (auto action = UpdateAction)
            action();
    }

protected:
    HelperExecutionRunner() = default;
    HelperExecutionRunner(const HelperExecutionRunner& other) : engine::Component(other) {}
};

class Commandor : public engine::ComponentOf<Commandor, SingletonComponent<Commandor>> {
public:
    // Pause (true) or resume (false) every manager whose runner is a child of this object.
    void PauseAll(bool pause);
    void ReleaseAll();
};

} // namespace Selvane
