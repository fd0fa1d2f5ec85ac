/*
 * Both opening and closing go through SetMatching, so they pick the panel by the same rule and
 * differ only in the value given to SetActive.
 */
#include "ui/account/WalletPopup.h"

#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "ui/account/ButtonBinding.h"

namespace ui::account {

void WalletPopup::OnEnable() {
    // No bound flag is needed, because OnDisable empties the listeners before the next enable.
    BindClick(walletButton.Get(), this, &WalletPopup::OnWalletClick);
    for (const auto* button : {&closeButton, &areaCloseButton, &closeButtonLoggedOut})
        BindClick(button->Get(), this, &WalletPopup::OnCloseClick);
}

void WalletPopup::OnDisable() {
    // These are the four buttons bound in OnEnable; a button added there belongs in this list too.
    for (const auto* button : {&walletButton, &closeButton, &areaCloseButton, &closeButtonLoggedOut})
        if (engine::Button* widget = button->Get())
            widget->onClick().RemoveAllListeners();
}

void WalletPopup::SetMatching(bool active) {
    const std::int32_t flag = engine().System<engine::Application>().Preferences().GetInt(kLoggedInKey, 0);
    // A flag of 2 gives a null target, as does an unset panel handle, and nothing changes.
    engine::GameObject* target = flag == 1 ? panel.Get() : flag == 0 ? panelLoggedOut.Get() : nullptr;
    if (target)
        target->SetActive(active);
}

void WalletPopup::ShowPanel() {
    SetMatching(true);
}

void WalletPopup::HidePanel() {
    SetMatching(false);
}

void WalletPopup::OnWalletClick() {
    PlayButtonCue();
    ShowPanel();
}

void WalletPopup::OnCloseClick() {
    PlayButtonCue();
    HidePanel();
}

} // namespace ui::account
