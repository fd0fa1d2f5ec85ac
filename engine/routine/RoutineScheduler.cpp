#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : m_routines)
        if (!state->finished && !state->running)
            Finish(*state);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto coroutine = routine.Release();
    if (!coroutine)
        return {};
    if (!owner.IsAlive() || !owner.gameObject().activeInHierarchy()) {
        coroutine.destroy();
        Log::Error("Routine couldn't be started because the game object '" +
                   (owner.IsAlive() ? owner.gameObject().name() : std::string("?")) + "' is inactive!");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->coroutine = coroutine;
    state->owner = &owner;
    coroutine.promise().state = state.get();
    coroutine.promise().scheduler = this;
    owner.m_routineCount += 1;
    m_routines.push_back(state);
    Resume(state.get());
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& routine) {
    auto state = routine.State().lock();
    if (!state || state->finished)
        return;
    if (state->running)
        state->stopRequested = true; // ends at its next wait
    else
        Finish(*state);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        auto state = m_routines[i];
        if (state->owner != &owner || state->finished)
            continue;
        if (state->running)
            state->stopRequested = true;
        else
            Finish(*state);
    }
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                                  [](const auto& state) { return !state->finished; }));
}

bool RoutineScheduler::IsDue(const RoutineState& state, bool endOfFrame) const {
    const TimeState& time = m_engine.time();
    const bool laterFrame = time.frameCount > state.waitFrame;
    if (state.wait == RoutineWait::EndOfFrame)
        return endOfFrame &&
               (laterFrame || (time.frameCount == state.waitFrame && state.waitBeganBeforeEndOfFrame));
    if (endOfFrame || !laterFrame)
        return false;
    switch (state.wait) {
    case RoutineWait::NextFrame:
        return true;
    case RoutineWait::ScaledSeconds:
        return time.time - state.waitSince >= static_cast<double>(state.waitSeconds);
    case RoutineWait::UnscaledSeconds:
        return time.unscaledTime - state.waitSince >= static_cast<double>(state.waitSeconds);
    case RoutineWait::Until:
        return state.predicate && state.predicate();
    case RoutineWait::Operation:
        return !state.operation || state.operation->IsDone();
    case RoutineWait::Routine: {
        auto inner = state.inner.lock();
        return !inner || inner->finished;
    }
    default:
        return false;
    }
}

void RoutineScheduler::Walk(bool endOfFrame) {
    m_walkDepth += 1;
    const std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Entries are only erased at the end of the outermost walk, so the pointer stays valid.
        RoutineState* state = m_routines[i].get();
        if (state->finished || state->running)
            continue;
        bool due = false;
        try {
            due = IsDue(*state, endOfFrame);
        } catch (const std::exception& error) {
            Log::Exception(error, "routine wait condition");
            Finish(*state);
            continue;
        }
        if (due)
            Resume(state);
    }
    m_walkDepth -= 1;
    if (m_walkDepth == 0)
        std::erase_if(m_routines, [](const auto& state) { return state->finished; });
}

void RoutineScheduler::Resume(RoutineState* state) {
    state->wait = RoutineWait::None;
    if (state->predicate)
        state->predicate = nullptr;
    if (state->operation)
        state->operation.reset();
    state->running = true;
    state->coroutine.resume();
    state->running = false;
    if (state->coroutine.done() || state->stopRequested)
        Finish(*state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.finished)
        return;
    state.finished = true;
    if (state.owner && state.owner->m_routineCount > 0)
        state.owner->m_routineCount -= 1;
    state.predicate = nullptr;
    state.operation.reset();
    if (state.coroutine) {
        auto coroutine = std::exchange(state.coroutine, {});
        coroutine.destroy();
    }
}

} // namespace engine
