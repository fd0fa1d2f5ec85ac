/*
 * Reports each body that enters the trigger, passing a handle that listeners must resolve before
 * use.
 */
#include "run/hero/CollisionBodyDetector.h"

#include "core/events/StreamEventType.h"

namespace run {

void CollisionBodyDetector::OnTriggerEnter(engine::Collider& other) {
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::PostData,
                                    engine::Boxed(engine::Handle<engine::Collider>(other))));
}

} // namespace run
