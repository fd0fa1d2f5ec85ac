#pragma once
// LogoutDialogComponent: the logout dialog: logout and erase run the owner's actions (given by
// SetCallback, replacing earlier ones) and leave the dialog on show; each cancel button hides it.
// Every press plays the button cue. Owned by its scene object; main thread only.

#include <functional>
#include <vector>

#include "engine/object/Handle.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/ButtonComponent.h"

namespace ui::account {

class LogoutDialogComponent final : public engine::ComponentOf<LogoutDialogComponent, BaseComponent> {
public:
    LogoutDialogComponent() = default;
    LogoutDialogComponent(const LogoutDialogComponent&) = default;

    // Set in content.
    engine::Handle<ButtonComponent> logoutButton;
    engine::Handle<ButtonComponent> eraseButton;
    std::vector<engine::Handle<ButtonComponent>> cancelButtons;

    LogoutDialogComponent& SetCallback(std::function<void()> logout, std::function<void()> erase) {
        m_onLogout = std::move(logout);
        m_onErase = std::move(erase);
        return *this;
    }

    void OnLogoutClick();
    void OnEraseClick();
    void OnCancelClick();

    void OnEnable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    std::function<void()> m_onLogout;
    std::function<void()> m_onErase;
    bool m_bound = false;
};

} // namespace ui::account
