/*
 * Binds the dialog's buttons on the first enable and routes each press to a stored action or to
 * Hide. The handlers read the stored actions at press time, so SetCallback may come before or
 * after the binding and may be repeated without binding again.
 */
#include "ui/account/LogoutDialogComponent.h"

#include "ui/account/ButtonBinding.h"

namespace ui::account {

namespace {

// Runs a copy because the action may itself call SetCallback, which would replace the function
// object while it is executing. An empty action is skipped.
void RunIfSet(const std::function<void()>& action) {
    if (action) {
        const auto copy = action;
        copy();
    }
}

} // namespace

void LogoutDialogComponent::OnEnable() {
    // Enabling happens again whenever the dialog is shown again; the flag keeps the handlers from
    // being bound a second time.
    if (m_bound)
        return;
    m_bound = true;
    if (ButtonComponent* logout = logoutButton.Get())
        BindClick(logout->button.Get(), this, &LogoutDialogComponent::OnLogoutClick);
    if (ButtonComponent* erase = eraseButton.Get())
        BindClick(erase->button.Get(), this, &LogoutDialogComponent::OnEraseClick);
    for (const auto& cancel : cancelButtons)
        if (ButtonComponent* button = cancel.Get())
            BindClick(button->button.Get(), this, &LogoutDialogComponent::OnCancelClick);
}

void LogoutDialogComponent::OnLogoutClick() {
    RunIfSet(m_onLogout);
    PlayButtonCue();
}

void LogoutDialogComponent::OnEraseClick() {
    RunIfSet(m_onErase);
    PlayButtonCue();
}

void LogoutDialogComponent::OnCancelClick() {
    Hide();
    PlayButtonCue();
}

void LogoutDialogComponent::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(logoutButton);
    visitor.Visit(eraseButton);
    for (auto& cancel : cancelButtons)
        visitor.Visit(cancel);
}

} // namespace ui::account
