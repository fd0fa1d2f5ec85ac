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
    // The state goes into the frame's block, next to the frame it resumes.
    routine_memory::Block* block = routine_memory::BlockOf(coroutine.address());
    auto state = block ? std::allocate_shared<RoutineState>(routine_memory::StateAllocator<RoutineState>(block))
                       : std::make_shared<RoutineState>();
    state->coroutine = coroutine;
    state->owner = &owner;
    state->sequence = m_nextSequence++;
    coroutine.promise().state = state.get();
    coroutine.promise().scheduler = this;
    coroutine.promise().nextFrameList = &m_lists[kNextFrameList];
    coroutine.promise().frameCount = &m_engine.time().frameCount;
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

void RoutineScheduler::Enlist(RoutineState& state) {
    WaitList list = kConditionList;
    switch (state.wait) {
    case RoutineWait::NextFrame:
        list = kNextFrameList;
        break;
    case RoutineWait::EndOfFrame:
        list = kEndOfFrameList;
        break;
    case RoutineWait::ScaledSeconds:
    case RoutineWait::UnscaledSeconds:
        list = kSecondsList;
        break;
    default:
        break;
    }
    Append(list, state);
}

void RoutineScheduler::TakeDue(WaitList list, RoutineStateList& due) {
    if (m_lists[list].entries.empty())
        return;
    const TimeState& time = m_engine.time();
    const std::uint64_t frame = time.frameCount;
    // Nothing here calls out of the scheduler, so the list cannot change while it is sorted out.
    m_lists[list].TakeAll(m_taken);
    for (RoutineState* state : m_taken) {
        bool isDue = false;
        if (state->finished) {
            state->listed = false; // stopped while waiting: leaves the list
            continue;
        }
        const bool laterFrame = frame > state->waitFrame;
        switch (list) {
        case kNextFrameList:
        case kConditionList: // checked when its turn comes
            isDue = laterFrame;
            break;
        case kEndOfFrameList:
            isDue = laterFrame || (frame == state->waitFrame && state->waitBeganBeforeEndOfFrame);
            break;
        case kSecondsList: {
            const double now = state->wait == RoutineWait::UnscaledSeconds ? time.unscaledTime : time.time;
            isDue = laterFrame && now - state->waitSince >= static_cast<double>(state->waitSeconds);
            break;
        }
        default:
            break;
        }
        if (isDue) {
            state->listed = false;
            due.push_back(state);
        } else {
            Append(list, *state);
        }
    }
    m_taken.clear();
}

bool RoutineScheduler::ConditionHolds(RoutineState& state) const {
    switch (state.wait) {
    case RoutineWait::Until:
        return state.predicate && state.predicate();
    case RoutineWait::Operation:
        return !state.operation || state.operation->IsDone();
    case RoutineWait::Routine: {
        auto inner = state.inner.lock();
        return !inner || inner->finished;
    }
    default:
        return true;
    }
}

void RoutineScheduler::ResumeInOrder(RoutineStateList& due) {
    auto earlier = [](const RoutineState* a, const RoutineState* b) { return a->sequence < b->sequence; };
    if (!std::is_sorted(due.begin(), due.end(), earlier))
        std::sort(due.begin(), due.end(), earlier);
    for (RoutineState* state : due) {
        // Routines resumed before this one may have stopped it.
        if (state->finished || state->running)
            continue;
        if (state->wait == RoutineWait::Until || state->wait == RoutineWait::Operation ||
            state->wait == RoutineWait::Routine) {
            bool holds = false;
            try {
                holds = ConditionHolds(*state);
            } catch (const std::exception& error) {
                Log::Exception(error, "routine wait condition");
                Finish(*state);
                continue;
            }
            if (!holds) {
                Enlist(*state);
                continue;
            }
        }
        Resume(state);
    }
    due.clear();
}

RoutineStateList& RoutineScheduler::Scratch() {
    // One list per depth, each allocated once: a routine may run a nested step.
    while (m_scratch.size() < m_walkDepth)
        m_scratch.push_back(std::make_unique<RoutineStateList>());
    return *m_scratch[m_walkDepth - 1];
}

bool RoutineScheduler::StepNextFrameOnly() {
    if (m_lists[kNextFrameList].unsorted || !m_lists[kSecondsList].entries.empty() ||
        !m_lists[kConditionList].entries.empty())
        return false;
    m_walkDepth += 1;
    RoutineStateList& walked = Scratch();
    m_lists[kNextFrameList].TakeAll(walked);
    const std::uint64_t frame = m_engine.time().frameCount;
    for (RoutineState* state : walked) {
        // Routines resumed before this one may have stopped it.
        if (state->finished || state->running) {
            state->listed = false;
            continue;
        }
        if (state->waitFrame >= frame) {
            // Began waiting this frame (started since the last step): from the next frame on.
            Append(kNextFrameList, *state);
            continue;
        }
        state->listed = false;
        Resume(state);
    }
    walked.clear();
    m_walkDepth -= 1;
    EndStep();
    return true;
}

void RoutineScheduler::Step() {
    if (StepNextFrameOnly())
        return;
    m_walkDepth += 1;
    RoutineStateList& due = Scratch();
    TakeDue(kNextFrameList, due);
    TakeDue(kSecondsList, due);
    TakeDue(kConditionList, due);
    ResumeInOrder(due);
    m_walkDepth -= 1;
    EndStep();
}

void RoutineScheduler::StepEndOfFrame() {
    if (m_lists[kEndOfFrameList].entries.empty()) {
        EndStep();
        return;
    }
    m_walkDepth += 1;
    RoutineStateList& due = Scratch();
    TakeDue(kEndOfFrameList, due);
    ResumeInOrder(due);
    m_walkDepth -= 1;
    EndStep();
}

void RoutineScheduler::EndStep() {
    // Clean-up only after a routine ended, and never under a running step.
    if (m_finishedWaiting == 0 || m_walkDepth > 0)
        return;
    std::size_t stillListed = 0;
    std::erase_if(m_routines, [&](const auto& state) {
        if (!state->finished)
            return false;
        if (state->listed) {
            ++stillListed; // leaves its wait list at that list's next step
            return false;
        }
        return true;
    });
    m_finishedWaiting = stillListed;
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.finished)
        return;
    state.finished = true;
    ++m_finishedWaiting;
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
