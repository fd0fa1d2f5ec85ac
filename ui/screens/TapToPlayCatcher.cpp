/*
 * A pointer press and a direct Tap call end in the same dispatch, which carries an empty payload.
 */
#include "ui/screens/TapToPlayCatcher.h"

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"

namespace ui {

void TapToPlayCatcher::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    Tap();
}

void TapToPlayCatcher::Tap() {
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_Start, engine::Boxed{}));
}

} // namespace ui
