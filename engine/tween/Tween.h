#pragma once
// Tween: a handle to one tween of a TweenSystem, with the fluent settings (ease, delay, loops,
// clock, target, callbacks) and the controls (kill, complete, pause, play). The handle only
// observes: once the tween has ended and the system has dropped it, every call on the handle
// does nothing and the queries read "not active". Copies name the same tween. Main thread only.

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine {

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : m_core(core), m_set(true) {}

    // Whether the handle was ever given a tween (it stays set after the tween ends).
    bool IsSet() const { return m_set; }
    // Not yet completed or killed, and its target (if any) not destroyed.
    bool IsActive() const {
        auto core = m_core.lock();
        return core && core->IsActive();
    }
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const {
        auto core = m_core.lock();
        return core && core->IsActive() && !core->paused;
    }
    // Seconds the tween has moved, all loops counted, its delay not; 0 once it is dropped.
    float Elapsed() const {
        auto core = m_core.lock();
        return core ? static_cast<float>(core->Elapsed()) : 0.0f;
    }
    float Duration() const {
        auto core = m_core.lock();
        return core ? core->duration : 0.0f;
    }
    std::int32_t CompletedLoops() const {
        auto core = m_core.lock();
        return core ? core->completedLoops : 0;
    }

    // --- Settings (take effect from the next step) ---------------------------------------
    Tween& SetEase(Ease ease) {
        return Change([&](detail::TweenCore& core) { core.ease = ease; });
    }
    // Seconds of the tween's own clock before it starts moving (and reads its start value).
    Tween& SetDelay(float seconds) {
        return Change([&](detail::TweenCore& core) { core.delay = seconds > 0.0f ? seconds : 0.0f; });
    }
    // count -1 loops without end; 0 and 1 both play once.
    Tween& SetLoops(std::int32_t count, LoopType type = LoopType::Restart) {
        return Change([&](detail::TweenCore& core) {
            core.loops = count < 0 ? -1 : count;
            core.loopType = type;
        });
    }
    // Scaled time by default; unscaled time keeps running while the game is slowed or frozen.
    Tween& SetUpdate(bool unscaledTime) {
        return Change([&](detail::TweenCore& core) { core.unscaled = unscaledTime; });
    }
    // What the tween is about, for the system's by-target calls. An engine object (or a handle to
    // one) also ends the tween silently, without callbacks, once that object is destroyed.
    Tween& SetTarget(const TweenId& target) {
        return Change([&](detail::TweenCore& core) { core.SetTarget(target); });
    }

    // --- Callbacks (order within a frame: OnStart, OnUpdate, OnStepComplete, OnComplete, OnKill)
    // When it starts moving, after its delay.
    Tween& OnStart(Callback callback) { return SetCallback(detail::kOnStart, std::move(callback)); }
    // After each step has been applied to the target.
    Tween& OnUpdate(Callback callback) { return SetCallback(detail::kOnUpdate, std::move(callback)); }
    // At the end of each loop.
    Tween& OnStepComplete(Callback callback) {
        return SetCallback(detail::kOnStepComplete, std::move(callback));
    }
    // Once, at the end of the last loop (never for an endless tween, never after a kill).
    Tween& OnComplete(Callback callback) { return SetCallback(detail::kOnComplete, std::move(callback)); }
    // When the tween ends by completing or by a kill (not when its target is destroyed).
    Tween& OnKill(Callback callback) { return SetCallback(detail::kOnKill, std::move(callback)); }

    // --- Controls ------------------------------------------------------------------------
    // Ends the tween where it stands; with complete, a finite tween jumps to its end first.
    void Kill(bool complete = false) {
        if (auto core = m_core.lock())
            core->Kill(complete);
    }
    // Jumps to the end of the last loop, fires the end callbacks and ends; endless tweens are left.
    void Complete() {
        if (auto core = m_core.lock())
            core->Complete();
    }
    void Pause() {
        Change([](detail::TweenCore& core) { core.paused = true; });
    }
    void Play() {
        Change([](detail::TweenCore& core) { core.paused = false; });
    }
    void TogglePause() {
        Change([](detail::TweenCore& core) { core.paused = !core.paused; });
    }
    // Forgets the tween (it goes on running); IsSet reads false afterwards.
    void Reset() {
        m_core.reset();
        m_set = false;
    }

    // The same tween (or both unset).
    friend bool operator==(const Tween& a, const Tween& b) {
        return a.m_set == b.m_set && !a.m_core.owner_before(b.m_core) && !b.m_core.owner_before(a.m_core);
    }

private:
    template <class F> Tween& Change(F&& change) {
        if (auto core = m_core.lock())
            change(*core);
        return *this;
    }
    Tween& SetCallback(detail::TweenEvent event, Callback callback) {
        if (auto core = m_core.lock())
            core->SetCallback(event, std::move(callback));
        return *this;
    }

    std::weak_ptr<detail::TweenCore> m_core;
    bool m_set = false;
};

} // namespace engine
