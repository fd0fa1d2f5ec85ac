#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Prefetch.h"
#include "engine/core/WalkScope.h"
#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"

namespace engine {

TweenSystem::TweenSystem(Engine& engine) : m_engine(engine) {
    m_tweens.reserve(256);
}

TweenSystem::~TweenSystem() {
    // Records may outlive this only while a handle call holds one; they must not reach back.
    for (auto& tween : m_tweens)
        tween->system = nullptr;
}

TweenSystem& TweenSystem::Of(Engine& engine) {
    return engine.System<TweenSystem>();
}

Tween TweenSystem::Add(std::shared_ptr<detail::TweenCore> core, float duration) {
    core->system = this;
    core->duration = duration > 0.0f ? duration : 0.0f; // also NaN
    core->createdFrame = m_engine.time().frameCount;
    Tween handle(core);
    if (core->hotTransform)
        ++m_transformTargets;
    m_tweens.push_back(std::move(core));
    return handle;
}

void TweenSystem::OnTweens(Engine& engine) {
    if (m_walking == 0 && m_endedSinceSweep > 0)
        Sweep();
    WalkScope walk(m_walking);
    const TimeState& time = engine.time();
    const float scaled = time.deltaTime;
    const float unscaled = time.unscaledDeltaTime;
    const std::uint64_t frame = time.frameCount;
    // Tweens created by callbacks land past `count` and wait for the next frame. The vector may
    // grow meanwhile, so it is indexed afresh each time; records themselves never move.
    // In a large level the records and their targets lie far apart in memory: each step asks for
    // a later record, and for the target and life of a nearer one, ahead of time, so that their
    // loads overlap with the work of this step.
    // A transform target's change also walks its children: what that walk reads is asked for in
    // the steps after its transform's, kStepGap records nearer each (time for the one before to
    // arrive).
    constexpr std::size_t kStepGap = 2;
    constexpr std::size_t kTarget = kStepGap * (1 + Transform::kChildLinkSteps) - 1;
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kTarget + 4 < count) {
            const char* record = reinterpret_cast<const char*>(m_tweens[i + kTarget + 4].get());
            __builtin_prefetch(record);
            __builtin_prefetch(record + 64);
        }
        if (i + kTarget < count) {
            const detail::TweenCore& ahead = *m_tweens[i + kTarget];
            if (ahead.life)
                __builtin_prefetch(ahead.life.get());
            if (ahead.hotTarget)
                PrefetchLines(ahead.hotTarget, ahead.hotTargetSize);
        }
        for (int step = 0; m_transformTargets > 0 && step < Transform::kChildLinkSteps; ++step)
            if (const std::size_t at = i + kTarget - kStepGap * (1 + static_cast<std::size_t>(step));
                at < count) {
                const detail::TweenCore& ahead = *m_tweens[at];
                if (ahead.hotTransform && !ahead.ended && !ahead.TargetGone())
                    ahead.hotTransform->PrefetchChildLinks(step);
            }
        detail::TweenCore& tween = *m_tweens[i];
        if (tween.ended || tween.createdFrame == frame)
            continue;
        tween.Step(tween.unscaled ? unscaled : scaled);
    }
}

void TweenSystem::Sweep() {
    std::erase_if(m_tweens, [](const std::shared_ptr<detail::TweenCore>& tween) { return tween->ended; });
    m_transformTargets = static_cast<std::size_t>(
        std::count_if(m_tweens.begin(), m_tweens.end(), [](const std::shared_ptr<detail::TweenCore>& tween) {
            return tween->hotTransform != nullptr;
        }));
    m_endedSinceSweep = 0;
}

template <class Visit> std::size_t TweenSystem::ForEachOf(const TweenId& target, Visit&& visit) {
    if (!target.IsSet())
        return 0;
    WalkScope walk(m_walking);
    std::size_t touched = 0;
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore& tween = *m_tweens[i];
        if (!tween.IsActive() || !(tween.id == target))
            continue;
        visit(tween);
        ++touched;
    }
    return touched;
}

std::size_t TweenSystem::Kill(const TweenId& target, bool complete) {
    return ForEachOf(target, [&](detail::TweenCore& tween) { tween.Kill(complete); });
}

std::size_t TweenSystem::Complete(const TweenId& target) {
    return ForEachOf(target, [](detail::TweenCore& tween) { tween.Complete(); });
}

std::size_t TweenSystem::Pause(const TweenId& target) {
    return ForEachOf(target, [](detail::TweenCore& tween) { tween.paused = true; });
}

std::size_t TweenSystem::Play(const TweenId& target) {
    return ForEachOf(target, [](detail::TweenCore& tween) { tween.paused = false; });
}

std::size_t TweenSystem::KillAll(bool complete) {
    WalkScope walk(m_walking);
    std::size_t touched = 0;
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore& tween = *m_tweens[i];
        if (!tween.IsActive())
            continue;
        tween.Kill(complete);
        ++touched;
    }
    return touched;
}

bool TweenSystem::IsTweening(const TweenId& target) const {
    return target.IsSet() && std::any_of(m_tweens.begin(), m_tweens.end(), [&](const auto& tween) {
               return tween->IsActive() && tween->id == target;
           });
}

std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& tween) { return tween->IsActive(); }));
}

} // namespace engine
