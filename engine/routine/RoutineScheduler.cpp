#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace engine {

// The state and its shared count fit the room kept for them ahead of the frame.
static_assert(sizeof(RoutineState) + 4 * sizeof(void*) <= routine_memory::kStateRoom);

RoutineScheduler::RoutineScheduler(Engine& engine) : m_engine(engine) {
    for (auto& list : m_lists)
        list.frameCount = &engine.time().frameCount;
}

RoutineScheduler::~RoutineScheduler() {
    // Routines on the call stack (a scheduler destroyed from inside one) are left to end there.
    for (auto& state : m_routines)
        if (!state->finished && IsWaiting(*state))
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
    state->scheduler = this;
    state->owner = &owner;
    state->sequence = m_nextSequence++;
    Routine::promise_type& promise = coroutine.promise();
    promise.state = state.get();
    promise.nextFrameList = &m_lists[kNextFrameList];
    owner.m_routineCount += 1;
    m_routines.push_back(state);
    Resume(coroutine.address(), *state);
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& routine) {
    auto state = routine.State().lock();
    if (!state || state->finished)
        return;
    if (IsWaiting(*state)) {
        Finish(*state);
    } else if (!state->stopRequested) {
        state->stopRequested = true; // running: ends at its next wait
        m_unusual += 1;
    }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        auto state = m_routines[i];
        if (state->owner != &owner || state->finished)
            continue;
        if (IsWaiting(*state)) {
            Finish(*state);
        } else if (!state->stopRequested) {
            state->stopRequested = true;
            m_unusual += 1;
        }
    }
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                                  [](const auto& state) { return !state->finished; }));
}

