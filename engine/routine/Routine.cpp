/*
 * Turns a co_await in a routine's body into a wait recorded in its RoutineState. The
 * await_transform overloads here store what the wait needs and then call Begin, which stamps the
 * frame and time, enlists the state with the scheduler and suspends the coroutine. The details go
 * in first because Begin hands the state over. Next-frame waits bypass Begin and go straight to
 * their list.
 */
#include "engine/routine/Routine.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Component.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

using Promise = Routine::promise_type;

// Once this returns, the coroutine goes on to its final suspend, so a routine that throws is
// logged and then ends like one that returned.
void Promise::unhandled_exception() {
    std::string context = "routine";
    if (state && state->owner && state->owner->IsAlive())
        context = std::string(state->owner->TypeName()) + " routine";
    Log::Exception(std::current_exception(), context);
}

void Promise::FinalAwaiter::await_suspend(std::coroutine_handle<Promise> coroutine) const noexcept {
    // The scheduler destroys the frame here, while the routine is suspended at its end.
    if (RoutineState* routine = coroutine.promise().state)
        routine->scheduler->Ended(*routine);
}

void RoutineWaitList::Append(void* frame, RoutineState* state) {
    // Sequence 7 followed by 4 marks the list unsorted, and it stays so until TakeAll.
    if (state->sequence < lastSequence)
        unsorted = true;
    lastSequence = state->sequence;
    const std::uint64_t now = *frameCount;
    // With 3 entries from frame 9, the first append in frame 10 sets lastFrameStart to 3, so
    // CountBefore(10) gives 3.
    if (now != lastFrame) {
        lastFrame = now;
        lastFrameStart = entries.size();
    }
    entries.push_back(RoutineEntry{frame, state});
}

Promise::Awaiter Promise::Begin(RoutineWait wait) {
    const Engine& engine = state->scheduler->engine();
    state->wait = wait;
    state->waitFrame = engine.time().frameCount;
    state->waitBeganBeforeEndOfFrame =
        engine.Phase() != FramePhase::BetweenFrames && engine.Phase() < FramePhase::EndOfFrame;
    state->waitSince = wait == RoutineWait::UnscaledSeconds ? engine.time().unscaledTime : engine.time().time;
    // The next-frame walk's routine leaves its entry there for this wait's list.
    void* frame = std::coroutine_handle<Promise>::from_promise(*this).address();
    if (nextFrameList->current == frame)
        nextFrameList->current = nullptr;
    state->scheduler->Enlist(*state);
    waiting = true;
    return Awaiter{false};
}

Promise::Awaiter Promise::await_transform(EndOfFrame) {
    return Begin(RoutineWait::EndOfFrame);
}

Promise::Awaiter Promise::await_transform(WaitForSeconds wait) {
    state->waitSeconds = wait.seconds;
    return Begin(RoutineWait::ScaledSeconds);
}

Promise::Awaiter Promise::await_transform(WaitForSecondsRealtime wait) {
    state->waitSeconds = wait.seconds;
    return Begin(RoutineWait::UnscaledSeconds);
}

Promise::Awaiter Promise::await_transform(WaitUntil wait) {
    state->predicate = std::move(wait.predicate);
    state->hasExtras = true;
    return Begin(RoutineWait::Until);
}

Promise::Awaiter Promise::await_transform(WaitWhile wait) {
    // Stored negated, so that WaitWhile can share the Until wait.
    state->predicate = [predicate = std::move(wait.predicate)] { return !predicate(); };
    state->hasExtras = true;
    return Begin(RoutineWait::Until);
}

Promise::Awaiter Promise::await_transform(const RoutineHandle& inner) {
    // An empty handle, or one whose routine has ended, gives a ready awaiter: the caller carries
    // on without suspending.
    if (!inner.IsRunning())
        return Awaiter{true};
    // A weak reference, so waiting does not keep the inner routine's state alive.
    state->inner = inner.State();
    return Begin(RoutineWait::Routine);
}

Promise::Awaiter Promise::AwaitOperation(std::shared_ptr<AsyncOperation> operation) {
    if (!operation)
        return Awaiter{true};
    state->operation = std::move(operation);
    state->hasExtras = true;
    return Begin(RoutineWait::Operation);
}

} // namespace engine
