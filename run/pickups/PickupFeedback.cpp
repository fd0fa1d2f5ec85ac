/*
 * Retires a collected pickup and gives its sound and visual answer, in one static call that keeps
 * no state.
 */
#include "run/pickups/PickupFeedback.h"

#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"
#include "presentation/FxManager.h"
#include "presentation/SoundManager.h"

namespace run {

void PickupFeedback::Collect(engine::Component& pickup) {
    // Copied out before Destroy, so the puff's place no longer depends on the object.
    const engine::Vector3 at = pickup.transform().position();
    pickup.engine().Destroy(pickup.gameObject());
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::OnGemRise);
    presentation::FxManager::Instance().ShowFx(FxType::GreenPuff, at);
}

} // namespace run
