#pragma once
// WalletPopup: the wallet button opens the logged-in or the logged-out panel, chosen by the
// logged-in preferences flag read afresh at every press (1 logged in, 0 or missing logged out,
// anything else neither); the three close buttons hide the panel that matches the flag. Every
// press plays the cue first. Handlers exist while enabled. Owned by its scene object; main thread
// only.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"

namespace ui::account {

class WalletPopup final : public engine::ComponentOf<WalletPopup> {
public:
    static constexpr const char* kLoggedInKey = "Wallet.LoggedIn";

    WalletPopup() = default;
    WalletPopup(const WalletPopup&) = default;

    // Set in content.
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::GameObject> panelLoggedOut;
    engine::Handle<engine::Button> walletButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> areaCloseButton;
    engine::Handle<engine::Button> closeButtonLoggedOut;

    void ShowPanel();
    void HidePanel();
    void OnWalletClick();
    void OnCloseClick();

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(panel);
        visitor.Visit(panelLoggedOut);
        visitor.Visit(walletButton);
        visitor.Visit(closeButton);
        visitor.Visit(areaCloseButton);
        visitor.Visit(closeButtonLoggedOut);
    }

private:
    void SetMatching(bool active);
};

} // namespace ui::account
