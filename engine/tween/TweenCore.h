#pragma once
// TweenCore: the record of one tween, owned by its TweenSystem (Tween handles only observe it).
// It holds the timing settings, the callbacks and the progress, and steps itself; the value it
// moves lives in a derived ValueTween. Records are freed by the system between frames once they
// have ended, never while one of their callbacks runs. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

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

    // One frame of the tween's clock (already scaled or not, as the tween asks).
    void Step(float deltaSeconds);
    // Kill without completing fires OnKill; with complete, a finite tween first completes.
    void Kill(bool complete);
    // Jumps to the end of the last loop and completes; an endless tween has no end and is left.
    void Complete();
    // Sets a callback; a callback cannot replace itself while it runs (that is refused and logged).
    void SetCallback(TweenEvent event, std::function<void()> callback);
    // Binds the tween to a target: an object id also ends the tween silently once it is destroyed.
    void SetTarget(const TweenId& id);

    bool TargetGone() const { return life && !life->alive; }
    bool IsActive() const { return !ended && !TargetGone(); }
    std::int32_t TotalLoops() const { return loops < 0 ? -1 : (loops == 0 ? 1 : loops); }

    // Settings.
    TweenSystem* system = nullptr;
    float duration = 0.0f;
    float delay = 0.0f;
    std::int32_t loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    TweenId id;
    std::shared_ptr<ObjectLife> life;

    std::function<void()> callbacks[kTweenEventCount];
    std::uint8_t firing = 0; // bits of the events whose callbacks are running

    // Progress.
    std::uint64_t createdFrame = 0;
    float delayElapsed = 0.0f;
    float position = 0.0f; // seconds into the current loop
    double elapsed = 0.0;  // seconds moved, all loops, delay excluded
    std::int32_t completedLoops = 0;
    bool started = false;
    bool paused = false;
    bool ended = false;
    bool backward = false;   // the current leg of a yoyo runs from the end to the start
    bool completing = false; // at its end, firing the end callbacks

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
