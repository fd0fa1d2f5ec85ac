/*
 * Runs the sign-in screen as a sequence: presentation pages first, then the provider buttons. The
 * three public Show methods start from ResetView, so they can follow one another in any order.
 * ShowPresentationScreen fills m_pages and resets m_pageIndex; each page press moves the index on,
 * and passing the end brings up the sign-in content. A provider press hands over to the account
 * actions, and ShowAuthContent makes the buttons usable again.
 */
#include "ui/account/AuthProviderScreen.h"

#include <optional>

#include "data/spots/SpotNames.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "net/FirebaseAuthService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/LotteryConfig.h"
#include "ui/account/ButtonBinding.h"
#include "ui/account/IAccountActions.h"
#include "ui/widgets/BulletPointsSwitcher.h"

namespace ui::account {

using Services::Spots::SpotNames;

namespace {

// Switches the button's whole object, so its child objects go with it; a missing button is passed
// over.
void SetShown(engine::Button* button, bool shown) {
    if (button)
        button->gameObject().SetActive(shown);
}

} // namespace

void AuthProviderScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(authContent);
    visitor.Visit(appleButton);
    visitor.Visit(googleButton);
    visitor.Visit(emailButton);
    visitor.Visit(signInTooltip);
    visitor.Visit(badUserMail);
    for (auto& page : presentationPages)
        visitor.Visit(page);
    visitor.Visit(prizePoolText);
    // m_pages holds its own copies of the handles, which visiting presentationPages does not
    // reach.
    for (auto& page : m_pages)
        visitor.Visit(page);
}

void AuthProviderScreen::OnEnable() {
    // Later enables change neither the listeners nor which provider buttons are shown.
    if (m_bound)
        return;
    m_bound = true;
    // With no account actions registered, both provider buttons are hidden.
    const IAccountActions* actions = AccountActions::Get(engine());
    SetShown(appleButton.Get(), actions && actions->IsAppleAuthSupported());
    if (engine::Button* apple = appleButton.Get()) {
        // Clears listeners attached by others as well, while BindClick for Google below removes
        // only this component's own handler.
        apple->onClick().RemoveAllListeners();
        apple->onClick().AddListener(this, &AuthProviderScreen::OnAppleClick);
    }
    SetShown(googleButton.Get(), actions && actions->IsGoogleAuthSupported());
    BindClick(googleButton.Get(), this, &AuthProviderScreen::OnGoogleClick);
    if (engine::Button* email = emailButton.Get()) {
        email->onClick().RemoveAllListeners();
        SetShown(email, false);
    }
}

// Activates the screen's own object first, which undoes an earlier Hide, then hides the pages, the
// sign-in content and the notice, so the caller shows only what it needs.
void AuthProviderScreen::ResetView() {
    gameObject().SetActive(true);
    for (const auto& page : presentationPages)
        if (ButtonComponent* component = page.Get())
            component->Hide();
    if (BaseComponent* content = authContent.Get())
        content->Hide();
    if (BadUserProviderComponent* notice = badUserMail.Get())
        notice->Hide();
}

void AuthProviderScreen::ShowAuthContent() {
    if (BaseComponent* content = authContent.Get())
        content->Show();
    // The argument order must match the text set in content: the privacy address fills {0} and the
    // terms address {1}.
    if (engine::Text* tooltip = signInTooltip.Get())
        tooltip->SetText(engine::FormatOrRaw(signInTooltipFormat, std::string(SpotNames::App::PrivacyPolicyUrl),
                                             std::string(SpotNames::App::TermsOfServiceUrl)));
    // Undoes the disabling done by a provider press, so a player brought back here can choose
    // again.
    SetProviderButtonsInteractable(true);
}

void AuthProviderScreen::SetProviderButtonsInteractable(bool flag) {
    for (const auto* button : {&appleButton, &googleButton, &emailButton})
        if (engine::Button* widget = button->Get())
            widget->SetInteractable(flag);
}

void AuthProviderScreen::ShowAuthScreen() {
    ResetView();
    ShowAuthContent();
}

void AuthProviderScreen::ShowBadProviderScreen() {
    ResetView();
    ShowAuthContent();
    // No signed-in user or no address: the notice names no provider.
    const auto user = net::FirebaseAuthService::Instance().CurrentUser();
    const std::string mail = user ? user->email : std::string();
    // Comes after ResetView, which hides the notice, and fills in the texts before the notice is
    // shown.
    if (BadUserProviderComponent* notice = badUserMail.Get())
        notice->Init(mail).Show();
}

