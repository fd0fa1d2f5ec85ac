/*
 * Fills the profile page from the stored sign-in method and the latest statistics response, and
 * handles its buttons. Init sets the texts and passes the logout and erase actions to the dialog,
 * keeping only the back action here. The labels change only when Init runs, whereas the copy
 * handlers read the response again on each press. OnEnable binds the buttons once, independently
 * of Init.
 */
#include "ui/account/ProfileScreen.h"

#include <string_view>

#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "net/ConnectionService.h"
#include "ui/account/ButtonBinding.h"

namespace ui::account {

// The badge reads the sign-in method where the connection service keeps it.
static_assert(std::string_view(ProfileScreen::kAuthVariantKey) == net::ConnectionService::AuthVariant);

namespace {

// Gives a pointer into the connection service's own response, or null when there is no response or
// it carries no result. The pointer is borrowed and must not be kept, since the response can be
// replaced; the callers below copy the string they need at once.
const net::SecureGetStatsResult* Statistics() {
    const auto& response = net::ConnectionService::Instance().recentStatResponse;
    return response && response->result ? &*response->result : nullptr;
}

} // namespace

void ProfileScreen::OnEnable() {
    // The page is hidden and shown repeatedly; the flag limits the binding to the first enable.
    if (m_bound)
        return;
    m_bound = true;
    if (ButtonComponent* back = backButton.Get())
        BindClick(back->button.Get(), this, &ProfileScreen::OnBackClick);
    if (TextButtonComponent* userId = userIdComponent.Get())
        BindClick(userId->button.Get(), this, &ProfileScreen::OnUserIdClick);
    if (TextButtonComponent* address = walletAddressComponent.Get())
        BindClick(address->button.Get(), this, &ProfileScreen::OnWalletAddressClick);
    if (ButtonComponent* logout = logoutButton.Get())
        BindClick(logout->button.Get(), this, &ProfileScreen::OnLogoutButtonClick);
}

std::string ProfileScreen::UserId() {
    const net::SecureGetStatsResult* stats = Statistics();
    return stats ? stats->user_id : std::string();
}

std::string ProfileScreen::WalletAddress() {
    const net::SecureGetStatsResult* stats = Statistics();
    return stats ? stats->walletAddress : std::string();
}

// Finds the method by comparing the stored text with the name of each value from 0 to 5, so the
// preference holds a name and not a number. A value above 5 added to the enumeration would read as
// None until the loop's bound is raised, and renaming a value makes already stored names
// unrecognised.
net::AuthenticateVariant ProfileScreen::StoredVariant() const {
    const std::string stored = engine().System<engine::Application>().Preferences().GetString(kAuthVariantKey, "");
    for (std::int32_t value = 0; value <= 5; ++value) {
        const auto variant = static_cast<net::AuthenticateVariant>(value);
        if (net::ToString(variant) == stored)
            return variant;
    }
    return net::AuthenticateVariant::None;
}

// Call this before each showing of the page, as it is what refreshes the badge and both texts. It
// does not show the page itself; the returned reference lets the caller chain that.
ProfileScreen& ProfileScreen::Init(std::function<void()> back, std::function<void()> logout,
                                   std::function<void()> erase) {
    m_onBack = std::move(back);
    if (AuthorizationMethodComponent* badge = profileAuthVariant.Get())
        badge->Init(StoredVariant());
    if (TextButtonComponent* userId = userIdComponent.Get())
        userId->SetText(UserId());
    if (TextButtonComponent* address = walletAddressComponent.Get())
        address->SetText(WalletAddress());
    // Removes a confirmation still visible from an earlier copy.
    if (TooltipComponent* tooltip = copiedTooltip.Get())
        tooltip->Hide();
    // The dialog takes over both actions and starts hidden; without a dialog they are discarded,
    // since nothing else here could run them.
    if (LogoutDialogComponent* dialog = logoutDialogComponent.Get())
        dialog->SetCallback(std::move(logout), std::move(erase)).Hide();
    return *this;
}

void ProfileScreen::OnBackClick() {
    if (m_onBack) {
        // A copy runs because the action may call Init and replace m_onBack. The page hides only
        // after the action returns, so an action that shows this same page again would see it
        // hidden straight afterwards.
        const auto action = m_onBack;
        action();
    }
    Hide();
    PlayButtonCue();
}

// Shared by both copy buttons, which differ only in the text and the confirmation; the one tooltip
// is reused, so a second copy replaces the first message.
void ProfileScreen::Copy(const std::string& text, const char* confirmation) {
    engine().System<engine::Application>().clipboard().SetText(text);
    if (TooltipComponent* tooltip = copiedTooltip.Get())
        tooltip->SetText(confirmation).Show();
    PlayButtonCue();
}

void ProfileScreen::OnUserIdClick() {
    // Reads the id at press time, so it can differ from the label if a newer response arrived
    // after Init.
    Copy(UserId(), kUserIdCopied);
}

void ProfileScreen::OnWalletAddressClick() {
    Copy(WalletAddress(), kWalletAddressCopied);
}

void ProfileScreen::OnLogoutButtonClick() {
    // Only opens the dialog; logging out needs a second press there.
    if (LogoutDialogComponent* dialog = logoutDialogComponent.Get())
        dialog->Show();
    PlayButtonCue();
}

// A handle added to this class also needs a line here, or the visitor will not reach it.
void ProfileScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(backButton);
    visitor.Visit(profileAuthVariant);
    visitor.Visit(userIdComponent);
    visitor.Visit(walletAddressComponent);
    visitor.Visit(logoutButton);
    visitor.Visit(copiedTooltip);
    visitor.Visit(logoutDialogComponent);
}

} // namespace ui::account
