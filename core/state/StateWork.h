#pragma once
// StateWork: what a state has started that must end with it: routines run by a component, tweens
// and callbacks handed to other objects. ABaseState ends it when the state is left (after its exit
// hook) and when the state object is destroyed, so nothing a state started calls back into it
// once it is left or replaced. Work started later (on the next entry) is tracked anew. Main thread.

#include <memory>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Component;
class RoutineScheduler;
} // namespace engine

namespace Selvane {

class StateWork {
public:
    StateWork() = default;
    StateWork(const StateWork&) = delete;
    StateWork& operator=(const StateWork&) = delete;
    ~StateWork() { End(); }

    // Starts the routine on the runner (it also stops with the runner's object, as any routine).
    engine::RoutineHandle Start(engine::Component& runner, engine::Routine routine);
    // Makes room for that many routines ahead of a running frame that starts them.
    void ReserveRoutines(std::size_t count) { m_routines.reserve(count); }
    // Takes the tween in: it is killed, without its kill callback, when the work ends.
    engine::Tween Own(engine::Tween tween);
    // The callback, made to do nothing once the work has ended.
    template <class F> auto WhileActive(F callback) {
        return [life = std::weak_ptr<const int>(Life()),
                callback = std::move(callback)](auto&&... args) mutable {
            if (!life.expired())
                callback(std::forward<decltype(args)>(args)...);
        };
    }

    // Stops the routines, kills the tweens and disarms the callbacks; safe to call again.
    void End();

private:
    struct OwnedRoutine {
        engine::RoutineScheduler* scheduler;
        engine::RoutineHandle handle;
    };

    const std::shared_ptr<const int>& Life();
    void DropEnded();
    static void EndTaken(const std::vector<OwnedRoutine>& routines, const std::vector<engine::Tween>& tweens);

    std::vector<OwnedRoutine> m_routines;
    std::vector<engine::Tween> m_tweens;
    std::shared_ptr<const int> m_life;
};

} // namespace Selvane
