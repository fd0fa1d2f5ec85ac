/*
 * Shows a line of text and leaves the hiding to a delayed routine on the same component; the
 * object's active flag is the visible state, and no field remembers a pending timer.
 */
#include "ui/screens/TargetMessage.h"

#include "core/utils/GameUtils.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Routine.h"

namespace ui {

void TargetMessage::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_back);
    visitor.Visit(_messContainer);
    visitor.Visit(_ui_tField);
}

void TargetMessage::Awake() {
    gameObject().SetActive(false);
}

void TargetMessage::ShowMessage(const std::string& text) {
    _ui_tField->SetText(text);
    gameObject().SetActive(true);
    StartRoutine(core::GameUtils::CallAfterSeconds(kShowSeconds, [this] { gameObject().SetActive(false); }));
}

} // namespace ui
