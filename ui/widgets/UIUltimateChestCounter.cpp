/*
 * Shows the chest progress on enabling and turns a tap into a command for the parent screen. The
 * numbers come from UltimateChestProgress, and nothing is stored here.
 */
#include "ui/widgets/UIUltimateChestCounter.h"

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/observer/Pack.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/widgets/UltimateChestProgress.h"

namespace ui {

void UIUltimateChestCounter::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(button);
    visitor.Visit(currentBossDeathText);
    visitor.Visit(targetBossDeathText);
    visitor.Visit(slider);
}

void UIUltimateChestCounter::OnEnable() {
    if (ButtonComponent* tap = button.Get())
        tap->Button().onClick().AddListener(this, &UIUltimateChestCounter::OnButtonClick);
    // This is the one place that writes the counts, so they stay as they are until the next
    // enabling.
    UltimateChestProgress::Read().Show(currentBossDeathText, targetBossDeathText, slider);
}

void UIUltimateChestCounter::OnDisable() {
    // Takes the same object and method as the add, so that handlers of other code stay on the
    // button.
    if (ButtonComponent* tap = button.Get())
        tap->Button().onClick().RemoveListener(this, &UIUltimateChestCounter::OnButtonClick);
}

void UIUltimateChestCounter::OnButtonClick() {
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Global_PostData_UI,
                                    Selvane::Pack::Of(StartScreenCommand::ShowUltimateChestTooltip)));
}

} // namespace ui
