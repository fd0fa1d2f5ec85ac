/*
 * Operates the sign-in screens from code, pressing a button just when it is on show and reporting
 * what is visible. Each method walks afresh from the mediator to the screen and its button, and a
 * missing link on the way gives false, null or an empty list. Nothing about the screens is cached
 * between calls, so an answer holds for the moment of the call and may change after the next
 * press.
 */
#include "content/ui/AuthScreenPresser.h"

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "ui/account/AboutScreen.h"
#include "ui/account/PhraseComponent.h"
#include "ui/account/PhraseScreen.h"

namespace content {
namespace {

using ui::account::AuthProviderScreen;

// Asks for the state in the hierarchy, so an active object under a hidden parent counts as not
// shown; null does too.
bool Shown(const engine::Component* component) {
    return component && component->gameObject().activeInHierarchy();
}

// True needs both a visible button and a press that the button itself reports as done.
bool PressShown(engine::Button* button) {
    return Shown(button) && button->Press();
}

// A presentation page never outnumbers the pages: more taps than this mean the screen is stuck.
constexpr int kMostPresentationPages = 16;

} // namespace

// With no mediator in the scene this returns a default-built presser instead of failing.
AuthScreenPresser AuthScreenPresser::Find(engine::Engine& engine) {
    auto* screens = engine.FindFirstObjectByType<ui::account::MediatorUI>();
    return screens ? AuthScreenPresser(*screens) : AuthScreenPresser();
}

// Gives the first visible page in list order, or null when the provider screen is hidden or has no
// page up.
ui::ButtonComponent* AuthScreenPresser::ShownPage() const {
    const ui::account::MediatorUI* screens = m_screens.Get();
    const AuthProviderScreen* provider = screens ? screens->authProviderScreen.Get() : nullptr;
    if (!Shown(provider))
        return nullptr;
    for (const auto& page : provider->presentationPages)
        if (Shown(page.Get()))
            return page.Get();
    return nullptr;
}

bool AuthScreenPresser::PressPresentationPage() {
    ui::ButtonComponent* page = ShownPage();
    return page && PressShown(page->button.Get());
}

// The member pointer selects the button, so Google and Apple share one path through the
// presentation.
bool AuthScreenPresser::PressProvider(engine::Handle<engine::Button> AuthProviderScreen::*button) {
    ui::account::MediatorUI* screens = m_screens.Get();
    AuthProviderScreen* provider = screens ? screens->authProviderScreen.Get() : nullptr;
    if (!Shown(provider))
        return false;
    // The buttons are checked before each tap, so no page is pressed once they are up; if three
    // pages are left and each tap moves on by one, that is three taps. All taps happen within this
    // call, so a page's press must take effect at once. If the limit runs out, the final press
    // still refuses a hidden button.
    for (int taps = 0; !ProviderButtonsShown() && taps < kMostPresentationPages; ++taps)
        if (!PressPresentationPage())
            return false;
    return PressShown((provider->*button).Get());
}

bool AuthScreenPresser::PressGoogle() {
    return PressProvider(&AuthProviderScreen::googleButton);
}

bool AuthScreenPresser::PressApple() {
    return PressProvider(&AuthProviderScreen::appleButton);
}

bool AuthScreenPresser::PressAboutContinue() {
    const ui::account::MediatorUI* screens = m_screens.Get();
    const ui::account::WalletScreen* wallet = screens ? screens->walletScreen.Get() : nullptr;
    const ui::account::AboutScreen* about = wallet ? wallet->aboutScreen.Get() : nullptr;
    return Shown(about) && PressShown(about->continueButton.Get());
}

// Makes two presses in one call. The accept button lies in a dialog that starts hidden, so the
// second press works when the first has opened it straight away. False can also mean that the
// first press went through and the second did not.
bool AuthScreenPresser::ConfirmPhrase() {
    const ui::account::MediatorUI* screens = m_screens.Get();
    const ui::account::WalletScreen* wallet = screens ? screens->walletScreen.Get() : nullptr;
    const ui::account::PhraseScreen* phrase = wallet ? wallet->phraseScreen.Get() : nullptr;
    if (!Shown(phrase) || !PressShown(phrase->continueButton.Get()))
        return false;
    return PressShown(phrase->acceptDialogButton.Get());
}

bool AuthScreenPresser::PressRetry() {
    const ui::account::MediatorUI* screens = m_screens.Get();
    const ui::account::NoInternetScreen* screen = screens ? screens->noInternetScreen.Get() : nullptr;
    return Shown(screen) && PressShown(screen->tryButton.Get());
}

bool AuthScreenPresser::LoadingShown() const {
    const ui::account::MediatorUI* screens = m_screens.Get();
    const engine::GameObject* overlay = screens ? screens->loadingScreen.Get() : nullptr;
    // The overlay is a plain object and not a component, so Shown cannot be used on it.
    return overlay && overlay->activeInHierarchy();
}

bool AuthScreenPresser::PresentationShown() const {
    return ShownPage() != nullptr;
}

bool AuthScreenPresser::ProviderButtonsShown() const {
    const ui::account::MediatorUI* screens = m_screens.Get();
    const AuthProviderScreen* provider = screens ? screens->authProviderScreen.Get() : nullptr;
    return Shown(provider) && Shown(provider->authContent.Get());
}

bool AuthScreenPresser::ProviderScreenShown() const {
    return PresentationShown() || ProviderButtonsShown();
}

// Reads the button's own flag, not its visibility. While a presentation page is up and the sign-in
// content is hidden, this can be true although ProviderButtonsShown is false.
bool AuthScreenPresser::GoogleOffered() const {
    const ui::account::MediatorUI* screens = m_screens.Get();
    const AuthProviderScreen* provider = screens ? screens->authProviderScreen.Get() : nullptr;
    return provider && provider->googleButton.Get() && provider->googleButton->gameObject().activeSelf();
}

bool AuthScreenPresser::AppleOffered() const {
    const ui::account::MediatorUI* screens = m_screens.Get();
    const AuthProviderScreen* provider = screens ? screens->authProviderScreen.Get() : nullptr;
    return provider && provider->appleButton.Get() && provider->appleButton->gameObject().activeSelf();
}

bool AuthScreenPresser::BadProviderShown() const {
    const ui::account::MediatorUI* screens = m_screens.Get();
    const AuthProviderScreen* provider = screens ? screens->authProviderScreen.Get() : nullptr;
    return provider && Shown(provider->badUserMail.Get());
}

bool AuthScreenPresser::AboutShown() const {
    const ui::account::MediatorUI* screens = m_screens.Get();
    const ui::account::WalletScreen* wallet = screens ? screens->walletScreen.Get() : nullptr;
    return wallet && Shown(wallet->aboutScreen.Get());
}

bool AuthScreenPresser::PhraseShown() const {
    const ui::account::MediatorUI* screens = m_screens.Get();
    const ui::account::WalletScreen* wallet = screens ? screens->walletScreen.Get() : nullptr;
    return wallet && Shown(wallet->phraseScreen.Get());
}

bool AuthScreenPresser::NoInternetShown() const {
    const ui::account::MediatorUI* screens = m_screens.Get();
    return screens && Shown(screens->noInternetScreen.Get());
}

std::vector<std::string> AuthScreenPresser::ShownWords() const {
    if (!PhraseShown())
        return {};
    // PhraseShown has just checked each link down to the phrase screen, so the chain is followed
    // without tests; the grid was not covered and is tested below.
    const ui::account::PhraseScreen* phrase = m_screens->walletScreen->phraseScreen.Get();
    const ui::account::PhraseComponent* grid = phrase->phraseComponent.Get();
    return grid ? grid->Words() : std::vector<std::string>{};
}

} // namespace content
