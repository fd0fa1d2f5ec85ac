/*
 * Answers a pointer-down with a Process_Start respond that has an empty payload, whatever the
 * pointer's data.
 */
#include "ui/widgets/UIPointerDownBtn.h"

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"

namespace ui {

void UIPointerDownBtn::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_Start, engine::Boxed{}));
}

} // namespace ui
