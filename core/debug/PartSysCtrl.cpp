/*
 * Ties an effect's playback to its object's active state through one countdown, which Init and
 * OnEnable fill from the cached duration and Update drains.
 */
#include "core/debug/PartSysCtrl.h"

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"

namespace core {

void PartSysCtrl::Init(engine::ParticleSystem& particleSystem) {
    m_particleSystem = engine::Handle<engine::ParticleSystem>(&particleSystem);
    m_duration = particleSystem.duration();
    particleSystem.Play(true);
    m_timeLeft = m_duration;
}

void PartSysCtrl::Prepare(engine::ParticleSystem& particleSystem) {
    m_particleSystem = engine::Handle<engine::ParticleSystem>(&particleSystem);
    m_duration = particleSystem.duration();
    // Zero keeps Update idle until OnEnable refills the countdown.
    m_timeLeft = 0.0f;
}

void PartSysCtrl::OnEnable() {
    if (engine::ParticleSystem* system = m_particleSystem.Get()) {
        system->Play(true);
        m_timeLeft = m_duration;
    }
}

void PartSysCtrl::Update() {
    if (m_timeLeft <= 0.0f)
        return;
    m_timeLeft -= engine().time().deltaTime;
    // With 0.05 left, a 0.1 step gives -0.05, so the run ends in this frame and later updates
    // return early.
    if (m_timeLeft <= 0.0f)
        gameObject().SetActive(false);
}

void PartSysCtrl::OnDisable() {
    if (engine::ParticleSystem* system = m_particleSystem.Get())
        system->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

} // namespace core
