/*
 * Tells a gate who entered one of its sides, boxing the pointer as IGateUser*, the exact type
 * AGate::OnSidePassed asks for.
 */
#include "run/gates/GateCrowdCatcher.h"

#include "core/events/StreamEventType.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "run/contact/IGateUser.h"

namespace run {

void GateCrowdCatcher::OnTriggerEnter(engine::Collider& other) {
    if (IGateUser* user = other.gameObject().GetComponent<IGateUser>())
        DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::PostData, engine::Boxed(user)));
}

} // namespace run
