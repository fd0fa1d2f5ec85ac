#pragma once
// AuthProviderScreen: the sign-in scene's first screen: a presentation of a few pages tapped
// through (the second, the lottery onboarding, only when the lottery configuration asks for it;
// a prize-pool text), then the sign-in providers the device supports (Apple, Google; e-mail is
// never offered) under a notice with the privacy-policy and terms addresses, and the notice that
// an e-mail provider is not allowed. A provider press disables the buttons and starts that
// sign-in through the account actions; the outcome comes back through the sign-in states.
// Which provider buttons exist is decided when the screen first becomes active. Owned by its
// scene object; main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/account/BadUserProviderComponent.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/ButtonComponent.h"

namespace ui::account {

class AuthProviderScreen final : public engine::ComponentOf<AuthProviderScreen> {
public:
    static constexpr const char* kPrizePoolFormat = "{0} TRVK";

    AuthProviderScreen() = default;
    AuthProviderScreen(const AuthProviderScreen&) = default;

    // Set in content.
    engine::Handle<BaseComponent> authContent;
    engine::Handle<engine::Button> appleButton;
    engine::Handle<engine::Button> googleButton;
    engine::Handle<engine::Button> emailButton;
    std::string signInTooltipFormat = "By signing in you accept the {0} and the {1}.";
    engine::Handle<engine::Text> signInTooltip;
    engine::Handle<BadUserProviderComponent> badUserMail;
    std::vector<engine::Handle<ButtonComponent>> presentationPages;
    engine::Handle<engine::Text> prizePoolText;

    void ShowPresentationScreen();
    void ShowAuthScreen();
    void ShowBadProviderScreen();
    void Hide();

    std::int32_t PageIndex() const { return m_pageIndex; }
    // The pages of the presentation now running (the onboarding page may be left out).
    std::size_t PageCount() const { return m_pages.size(); }

    void OnAppleClick();
    void OnGoogleClick();
    void OnPageClick();

    void OnEnable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void ResetView();
    void ShowAuthContent();
    void ShowCurrentPage();
    void SetProviderButtonsInteractable(bool flag);
    ButtonComponent* CurrentPage() const;

    std::vector<engine::Handle<ButtonComponent>> m_pages;
    std::int32_t m_pageIndex = 0;
    bool m_bound = false;
};

} // namespace ui::account
