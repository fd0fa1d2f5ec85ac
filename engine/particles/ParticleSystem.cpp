#include "engine/particles/ParticleSystem.h"

#include "engine/loop/Engine.h"

namespace engine {

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren)
        return {this};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Record(CallKind kind) {
    m_calls.push_back(Call{kind, engine().time().frameCount});
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren))
        system->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* system : Targets(withChildren))
        system->StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren))
        system->ClearSelf();
}

void ParticleSystem::PlaySelf() {
    Record(CallKind::Play);
    if (m_playing)
        return;
    m_playing = true;
    m_time = 0.0f;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    Record(CallKind::Stop);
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
    std::size_t count = 0;
    for (const Call& call : m_calls)
        count += call.kind == CallKind::Play ? 1u : 0u;
    return count;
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
        if (!m_loop && m_time >= m_duration) {
            m_playing = false;
            m_lingering = m_startLifetime;
        }
    } else if (m_lingering > 0.0f) {
        m_lingering -= dt;
    }
}

} // namespace engine
