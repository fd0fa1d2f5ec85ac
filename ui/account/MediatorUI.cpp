/*
 * Forwards each request of the sign-in states to the screen that handles it. Every call resolves
 * its handle anew and does nothing when the handle is empty, so a scene may leave a screen out.
 * Callbacks are moved on to the target screen and not kept here.
 */
#include "ui/account/MediatorUI.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace ui::account {

void MediatorUI::ShowLoading() {
    // The log line is written in debug builds only; the overlay is switched in all builds.
    if (engine().IsDebugBuild())
        engine::Log::Info("Sign-in UI: loading shown");
    if (engine::GameObject* overlay = loadingScreen.Get())
        overlay->SetActive(true);
}

void MediatorUI::HideLoading() {
    if (engine().IsDebugBuild())
        engine::Log::Info("Sign-in UI: loading hidden");
    if (engine::GameObject* overlay = loadingScreen.Get())
        overlay->SetActive(false);
}

void MediatorUI::ShowAuthScreen() {
    // The overlay is hidden before the provider screen is looked up, so it goes away even when
    // that handle is empty.
    HideLoading();
    if (AuthProviderScreen* screen = authProviderScreen.Get())
        screen->ShowAuthScreen();
}

void MediatorUI::HideAuthScreen() {
    if (AuthProviderScreen* screen = authProviderScreen.Get())
        screen->Hide();
}

void MediatorUI::ShowPresentationScreen() {
    if (AuthProviderScreen* screen = authProviderScreen.Get())
        screen->ShowPresentationScreen();
}

void MediatorUI::ShowBadProviderScreen() {
    if (AuthProviderScreen* screen = authProviderScreen.Get())
        screen->ShowBadProviderScreen();
}

// Without a wallet screen the callback is discarded without being run, so a state that waits for
// it does not advance.
void MediatorUI::ShowAboutScreen(std::function<void()> callback) {
    if (WalletScreen* wallet = walletScreen.Get())
        wallet->ShowAboutScreen(std::move(callback));
}

// The words pass through by reference and no copy is kept here, which leaves the phrase's lifetime
// to the caller and the wallet screen.
void MediatorUI::ShowPhraseScreen(const std::vector<std::string>& words, std::function<void()> callback) {
    if (WalletScreen* wallet = walletScreen.Get())
        wallet->ShowPhraseScreen(words, std::move(callback));
}

void MediatorUI::HideEnterWalletScreen() {
    if (WalletScreen* wallet = walletScreen.Get())
        wallet->HideEnterWalletScreen();
}

// The retry action stays with the screen and may run several times before HideNoInternetConnection
// is called, so it must tolerate repeated presses.
void MediatorUI::ShowNoInternetConnection(std::function<void()> retry) {
    if (NoInternetScreen* screen = noInternetScreen.Get())
        screen->Show(std::move(retry));
}

void MediatorUI::HideNoInternetConnection() {
    if (NoInternetScreen* screen = noInternetScreen.Get())
        screen->Hide();
}

} // namespace ui::account
