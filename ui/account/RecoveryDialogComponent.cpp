/*
 * Wires the two toggles and both buttons once, and sends toggle changes to Refresh, which decides
 * whether continue accepts a press. The action stored by Init runs last, after the dialog is
 * hidden.
 */
#include "ui/account/RecoveryDialogComponent.h"

#include "ui/account/ButtonBinding.h"

namespace ui::account {

void RecoveryDialogComponent::OnEnable() {
    if (m_bound)
        return;
    // Nothing here detaches the handlers on disable, so a second enable must not attach them
    // again.
    m_bound = true;
    if (ButtonComponent* backButton = back.Get())
        BindClick(backButton->button.Get(), this, &RecoveryDialogComponent::OnBackClick);
    for (const auto* toggle : {&recoveryToggle1, &recoveryToggle2})
        if (engine::Toggle* widget = toggle->Get()) {
            widget->onValueChanged().RemoveListener(this, &RecoveryDialogComponent::OnToggleChanged);
            widget->onValueChanged().AddListener(this, &RecoveryDialogComponent::OnToggleChanged);
        }
    BindClick(recoveryContinue.Get(), this, &RecoveryDialogComponent::OnContinueClick);
}

RecoveryDialogComponent& RecoveryDialogComponent::Init(std::function<void()> callback) {
    m_onAccepted = std::move(callback);
    for (const auto* toggle : {&recoveryToggle1, &recoveryToggle2})
        if (engine::Toggle* widget = toggle->Get())
            widget->SetIsOnWithoutNotify(false);
    // SetIsOnWithoutNotify raises no change event, so continue has to be recomputed here; with
    // both toggles off it ends up disabled.
    Refresh();
    return *this;
}

void RecoveryDialogComponent::Refresh() {
    // An unset toggle handle counts as off, which keeps continue disabled.
    const bool both = recoveryToggle1 && recoveryToggle1->isOn() && recoveryToggle2 && recoveryToggle2->isOn();
    if (engine::Button* button = recoveryContinue.Get())
        button->SetInteractable(both);
}

void RecoveryDialogComponent::OnToggleChanged(bool) {
    Refresh();
}

void RecoveryDialogComponent::OnBackClick() {
    Hide();
}

void RecoveryDialogComponent::OnContinueClick() {
    Hide();
    if (m_onAccepted) {
        // Running a copy lets the action call Init and replace m_onAccepted without destroying the
        // function being executed.
        const auto action = m_onAccepted;
        action();
    }
}

} // namespace ui::account
