#pragma once
// IAuthMediator: what the auth scene's states ask of the scene's screens (the loading overlay,
// the provider screen with its presentation pages and bad-provider notice, the wallet screens and
// the no-internet screen). AccountScreensMediator serves it over the account screens; the provider
// buttons call the connection service's sign-in operations themselves. An action handed over here
// is run by the screen when the player presses its button; the states disarm their actions when
// they are left, so a late press does nothing. The recovery words given to ShowPhraseScreen are a
// secret: an implementation shows them and never logs them. Main thread only.

#include <functional>
#include <string>
#include <vector>

namespace flow::auth {

class IAuthMediator {
public:
    using Action = std::function<void()>;

    virtual ~IAuthMediator() = default;

    virtual void ShowLoading() = 0;
    virtual void HideLoading() = 0;
    // The provider screen's presentation pages, which lead to its provider buttons.
    virtual void ShowPresentationScreen() = 0;
    // Hides the loading overlay, then shows the provider page.
    virtual void ShowAuthScreen() = 0;
    virtual void HideAuthScreen() = 0;
    // The notice that the account's sign-in provider is not allowed (shown while the account is
    // still signed in, so it can name it).
    virtual void ShowBadProviderScreen() = 0;
    // The wallet screen's about page; its continue button runs onContinue.
    virtual void ShowAboutScreen(Action onContinue) = 0;
    // The wallet screen's phrase page with the words in order; its confirmation runs onContinue.
    virtual void ShowPhraseScreen(const std::vector<std::string>& words, Action onContinue) = 0;
    // Hides the about and phrase pages and the wallet screen.
    virtual void HideEnterWalletScreen() = 0;
    // The no-internet screen; its try button runs only onRetry.
    virtual void ShowNoInternetConnection(Action onRetry) = 0;
    virtual void HideNoInternetConnection() = 0;
};

} // namespace flow::auth
