#pragma once
// TweenCore: the record of one tween, owned by its TweenSystem (Tween handles only observe it).
// It holds the timing settings, the callbacks and the progress, and steps itself; the value it
// moves lives in a derived ValueTween. Records are freed by the system between frames once they
// have ended, never while one of their callbacks runs. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Transform;

class TweenSystem;

// How a tween with several loops runs its legs: each from the start again (Restart), forth and
// back (Yoyo), or each starting where the last ended and adding the same change (Incremental).
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

namespace detail {

// The callbacks a tween fires, in the order they come within one frame.
enum TweenEvent : std::uint8_t {
    kOnStart,
    kOnUpdate,
    kOnStepComplete,
    kOnComplete,
    kOnKill,
    kTweenEventCount,
};

class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // One frame of the tween's clock (already scaled or not, as the tween asks). The common
    // frame, inside a leg, is handled here.
    void Step(float deltaSeconds) {
        if (started && !ended && !paused && deltaSeconds > 0.0f && !TargetGone()) {
            const float next = position + deltaSeconds;
            if (next < duration) {
                position = next;
                const float t = next / duration;
                ApplyEased(EaseValue(ease, backward ? 1.0f - t : t));
                if (present & kUpdateBit)
                    Fire(kOnUpdate);
                return;
            }
        }
        StepSlowly(deltaSeconds);
    }
    // Kill without completing fires OnKill; with complete, a finite tween first completes.
    void Kill(bool complete);
    // Jumps to the end of the last loop and completes; an endless tween has no end and is left.
    void Complete();
    // Sets a callback; a callback cannot replace itself while it runs (that is refused and logged).
    void SetCallback(TweenEvent event, std::function<void()> callback);
    // Binds the tween to a target: an object id also ends the tween silently once it is destroyed.
    void SetTarget(const TweenId& id);

    // Seconds moved, all loops counted, the delay not.
    double Elapsed() const {
        if (completedLoops >= TotalLoops() && TotalLoops() >= 0)
            return static_cast<double>(duration) * static_cast<double>(completedLoops);
        return static_cast<double>(duration) * static_cast<double>(completedLoops) +
               static_cast<double>(position);
    }
    bool TargetGone() const { return life && !life->alive; }
    bool IsActive() const { return !ended && !TargetGone(); }
    std::int32_t TotalLoops() const { return loops < 0 ? -1 : (loops == 0 ? 1 : loops); }

    // Hot state first: a frame reads these, the rest only on events.
    float position = 0.0f; // seconds into the current loop
    float duration = 0.0f;
    Ease ease = kDefaultEase;
    bool started = false;
    bool paused = false;
    bool ended = false;
    bool backward = false; // the current leg of a yoyo runs from the end to the start
    bool unscaled = false;
    std::uint8_t present = 0; // bits of the events that have a callback
    std::uint8_t firing = 0;  // bits of the events whose callbacks are running
    std::uint64_t createdFrame = 0;
    std::shared_ptr<ObjectLife> life;
    // Memory a step of this tween writes (its target), fetched ahead by the system's walk; none
    // when nullptr. Only a hint: it is never read through.
    const void* hotTarget = nullptr;
    std::size_t hotTargetSize = 0;
    // The transform a step moves, when the target is one: what its change walks below it is
    // fetched ahead too.
    const Transform* hotTransform = nullptr;

    // Settings and the rest of the progress.
    TweenSystem* system = nullptr;
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    std::int32_t loops = 1; // -1: endless
    std::int32_t completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    bool completing = false; // at its end, firing the end callbacks
    TweenId id;
    // Made when the first callback is set (most tweens have none or one), in the object heap, so
    // that a tween with a callback made mid-run asks nothing of the general heap.
    struct CallbackTable {
        std::function<void()> slots[kTweenEventCount];
    };
    struct CallbackTableDelete {
        void operator()(CallbackTable* table) const noexcept;
    };
    std::unique_ptr<CallbackTable, CallbackTableDelete> callbacks;

protected:
    // Reads the start value from the target unless one was given, and works out the change.
    virtual void CaptureStart() = 0;
    // Sets the target to start + change x eased.
    virtual void ApplyEased(float eased) = 0;
    // Sets the exact end of the current leg (its start when the leg runs backward).
    virtual void ApplyLegEnd(bool backward) = 0;
    // Incremental loops: the start moves on by the change, `times` times.
    virtual void AddChange(std::int64_t times) = 0;

private:
    static constexpr std::uint8_t kUpdateBit = 1u << kOnUpdate;

    void StepSlowly(float deltaSeconds);
    void Begin();
    void Advance(float deltaSeconds);
    // Moves the leg state on by `legs` new legs (yoyo direction, incremental start).
    void NextLegs(std::int64_t legs);
    // Runs a callback (an exception it throws is logged); false when the tween ended meanwhile (by the
    // callback, or because its target was destroyed, which ends it silently).
    bool Fire(TweenEvent event);
    void End();
    void EndSilently() { End(); }
};

} // namespace detail
} // namespace engine