void AuthProviderScreen::ShowPresentationScreen() {
    ResetView();
    // A missing or unreadable lottery configuration shows a pool of 0 and no onboarding page.
    const std::optional<net::LotteryConfig> lottery =
        net::LotteryConfig::Read(net::FirebaseRemoteConfigService::Instance());
    if (engine::Text* text = prizePoolText.Get())
        text->SetText(engine::Format(kPrizePoolFormat, lottery ? lottery->PrizePool() : std::int64_t{0}));
    // Must run before m_pages is cleared, since CurrentPage looks in the old list. When the
    // presentation restarts midway, the page showing at that moment gives up its listener here.
    if (ButtonComponent* current = CurrentPage())
        if (engine::Button* button = current->button.Get())
            button->onClick().RemoveListener(this, &AuthProviderScreen::OnPageClick);
    m_pages.clear();
    // Index 1 is the onboarding page. With three pages and onboarding off, m_pages takes 0 and 2,
    // so PageCount is 2.
    for (std::size_t i = 0; i < presentationPages.size(); ++i)
        if (i != 1 || (lottery && lottery->ShowOnboarding))
            m_pages.push_back(presentationPages[i]);
    m_pageIndex = 0;
    ShowCurrentPage();
}

ButtonComponent* AuthProviderScreen::CurrentPage() const {
    // Null means either past the end or a page gone from the scene; ShowCurrentPage tests for the
    // end first to tell them apart.
    if (m_pageIndex < 0 || static_cast<std::size_t>(m_pageIndex) >= m_pages.size())
        return nullptr;
    return m_pages[static_cast<std::size_t>(m_pageIndex)].Get();
}

void AuthProviderScreen::ShowCurrentPage() {
    // An empty list ends here at once (0 >= 0) and goes straight to the sign-in content. The index
    // starts at 0 and only grows, so the cast does not meet a negative value.
    if (static_cast<std::size_t>(m_pageIndex) >= m_pages.size()) {
        ShowAuthContent();
        return;
    }
    ButtonComponent* page = CurrentPage();
    if (!page) { // a page gone from the scene is passed over
        // Each nested call raises the index by one, so the recursion stops at the end of m_pages
        // at the latest.
        ++m_pageIndex;
        ShowCurrentPage();
        return;
    }
    // Gets the number of pages in this run, not of presentationPages, so the bullets agree with a
    // presentation that skips onboarding.
    if (auto* bullets = page->gameObject().GetComponentInChildren<BulletPointsSwitcher>(true))
        bullets->Setup(static_cast<std::int32_t>(m_pages.size()), m_pageIndex);
    page->Show();
    BindClick(page->button.Get(), this, &AuthProviderScreen::OnPageClick);
}

// Unbinds and hides the page before moving on, so only the page on show answers presses. With two
// pages, a press on the second takes the index from 1 to 2 and ShowCurrentPage opens the sign-in
// content.
void AuthProviderScreen::OnPageClick() {
    if (ButtonComponent* page = CurrentPage()) {
        if (engine::Button* button = page->button.Get())
            button->onClick().RemoveListener(this, &AuthProviderScreen::OnPageClick);
        page->Hide();
    }
    ++m_pageIndex;
    ShowCurrentPage();
    PlayButtonCue();
}

void AuthProviderScreen::OnAppleClick() {
    // Done before the sign-in starts: the other way round, a sign-in that came back to this screen
    // within the call would have its buttons switched off again.
    SetProviderButtonsInteractable(false);
    if (IAccountActions* actions = AccountActions::Get(engine()))
        actions->SignWithApple();
    else
        engine::Log::Warning("Sign-in: no sign-in service to start the Apple sign-in");
    PlayButtonCue();
}

void AuthProviderScreen::OnGoogleClick() {
    if (engine().IsDebugBuild())
        engine::Log::Info("AuthProviderScreen: Google sign-in pressed");
    SetProviderButtonsInteractable(false);
    if (IAccountActions* actions = AccountActions::Get(engine()))
        actions->SignWithGoogle();
    else
        engine::Log::Warning("Sign-in: no sign-in service to start the Google sign-in");
    PlayButtonCue();
}

// Keeps the page list and index; the next Show method reactivates the object through ResetView.
void AuthProviderScreen::Hide() {
    gameObject().SetActive(false);
}

} // namespace ui::account
