/*
 * Steps one tween through its delay, its legs and its end, and fires its callbacks on the way.
 * Frames that stay inside a leg are handled by the inline Step; the others come to StepSlowly,
 * which waits out the delay, calls Begin once and passes the remaining time to Advance. Kill and
 * Complete reach the same end from outside. Since a callback may kill, complete or destroy the
 * target of its own tween, the code checks the result of Fire or IsActive before it goes on. End
 * marks the record and tells the system.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <new>
#include <utility>

#include "engine/log/Log.h"
#include "engine/object/ObjectHeap.h"
#include "engine/tween/TweenSystem.h"

namespace engine::detail {

void TweenCore::StepSlowly(float deltaSeconds) {
    if (ended || paused)
        return;
    if (TargetGone()) {
        EndSilently();
        return;
    }
    // A frame that brings no time (a zero time scale, for instance) leaves the tween as it is.
    if (!(deltaSeconds > 0.0f))
        return;
    // With a delay of 0.5 s, 0.4 s already waited and a 0.2 s frame, the tween begins now and
    // moves by the remaining 0.1 s.
    if (!started) {
        delayElapsed += deltaSeconds;
        if (delayElapsed < delay)
            return;
        deltaSeconds = delayElapsed - delay; // what is left of this frame after the delay
        Begin();
        if (!IsActive())
            return;
    }
    Advance(deltaSeconds);
}

// The flag is set first so that a Complete called from OnStart does not begin again, and the start
// value is captured before that callback can move the target.
void TweenCore::Begin() {
    started = true;
    CaptureStart();
    Fire(kOnStart);
}

void TweenCore::Advance(float deltaSeconds) {
    const std::int32_t total = TotalLoops();
    std::int64_t crossed = 0;
    bool finished = false;
    if (duration > 0.0f) {
        position += deltaSeconds;
        if (position >= duration) {
            // One long frame can cross several loops: with a 1 s duration, position 0.9 and a 1.3
            // s step, 2.2 gives two crossed loops and 0.2 s into the next. A finite tween crosses
            // no more than it has left.
            crossed = static_cast<std::int64_t>(std::floor(position / duration));
            crossed = std::max<std::int64_t>(crossed, 1);
            if (total >= 0)
                crossed = std::min<std::int64_t>(crossed, total - completedLoops);
            position -= duration * static_cast<float>(crossed);
            // Takes up rounding, and the surplus time when the crossed loops were capped.
            position = std::clamp(position, 0.0f, duration);
        }
    } else {
        // Without a duration every frame ends one leg of an endless tween, or all legs of a finite one.
        crossed = total >= 0 ? total - completedLoops : 1;
        position = 0.0f;
    }

    if (crossed > 0) {
        completedLoops = static_cast<std::int32_t>(
            std::min<std::int64_t>(completedLoops + crossed, std::numeric_limits<std::int32_t>::max()));
        finished = total >= 0 && completedLoops >= total;
        if (finished) {
            // Marked before any end callback runs, so that a Complete or Kill(true) from one of
            // them returns at once.
            completing = true;
            // The last leg has no successor, so one step fewer is taken and direction and start
            // stay those of the final leg.
            NextLegs(crossed - 1);
            position = duration;
            ApplyLegEnd(backward);
        } else if (duration > 0.0f) {
            NextLegs(crossed);
        } else {
            // Applied before NextLegs, which would otherwise flip a yoyo first and set the wrong
            // end.
            ApplyLegEnd(backward); // the end of the leg this frame finished
            NextLegs(crossed);
        }
    }
    if (!finished && duration > 0.0f) {
        const float t = position / duration;
        ApplyEased(EaseValue(ease, backward ? 1.0f - t : t));
    }

    if (!Fire(kOnUpdate))
        return;
    // Tested outside the loop, because a very short duration can make crossed large with nothing
    // to call.
    if (present & (1u << kOnStepComplete))
        for (std::int64_t i = 0; i < crossed; ++i)
            if (!Fire(kOnStepComplete))
                return;
    if (finished) {
        if (!Fire(kOnComplete))
            return;
        End();
        Fire(kOnKill);
    }
}

// Only an odd number of legs flips a yoyo; an even number brings it back to the same direction.
void TweenCore::NextLegs(std::int64_t legs) {
    if (legs <= 0)
        return;
    if (loopType == LoopType::Incremental)
        AddChange(legs);
    else if (loopType == LoopType::Yoyo && legs % 2 == 1)
        backward = !backward;
}

void TweenCore::Kill(bool complete) {
    if (ended)
        return;
    // A destroyed target ends the tween without OnKill, even on an explicit kill.
    if (TargetGone()) {
        EndSilently();
        return;
    }
    if (complete && TotalLoops() >= 0) {
        Complete(); // does nothing when already on its way to the end
        return;
    }
    End();
    Fire(kOnKill);
}

void TweenCore::Complete() {
    if (ended)
        return;
    if (TargetGone()) {
        EndSilently();
        return;
    }
    const std::int32_t total = TotalLoops();
    if (total < 0 || completing)
        return;
    if (!started) {
        Begin();
        if (!IsActive())
            return;
    }
    completing = true;
    // Skips to the final leg: with 4 loops and 1 completed, two legs are passed, so a yoyo keeps
    // its direction. OnStepComplete then fires once, however many legs were skipped.
    NextLegs(total - completedLoops - 1);
    completedLoops = total;
    position = duration;
    ApplyLegEnd(backward);
    if (!Fire(kOnUpdate) || !Fire(kOnStepComplete) || !Fire(kOnComplete))
        return;
    End();
    Fire(kOnKill);
}

void TweenCore::SetTarget(const TweenId& target) {
    id = target;
    // Drops the previous target's record, so its destruction no longer ends this tween. Ids
    // without a life record leave it empty.
    life.reset();
    if (const ObjectLife* record = target.Life()) {
        if (record->alive && record->object)
            life = record->object->Life();
        else
            EndSilently(); // already destroyed
    }
}

void TweenCore::SetCallback(TweenEvent event, std::function<void()> callback) {
    // Assigning the slot would destroy the function object that is still executing.
    if (firing & (1u << event)) {
        Log::Error("A tween callback cannot replace itself while it runs; the change is ignored.");
        return;
    }
    if (!callbacks)
        callbacks.reset(new (object_heap::Allocate(sizeof(CallbackTable))) CallbackTable{});
    callbacks->slots[event] = std::move(callback);
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << event);
    // An empty callback clears its bit, which keeps Fire from calling an empty std::function.
    present = static_cast<std::uint8_t>(callbacks->slots[event] ? present | bit : present & ~bit);
}

void TweenCore::CallbackTableDelete::operator()(CallbackTable* table) const noexcept {
    table->~CallbackTable();
    object_heap::Free(table, sizeof(CallbackTable));
}

// Does not test ended beforehand, because OnKill is fired after End.
bool TweenCore::Fire(TweenEvent event) {
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << event);
    // A callback already running (it killed or completed its own tween) is not entered again.
    if ((present & bit) && !(firing & bit)) {
        const std::uint8_t before = firing;
        firing = static_cast<std::uint8_t>(firing | bit);
        // Like an engine hook, a failing callback is logged and the frame goes on.
        try {
            callbacks->slots[event]();
        } catch (...) {
            Log::Exception(std::current_exception(), "tween callback");
        }
        firing = before;
    }
    if (!ended && TargetGone())
        EndSilently();
    return !ended;
}

// The guard makes the system hear of each ended tween once.
void TweenCore::End() {
    if (ended)
        return;
    ended = true;
    if (system)
        system->NoteEnded();
}

} // namespace engine::detail
