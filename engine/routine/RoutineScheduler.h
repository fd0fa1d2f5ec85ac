#pragma once
// RoutineScheduler: the routines of one engine. The engine calls Step at the routine point of
// each frame and StepEndOfFrame at the frame's end. Waiting routines sit in one list per kind of
// wait (next frame, end of frame, seconds, conditions); a step takes the due ones of each list
// and resumes them in start order, checking a condition when its routine's turn comes (so it
// sees what the routines resumed before it did). A routine started during a step is first
// visited by a later one. Main thread only.

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Engine;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : m_engine(engine) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& routine);
    void StopAllOf(const Component& owner);

    void Step();
    void StepEndOfFrame();

    std::size_t RunningCount() const;
    Engine& engine() const { return m_engine; }

private:
    friend struct Routine::promise_type;
    enum WaitList : std::size_t { kNextFrameList, kEndOfFrameList, kSecondsList, kConditionList, kListCount };

    // Called by the promise when the routine suspends on a wait.
    void Enlist(RoutineState& state);
    void Append(WaitList list, RoutineState& state) { m_lists[list].Append(state); }
    // Resumes the next-frame list as it stands when it is the only list with waiting routines
    // and is in start order: no due list is built.
    bool StepNextFrameOnly();
    // Moves the due routines of a list into `due` (conditions: every one waiting since an
    // earlier frame, checked later); keeps the others.
    void TakeDue(WaitList list, RoutineStateList& due);
    // Resumes `due` in start order.
    void ResumeInOrder(RoutineStateList& due);
    bool ConditionHolds(RoutineState& state) const;
    // Runs the routine up to its next wait (or its end); inline for the step's loop.
    [[gnu::always_inline]] void Resume(RoutineState* state) {
        state->wait = RoutineWait::None;
        if (state->hasExtras) {
            state->hasExtras = false;
            state->predicate = nullptr;
            state->operation.reset();
        }
        state->running = true;
        state->coroutine.resume();
        state->running = false;
        if (state->coroutine.done() || state->stopRequested)
            Finish(*state);
    }
    void Finish(RoutineState& state);
    void Unlisted(RoutineState& state);
    RoutineStateList& Scratch();
    void EndStep();

    Engine& m_engine;
    std::vector<std::shared_ptr<RoutineState>> m_routines; // owners, in start order
    RoutineWaitList m_lists[kListCount];
    RoutineStateList m_taken; // a list's entries while it is sorted out
    std::vector<std::unique_ptr<RoutineStateList>> m_scratch; // one due list per step depth
    std::uint64_t m_nextSequence = 0;
    std::size_t m_finishedWaiting = 0; // finished routines still in m_routines
    std::uint32_t m_walkDepth = 0;
};

} // namespace engine
