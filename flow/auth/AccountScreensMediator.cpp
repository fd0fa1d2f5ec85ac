/*
 * Forwards each request to the account screens, looking the handle up again on every call. Nothing
 * is cached or queued, so a request made while the handle is empty is lost, not replayed later.
 */
#include "flow/auth/AccountScreensMediator.h"

namespace flow::auth {

void AccountScreensMediator::ShowLoading() {
    if (ui::account::MediatorUI* ui = screens.Get())
        ui->ShowLoading();
}

void AccountScreensMediator::HideLoading() {
    if (ui::account::MediatorUI* ui = screens.Get())
        ui->HideLoading();
}

void AccountScreensMediator::ShowPresentationScreen() {
    if (ui::account::MediatorUI* ui = screens.Get())
        ui->ShowPresentationScreen();
}

void AccountScreensMediator::ShowAuthScreen() {
    if (ui::account::MediatorUI* ui = screens.Get())
        ui->ShowAuthScreen();
}

void AccountScreensMediator::HideAuthScreen() {
    if (ui::account::MediatorUI* ui = screens.Get())
        ui->HideAuthScreen();
}

void AccountScreensMediator::ShowBadProviderScreen() {
    if (ui::account::MediatorUI* ui = screens.Get())
        ui->ShowBadProviderScreen();
}

// The action is moved on to the screens. With the handle empty it is dropped without being run, so
// a caller that goes on only from it stays where it is.
void AccountScreensMediator::ShowAboutScreen(Action onContinue) {
    if (ui::account::MediatorUI* ui = screens.Get())
        ui->ShowAboutScreen(std::move(onContinue));
}

// The words are passed by reference and no copy is kept here.
void AccountScreensMediator::ShowPhraseScreen(const std::vector<std::string>& words, Action onContinue) {
    if (ui::account::MediatorUI* ui = screens.Get())
        ui->ShowPhraseScreen(words, std::move(onContinue));
}

void AccountScreensMediator::HideEnterWalletScreen() {
    if (ui::account::MediatorUI* ui = screens.Get())
        ui->HideEnterWalletScreen();
}

// As with the other actions, onRetry does not run when there are no screens to show it.
void AccountScreensMediator::ShowNoInternetConnection(Action onRetry) {
    if (ui::account::MediatorUI* ui = screens.Get())
        ui->ShowNoInternetConnection(std::move(onRetry));
}

void AccountScreensMediator::HideNoInternetConnection() {
    if (ui::account::MediatorUI* ui = screens.Get())
        ui->HideNoInternetConnection();
}

} // namespace flow::auth
