#pragma once
// ProfileScreen: the settings' profile page: the sign-in method badge (from the stored method),
// the user id and wallet address of the last statistics response (each copies itself on a press
// and confirms with the tooltip), a logout button opening the logout dialog, and back. It stores
// nothing and reads the response anew at every use; without a response both read as empty.
// Owned by its scene object; main thread only.

#include <functional>
#include <string>

#include "engine/object/Handle.h"
#include "ui/account/AuthorizationMethodComponent.h"
#include "ui/account/LogoutDialogComponent.h"
#include "ui/account/TooltipComponent.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/TextButtonComponent.h"

namespace ui::account {

class ProfileScreen final : public engine::ComponentOf<ProfileScreen, BaseComponent> {
public:
    static constexpr const char* kAuthVariantKey = "ConnectionService.authVariant";
    static constexpr const char* kUserIdCopied = "User ID copied";
    static constexpr const char* kWalletAddressCopied = "Wallet address copied";

    ProfileScreen() = default;
    ProfileScreen(const ProfileScreen&) = default;

    // Set in content.
    engine::Handle<ButtonComponent> backButton;
    engine::Handle<AuthorizationMethodComponent> profileAuthVariant;
    engine::Handle<TextButtonComponent> userIdComponent;
    engine::Handle<TextButtonComponent> walletAddressComponent;
    engine::Handle<ButtonComponent> logoutButton;
    engine::Handle<TooltipComponent> copiedTooltip;
    engine::Handle<LogoutDialogComponent> logoutDialogComponent;

    ProfileScreen& Init(std::function<void()> back, std::function<void()> logout, std::function<void()> erase);

    // The stored sign-in method; None when nothing, or no member's name, is stored.
    net::AuthenticateVariant StoredVariant() const;
    static std::string UserId();
    static std::string WalletAddress();

    void OnBackClick();
    void OnUserIdClick();
    void OnWalletAddressClick();
    void OnLogoutButtonClick();

    void OnEnable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void Copy(const std::string& text, const char* confirmation);

    std::function<void()> m_onBack;
    bool m_bound = false;
};

} // namespace ui::account
