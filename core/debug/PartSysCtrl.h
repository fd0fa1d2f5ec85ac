#pragma once
// PartSysCtrl: runs one particle effect as a one-shot for a pool. Init (or re-activating the
// object) plays the effect with its children and counts down its duration in scaled time; at 0
// the controller switches its own object off, and deactivation stops emission (live particles
// stay). IsWorking reads the object's own active switch. The particle system is held by handle.
// Main thread only.

#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/particles/ParticleSystem.h"

namespace core {

class PartSysCtrl final : public engine::ComponentOf<PartSysCtrl> {
public:
    PartSysCtrl() = default;
    PartSysCtrl(const PartSysCtrl&) = default;

    // The particle system must be given: its duration is read before anything else.
    void Init(engine::ParticleSystem& particleSystem);
    // Init without playing, for an instance made ahead of its first use on a switched-off object:
    // switching the object on plays it.
    void Prepare(engine::ParticleSystem& particleSystem);
    bool IsWorking() const { return gameObject().activeSelf(); }
    float TimeLeft() const { return m_timeLeft; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(m_particleSystem); }

private:
    engine::Handle<engine::ParticleSystem> m_particleSystem;
    float m_duration = 0.0f;
    float m_timeLeft = 0.0f;
};

} // namespace core