void RoutineScheduler::Enlist(RoutineState& state) {
    WaitList list = kConditionList;
    switch (state.wait) {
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

void RoutineScheduler::Ended(RoutineState& state) {
    RoutineWaitList& list = m_lists[kNextFrameList];
    if (list.current == state.coroutine.address())
        list.current = nullptr; // the walk drops its entry
    state.coroutine.promise().waiting = false;
    Finish(state);
}

void RoutineScheduler::AfterUnusualResume(RoutineState& state) {
    if (state.stopRequested && !state.finished)
        Finish(state);
}

std::size_t RoutineScheduler::WalkNextFrame(NextFrameWalk& walk, std::size_t due) {
    // The walk's entries are its own: what the routines append goes to the list itself.
    RoutineWaitList& list = m_lists[kNextFrameList];
    RoutineEntry* entries = walk.walked->begin();
    std::size_t kept = 0;
    std::size_t i = 0;
    if (m_unusual == 0) {
        // Nothing has ended or been asked to stop: every entry is a waiting routine.
        for (; i < due; ++i) {
            const RoutineEntry entry = entries[i];
            list.current = entry.frame;
            walk.kept = kept;
            std::coroutine_handle<>::from_address(entry.frame).resume();
            if (m_unusual != 0) [[unlikely]] {
                kept = walk.kept;
                if (KeepsPlace(entry, walk))
                    entries[kept++] = entry;
                ++i;
                break;
            }
            entries[kept] = entry;
            kept += list.current != nullptr ? 1 : 0;
        }
    }
    for (; i < due; ++i) {
        const RoutineEntry entry = entries[i];
        // Routines resumed before this one may have stopped it.
        if (DropIfEnded(entry))
            continue;
        list.current = entry.frame;
        walk.kept = kept;
        std::coroutine_handle<>::from_address(entry.frame).resume();
        kept = walk.kept;
        if (KeepsPlace(entry, walk))
            entries[kept++] = entry;
    }
    list.current = nullptr;
    return kept;
}

bool RoutineScheduler::KeepsPlace(const RoutineEntry& entry, const NextFrameWalk& walk) {
    RoutineWaitList& list = m_lists[kNextFrameList];
    const bool waitsAgain = list.current != nullptr;
    RoutineState& state = *entry.state;
    if (state.stopRequested && !state.finished) {
        if (waitsAgain) {
            list.current = nullptr;
            state.coroutine.promise().waiting = false; // its entry is this one, now dropped
        }
        Finish(state);
        return false;
    }
    if (waitsAgain && walk.handedOver) {
        list.current = nullptr;
        list.Append(entry.frame, entry.state);
        return false;
    }
    return waitsAgain;
}

void RoutineScheduler::RefillNextFrameList(RoutineEntryList& entries, std::size_t kept, std::uint64_t frame) {
    RoutineWaitList& list = m_lists[kNextFrameList];
    // The kept entries are in start order; so are the appended ones unless the list says not.
    bool inOrder = !list.unsorted;
    if (kept > 0 && !list.entries.empty() && entries[kept - 1].state->sequence > list.entries[0].state->sequence)
        inOrder = false;
    const bool appendedLater = !list.entries.empty() && list.lastFrame > frame; // by a nested step
    const std::uint64_t appendedFrame = list.lastFrame;
    const std::size_t appendedFrameStart = list.lastFrameStart;
    entries.truncate(kept);
    for (const RoutineEntry& entry : list.entries)
        entries.push_back(entry);
    list.entries.clear();
    list.entries.swap(entries); // each keeps its storage for the next step
    list.unsorted = !inOrder;
    list.lastSequence = list.entries.empty() ? 0 : list.entries.back().state->sequence;
    // All began waiting in the walk's frame, but for what a nested step (a later frame) appended.
    list.lastFrame = appendedLater ? appendedFrame : frame;
    list.lastFrameStart = appendedLater ? kept + appendedFrameStart : 0;
}

void RoutineScheduler::HandOverWalk() {
    NextFrameWalk& walk = *m_walk;
    if (walk.handedOver)
        return;
    RoutineEntryList entries;
    for (std::size_t i = 0; i < walk.kept; ++i)
        entries.push_back((*walk.walked)[i]);
    RefillNextFrameList(entries, walk.kept, walk.frame);
    walk.kept = 0;
    walk.handedOver = true;
    m_unusual += 1; // the walk checks every routine it resumes from now on
}

void RoutineScheduler::TakeDue(WaitList list, RoutineEntryList& due) {
    RoutineWaitList& waiting = m_lists[list];
    if (waiting.entries.empty())
        return;
    const TimeState& time = m_engine.time();
    const std::uint64_t frame = time.frameCount;
    const std::size_t earlier = waiting.CountBefore(frame);
    // Nothing here calls out of the scheduler, so the list cannot change while it is sorted out.
    waiting.TakeAll(m_taken);
    for (std::size_t i = 0; i < m_taken.size(); ++i) {
        const RoutineEntry entry = m_taken[i];
        if (DropIfEnded(entry))
            continue; // stopped while waiting
        const RoutineState& state = *entry.state;
        const bool laterFrame = frame > state.waitFrame;
        bool isDue = false;
        switch (list) {
        case kNextFrameList:
            isDue = i < earlier;
            break;
        case kConditionList: // checked when its turn comes
            isDue = laterFrame;
            break;
        case kEndOfFrameList:
            isDue = laterFrame || (frame == state.waitFrame && state.waitBeganBeforeEndOfFrame);
            break;
        case kSecondsList: {
            const double now = state.wait == RoutineWait::UnscaledSeconds ? time.unscaledTime : time.time;
            isDue = laterFrame && now - state.waitSince >= static_cast<double>(state.waitSeconds);
            break;
        }
        default:
            break;
        }
        if (isDue)
            due.push_back(entry);
        else
            waiting.Append(entry.frame, entry.state);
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

void RoutineScheduler::ResumeInOrder(RoutineEntryList& due) {
    auto earlier = [](const RoutineEntry& a, const RoutineEntry& b) {
        return a.state->sequence < b.state->sequence;
    };
    if (!std::is_sorted(due.begin(), due.end(), earlier))
        std::sort(due.begin(), due.end(), earlier);
    // `due` belongs to this step: what the routines append goes to the wait lists.
    for (std::size_t i = 0; i < due.size(); ++i) {
        const RoutineEntry entry = due[i];
        // Routines resumed before this one (or its own condition) may have stopped it.
        if (DropIfEnded(entry))
            continue;
        RoutineState& state = *entry.state;
        if (state.wait == RoutineWait::Until || state.wait == RoutineWait::Operation ||
            state.wait == RoutineWait::Routine) {
            bool holds = false;
            try {
                holds = ConditionHolds(state);
            } catch (const std::exception& error) {
                Log::Exception(error, "routine wait condition");
                if (!DropIfEnded(entry)) {
                    state.coroutine.promise().waiting = false; // its entry is this one, now gone
                    Finish(state);
                }
                continue;
            }
            if (DropIfEnded(entry))
                continue;
            if (!holds) {
                Enlist(state);
                continue;
            }
        }
        state.wait = RoutineWait::None;
        if (state.hasExtras) {
            state.hasExtras = false;
            state.predicate = nullptr;
            state.operation.reset();
        }
        Resume(entry.frame, state);
    }
    due.clear();
}

RoutineEntryList& RoutineScheduler::Scratch() {
    // One list per depth, each allocated once: a routine may run a nested step.
    while (m_scratch.size() < m_walkDepth)
        m_scratch.push_back(std::make_unique<RoutineEntryList>());
    return *m_scratch[m_walkDepth - 1];
}

bool RoutineScheduler::StepNextFrameOnly() {
    RoutineWaitList& list = m_lists[kNextFrameList];
    if (list.unsorted || !m_lists[kSecondsList].entries.empty() || !m_lists[kConditionList].entries.empty())
        return false;
    if (list.entries.empty()) {
        EndStep(); // nothing waits for this step
        return true;
    }
    m_walkDepth += 1;
    NextFrameWalk walk;
    walk.walked = &Scratch();
    walk.frame = m_engine.time().frameCount;
    walk.outer = m_walk;
    RoutineEntryList& walked = *walk.walked;
    // Those that began waiting this frame (started since the last step) wait for the next one;
    // frames only grow, so they are the list's tail.
    const std::size_t due = list.CountBefore(walk.frame);
    list.TakeAll(walked);
    // A step run from inside a routine an outer walk resumed: that routine runs on meanwhile.
    void* outer = list.current;
    if (outer)
        std::coroutine_handle<Routine::promise_type>::from_address(outer).promise().waiting = false;
    m_walk = &walk;
    std::size_t kept = WalkNextFrame(walk, due);
    m_walk = walk.outer;
    for (std::size_t i = due; i < walked.size(); ++i) {
        const RoutineEntry entry = walked[i];
        if (!DropIfEnded(entry))
            walked.begin()[kept++] = entry;
    }
    RefillNextFrameList(walked, kept, walk.frame);
    walked.clear();
    if (walk.handedOver)
        m_unusual -= 1;
    list.current = outer;
    if (outer)
        std::coroutine_handle<Routine::promise_type>::from_address(outer).promise().waiting = true;
    m_walkDepth -= 1;
    EndStep();
    return true;
}

void RoutineScheduler::Step() {
    if (m_walk)
        HandOverWalk(); // run from inside a routine the walk resumed
    if (StepNextFrameOnly())
        return;
    m_walkDepth += 1;
    RoutineEntryList& due = Scratch();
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
    RoutineEntryList& due = Scratch();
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
        if (state->leftInList) {
            ++stillListed; // leaves its wait list at that list's next walk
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
    if (state.stopRequested)
        m_unusual -= 1; // settled
    if (state.owner && state.owner->m_routineCount > 0)
        state.owner->m_routineCount -= 1;
    state.predicate = nullptr;
    state.operation.reset();
    if (state.coroutine) {
        auto coroutine = std::exchange(state.coroutine, {});
        if (coroutine.promise().waiting) {
            state.leftInList = true; // its entry stays until that list is walked
            m_unusual += 1;
        }
        coroutine.destroy();
    }
}

} // namespace engine
