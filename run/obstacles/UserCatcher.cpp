/*
 * Turns a money carrier's entry into a trigger into an effect, a sound and an event, leaving the
 * cost to the listening obstacle.
 */
#include "run/obstacles/UserCatcher.h"

#include "core/events/StreamEventType.h"
#include "data/user/UserDataStore.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "presentation/FxManager.h"
#include "presentation/SoundManager.h"
#include "run/contact/IMoneyCarrier.h"

namespace run {

void UserCatcher::Start() {
    // Without loaded user data the zone falls back to the ordinary effect.
    auto& data = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
    _seasonFx = data && data->Season_isSwitchedOn();
}

void UserCatcher::OnTriggerEnter(engine::Collider& other) {
    IMoneyCarrier* carrier = other.gameObject().GetComponent<IMoneyCarrier>();
    if (!carrier)
        return;
    // The point of the entering collider nearest to this zone's position.
    const engine::Vector3 contact = other.ClosestPoint(transform().position());
    presentation::FxManager::Instance().ShowFx(_seasonFx ? FxType::SeasonObstacle : FxType::Blood, contact);
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::OnHitObstacle);
    // Boxed as IMoneyCarrier*, the type CutMoney unboxes.
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::PostData, engine::Boxed(carrier)));
}

} // namespace run
