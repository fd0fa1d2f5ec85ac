#include "core/state/StateWork.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/object/Component.h"
#include "engine/routine/RoutineScheduler.h"

namespace Selvane {

engine::RoutineHandle StateWork::Start(engine::Component& runner, engine::Routine routine) {
    DropEnded();
    engine::RoutineScheduler& scheduler = runner.engine().Routines();
    engine::RoutineHandle handle = scheduler.Start(runner, std::move(routine));
    if (handle.IsRunning())
        m_routines.push_back({&scheduler, handle});
    return handle;
}

engine::Tween StateWork::Own(engine::Tween tween) {
    DropEnded();
    if (tween.IsActive())
        m_tweens.push_back(tween);
    return tween;
}

const std::shared_ptr<const int>& StateWork::Life() {
    if (!m_life)
        m_life = std::make_shared<const int>(0);
    return m_life;
}

void StateWork::DropEnded() {
    std::erase_if(m_routines, [](const OwnedRoutine& owned) { return !owned.handle.IsRunning(); });
    std::erase_if(m_tweens, [](const engine::Tween& tween) { return !tween.IsActive(); });
}

void StateWork::End() {
    m_life.reset();
    if (m_routines.empty() && m_tweens.empty())
        return;
    // Taken out first: stopping or killing may run code that starts new work.
    std::vector<OwnedRoutine> routines = std::exchange(m_routines, {});
    std::vector<engine::Tween> tweens = std::exchange(m_tweens, {});
    EndTaken(routines, tweens);
    // The lists' room comes back for the next entry's work, unless new work took their place.
    routines.clear();
    tweens.clear();
    if (m_routines.empty())
        m_routines.swap(routines);
    if (m_tweens.empty())
        m_tweens.swap(tweens);
}

void StateWork::EndTaken(const std::vector<OwnedRoutine>& routines, const std::vector<engine::Tween>& tweens) {
    // A routine that is running (it has just moved its state on) ends at its next wait; the
    // scheduler is alive while one of its routines still runs.
    for (const OwnedRoutine& owned : routines)
        if (owned.handle.IsRunning())
            owned.scheduler->Stop(owned.handle);
    for (engine::Tween tween : tweens) {
        if (!tween.IsActive())
            continue;
        // The kill callback is dropped: it would call into a state that has been left.
        tween.OnKill(nullptr);
        tween.Kill();
    }
}

} // namespace Selvane
