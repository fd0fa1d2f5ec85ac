#pragma once
// AuthScreensStandIn: minimal screens of the auth scene for builds and tests without the account
// screens: it records what the states ask of it (a phrase as its word count only), keeps the
// actions of the buttons shown and lets a player or an autopilot press them, and presses the
// provider buttons on the connection service as the provider screen does. The phrase words are
// kept for the phrase page only and never logged. Owned by its object; main thread only.

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "flow/auth/IAuthMediator.h"

namespace flow::auth {

class AuthScreensStandIn final : public engine::ComponentOf<AuthScreensStandIn>, public IAuthMediator {
public:
    AuthScreensStandIn() = default;
    AuthScreensStandIn(const AuthScreensStandIn&) : engine::ComponentOf<AuthScreensStandIn>() {}

    void ShowLoading() override;
    void HideLoading() override;
    void ShowPresentationScreen() override;
    void ShowAuthScreen() override;
    void HideAuthScreen() override;
    void ShowBadProviderScreen() override;
    void ShowAboutScreen(Action onContinue) override;
    void ShowPhraseScreen(const std::vector<std::string>& words, Action onContinue) override;
    void HideEnterWalletScreen() override;
    void ShowNoInternetConnection(Action onRetry) override;
    void HideNoInternetConnection() override;

    // The buttons; each returns false when its screen is not shown.
    bool PressGoogle();
    bool PressApple();
    bool PressAboutContinue();
    bool ConfirmPhrase();
    bool PressRetry();

    bool LoadingShown() const { return m_loading; }
    bool ProviderScreenShown() const { return m_provider; }
    bool AboutShown() const { return m_about; }
    bool PhraseShown() const { return m_phrase; }
    bool NoInternetShown() const { return m_noInternet; }
    const std::vector<std::string>& ShownWords() const { return m_words; }
    const std::vector<std::string>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

private:
    std::vector<std::string> m_calls;
    std::vector<std::string> m_words;
    Action m_aboutContinue;
    Action m_phraseContinue;
    Action m_retry;
    bool m_loading = false;
    bool m_provider = false;
    bool m_about = false;
    bool m_phrase = false;
    bool m_noInternet = false;
};

} // namespace flow::auth
