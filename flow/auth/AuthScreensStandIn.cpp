/*
 * Plays the auth scene's screens with plain flags instead of drawing anything. Each request from a
 * state is appended to a call list and sets or clears the flag of its screen, and the page actions
 * are held until a press method runs them. Provider presses skip the stored actions and go to the
 * connection service, whose events then drive the states.
 */
#include "flow/auth/AuthScreensStandIn.h"

#include "net/ConnectionService.h"

namespace flow::auth {

// The overlay is a flag, not a counter: two ShowLoading calls followed by one HideLoading leave it
// hidden.
void AuthScreensStandIn::ShowLoading() {
    m_calls.push_back("ShowLoading");
    m_loading = true;
}

void AuthScreensStandIn::HideLoading() {
    m_calls.push_back("HideLoading");
    m_loading = false;
}

void AuthScreensStandIn::ShowPresentationScreen() {
    m_calls.push_back("ShowPresentationScreen");
    // The presentation pages lead straight to the provider buttons here.
    m_provider = true;
}

// Lowers the overlay through the flag alone, so the call list gets one entry for this request and
// no extra HideLoading.
void AuthScreensStandIn::ShowAuthScreen() {
    m_calls.push_back("ShowAuthScreen");
    m_loading = false;
    m_provider = true;
}

void AuthScreensStandIn::HideAuthScreen() {
    m_calls.push_back("HideAuthScreen");
    m_provider = false;
}

void AuthScreensStandIn::ShowBadProviderScreen() {
    m_calls.push_back("ShowBadProviderScreen");
}

void AuthScreensStandIn::ShowAboutScreen(Action onContinue) {
    m_calls.push_back("ShowAboutScreen");
    m_about = true;
    m_aboutContinue = std::move(onContinue);
}

void AuthScreensStandIn::ShowPhraseScreen(const std::vector<std::string>& words, Action onContinue) {
    m_calls.push_back("ShowPhraseScreen (" + std::to_string(words.size()) + " words)");
    m_phrase = true;
    m_words = words;
    m_phraseContinue = std::move(onContinue);
}

// Dropping the actions together with the words also frees what they captured; the phrase page's
// action holds its own copy of the words.
void AuthScreensStandIn::HideEnterWalletScreen() {
    m_calls.push_back("HideEnterWalletScreen");
    m_about = false;
    m_phrase = false;
    m_words.clear();
    m_aboutContinue = {};
    m_phraseContinue = {};
}

void AuthScreensStandIn::ShowNoInternetConnection(Action onRetry) {
    m_calls.push_back("ShowNoInternetConnection");
    m_noInternet = true;
    m_retry = std::move(onRetry);
}

void AuthScreensStandIn::HideNoInternetConnection() {
    m_calls.push_back("HideNoInternetConnection");
    m_noInternet = false;
    m_retry = {};
}

// A press leaves the provider page shown; it stays until a state asks for HideAuthScreen.
bool AuthScreensStandIn::PressGoogle() {
    if (!m_provider)
        return false;
    net::ConnectionService::Instance().SignWithGoogle();
    return true;
}

bool AuthScreensStandIn::PressApple() {
    if (!m_provider)
        return false;
    net::ConnectionService::Instance().SignWithApple();
    return true;
}

bool AuthScreensStandIn::PressAboutContinue() {
    if (!m_about || !m_aboutContinue)
        return false;
    // Runs a copy, because the action can clear the member while it runs: WalletCreationState's
    // continue calls HideEnterWalletScreen, which empties m_aboutContinue.
    const Action press = m_aboutContinue;
    press();
    return true;
}

bool AuthScreensStandIn::ConfirmPhrase() {
    if (!m_phrase || !m_phraseContinue)
        return false;
    const Action press = m_phraseContinue;
    press();
    return true;
}

bool AuthScreensStandIn::PressRetry() {
    if (!m_noInternet || !m_retry)
        return false;
    // A retry that enters the restart state makes NoInternetState hide this screen and empty
    // m_retry, hence the copy. True means the button was pressed, even if the action did nothing.
    const Action press = m_retry;
    press();
    return true;
}

} // namespace flow::auth
