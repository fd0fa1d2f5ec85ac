/*
 * Keeps an effect's timing as a playing flag with elapsed time, then a linger countdown once
 * emission ends. Play, Stop and Clear fan out through ForTargets to the Self methods, which log
 * the call through Record before changing state. Update advances one of the two clocks per frame,
 * while OnEnable starts this system alone.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/loop/Engine.h"

namespace engine {

template <class Visit> void ParticleSystem::ForTargets(bool withChildren, Visit call) {
    if (!withChildren) {
        call(*this);
        return;
    }
    // The calls below reach no other code, so the kept list cannot be reused while it is walked.
    gameObject().GetComponentsInChildren(m_targets, true);
    for (ParticleSystem* system : m_targets)
        call(*system);
    m_targets.clear();
}

void ParticleSystem::Record(CallKind kind) {
    if (kind == CallKind::Play)
        ++m_playCount;
    // The room is made once (a copy carries its original's calls but not their room).
    if (m_calls.capacity() < kKeptCalls)
        m_calls.reserve(kKeptCalls);
    else if (m_calls.size() == kKeptCalls)
        m_calls.erase(m_calls.begin());
    // At 64 kept calls the oldest was erased above, so this push stays within the reserved room.
    m_calls.push_back(Call{kind, engine().time().frameCount});
}

void ParticleSystem::Play(bool withChildren) {
    ForTargets(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTargets(withChildren, [behavior](ParticleSystem& system) { system.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTargets(withChildren, [](ParticleSystem& system) { system.ClearSelf(); });
}

void ParticleSystem::PlaySelf() {
    Record(CallKind::Play);
    // The call is recorded and counted even when the system is already playing; only the restart
    // of the clock is skipped.
    if (m_playing)
        return;
    m_playing = true;
    m_time = 0.0f;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    Record(CallKind::Stop);
    // Only a playing system starts the countdown, so a second Stop does not prolong particles
    // already fading.
    if (m_playing)
        m_lingering = m_startLifetime;
    m_playing = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear)
        m_lingering = 0.0f;
}

void ParticleSystem::ClearSelf() {
    Record(CallKind::Clear);
    m_lingering = 0.0f;
}

std::size_t ParticleSystem::PlayCount() const {
    return m_playCount;
}

void ParticleSystem::OnEnable() {
    if (m_playOnAwake)
        PlaySelf();
}

void ParticleSystem::OnDisable() {
    m_playing = false;
    m_lingering = 0.0f;
}

void ParticleSystem::Update() {
    const float dt = engine().time().deltaTime;
    if (m_playing) {
        m_time += dt;
        // With duration 1 and steps of 0.4, emission ends on the third update at 1.2; the
        // overshoot is not taken off the linger time.
        if (!m_loop && m_time >= m_duration) {
            m_playing = false;
            m_lingering = m_startLifetime;
        }
    } else if (m_lingering > 0.0f) {
        m_lingering -= dt;
    }
}

} // namespace engine
