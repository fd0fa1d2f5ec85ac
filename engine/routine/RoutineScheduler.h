#pragma once
// RoutineScheduler: the routines of one engine. The engine calls Step at the routine point of
// each frame and StepEndOfFrame at the frame's end. Waiting routines sit in one list per kind of
// wait (next frame, end of frame, seconds, conditions); a step takes the due ones of each list
// and resumes them in start order, checking a condition when its routine's turn comes (so it
// sees what the routines resumed before it did). A routine started during a step is first
// visited by a later one. Main thread only.
//
// The common case, only next-frame waits, is walked in place: each routine that waits for the
// next frame again keeps its entry (its wait writes nothing), so a resumption costs an indirect
// call and a few instructions. A routine stopped while it waits is destroyed at once; its entry
// stays until a walk passes it. While any such entry exists, or a running routine was asked to
// stop, the walks check each routine's state (`m_unusual`).

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Engine;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine);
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

    // Called by the promise when the routine suspends on a wait other than the next frame.
    void Enlist(RoutineState& state);
    // Called by the promise when the routine's body has ended.
    void Ended(RoutineState& state);
    void Append(WaitList list, RoutineState& state) { m_lists[list].Append(state.coroutine.address(), &state); }
    // Whether a live routine is suspended on a wait (and so can be ended at once).
    bool IsWaiting(const RoutineState& state) const {
        return state.coroutine && state.coroutine.promise().waiting &&
               state.coroutine.address() != m_lists[kNextFrameList].current;
    }
    // Resumes the next-frame list as it stands when it is the only list with waiting routines
    // and is in start order: no due list is built, and the routines that wait for the next
    // frame again keep their places.
    bool StepNextFrameOnly();
    // A next-frame walk in progress: its entries, of which the first `kept` are routines resumed
    // so far that wait for the next frame again. A step run from inside one of its routines
    // hands those to the list first (`handedOver`), as they would be there had they appended.
    struct NextFrameWalk {
        RoutineEntryList* walked = nullptr;
        std::uint64_t frame = 0;
        std::size_t kept = 0;
        bool handedOver = false;
        NextFrameWalk* outer = nullptr;
    };
    // Resumes `walk.walked[0, due)` in their order, moving those that wait for the next frame
    // again to the front; returns how many they are.
    std::size_t WalkNextFrame(NextFrameWalk& walk, std::size_t due);
    // After the walk resumed `entry`: whether it keeps its place (a routine asked to stop while
    // it ran ends here instead; after a hand-over it appends itself to the list instead).
    bool KeepsPlace(const RoutineEntry& entry, const NextFrameWalk& walk);
    // Puts `entries[0, kept)` before what was appended to the next-frame list since `frame`.
    void RefillNextFrameList(RoutineEntryList& entries, std::size_t kept, std::uint64_t frame);
    // A step begun inside the innermost walk: the walk's kept routines go back to the list.
    void HandOverWalk();
    // Moves the due routines of a list into `due` (conditions: every one waiting since an
    // earlier frame, checked later); keeps the others.
    void TakeDue(WaitList list, RoutineEntryList& due);
    // Resumes `due` in start order.
    void ResumeInOrder(RoutineEntryList& due);
    bool ConditionHolds(RoutineState& state) const;
    // Whether a list's entry is for a routine that ended while it waited: it leaves the list.
    bool DropIfEnded(const RoutineEntry& entry) {
        if (!entry.state->finished)
            return false;
        entry.state->leftInList = false;
        m_unusual -= 1;
        return true;
    }
    // Runs the routine up to its next wait (or its end), after which its frame may be gone;
    // inline for the step's loop.
    [[gnu::always_inline]] void Resume(void* frame, RoutineState& state) {
        auto coroutine = std::coroutine_handle<Routine::promise_type>::from_address(frame);
        coroutine.promise().waiting = false;
        coroutine.resume();
        if (m_unusual != 0) [[unlikely]]
            AfterUnusualResume(state);
    }
    // Ends a routine asked to stop while it ran, now that it waits.
    void AfterUnusualResume(RoutineState& state);
    void Finish(RoutineState& state);
    RoutineEntryList& Scratch();
    void EndStep();

    Engine& m_engine;
    std::vector<std::shared_ptr<RoutineState>> m_routines; // owners, in start order
    RoutineWaitList m_lists[kListCount];
    RoutineEntryList m_taken; // a list's entries while it is sorted out
    std::vector<std::unique_ptr<RoutineEntryList>> m_scratch; // one due list per step depth
    std::uint64_t m_nextSequence = 0;
    // Routines asked to stop while running, plus list entries left by routines that ended while
    // waiting: while there are none, a step resumes its routines without looking at their states.
    std::size_t m_unusual = 0;
    std::size_t m_finishedWaiting = 0; // finished routines still in m_routines
    std::uint32_t m_walkDepth = 0;
    NextFrameWalk* m_walk = nullptr; // the innermost next-frame walk in progress
};

} // namespace engine
