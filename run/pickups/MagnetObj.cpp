/*
 * Hands a magnet's life time to the first money carrier that touches the pickup.
 */
#include "run/pickups/MagnetObj.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "run/contact/IMoneyCarrier.h"
#include "run/pickups/PickupFeedback.h"

namespace run {

void MagnetObj::OnTriggerEnter(engine::Collider& other) {
    if (m_collected)
        return;
    auto* carrier = other.gameObject().GetComponent<IMoneyCarrier>();
    if (!carrier)
        return;
    // Set before the calls below, so another contact cannot add the life time twice.
    m_collected = true;
    carrier->InstallMagnet(_timeLife);
    PickupFeedback::Collect(*this);
}

} // namespace run
