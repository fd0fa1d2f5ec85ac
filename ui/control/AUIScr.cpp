/*
 * Gives routed screens their default activation and wraps their commands for sending.
 */
#include "ui/control/AUIScr.h"

#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "engine/object/GameObject.h"

namespace ui {

void AUIScr::Init(const ObjectArray& /*data*/) {
    gameObject().SetActive(false);
}

void AUIScr::UpdateView(const ObjectArray& /*data*/) {
    gameObject().SetActive(true);
}

void AUIScr::PostData(const ObjectArray& data) {
    // ScrType is virtual, so the pack carries the derived screen's id; data stays nested as one
    // element.
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::PostData, Selvane::Pack::Of(ScrType(), data)));
}

engine::Boxed AUIScr::GetData(const ObjectArray& /*data*/) {
    return {};
}

} // namespace ui
