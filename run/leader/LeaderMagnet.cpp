/*
 * Gives the leader a timed coin magnet: a pickup taken while one is active only updates its
 * lifetime, otherwise a new child object is built and remembered.
 */
#include "core/utils/HiddenStrings.h"
#include "engine/loop/Engine.h"
#include "engine/physics/LayerMask.h"
#include "run/leader/LeaderHero.h"
#include "run/pickups/MagneticBehaviour.h"

namespace run {

namespace {
constexpr auto kMagnetName = core::HiddenStrings::Hide("Magnet");
constexpr auto kMagnetLayer = core::HiddenStrings::Hide("Magnet");
} // namespace

void LeaderHero::InstallMagnet(float lifeTime) {
    if (MagneticBehaviour* working = magnet())
        if (auto* active = dynamic_cast<MagnetActiveState*>(working->CurrentState())) {
            active->UpdateLifeTime(lifeTime);
            return;
        }
    engine::GameObject& object = engine().CreateObject(kMagnetName.Text(), &gameObject());
    const std::int32_t layer = engine::LayerMask::NameToLayer(kMagnetLayer.Text());
    // A negative index means no layer has that name, so the child keeps the layer it was created
    // with.
    if (layer >= 0)
        object.SetLayer(layer);
    object.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    auto& behaviour = object.AddComponent<MagneticBehaviour>();
    // Stored before Init, so magnet() already finds the new behaviour while Init runs.
    m_magnet = &behaviour;
    behaviour.Init(this, lifeTime);
}

MagneticBehaviour* LeaderHero::magnet() const {
    return dynamic_cast<MagneticBehaviour*>(m_magnet.Get());
}

} // namespace run
