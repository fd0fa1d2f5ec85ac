#pragma once
// AccountScreensMediator: the auth scene's states drive the real account screens through it. It
// holds a handle to the screens' MediatorUI and hands every request on to it; with the screens
// gone a request does nothing. It sits on the installer's object, so it lasts as long as the
// states that use it. The recovery words pass straight to the phrase screen and are never logged.
// Owned by its object; main thread only.

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "flow/auth/IAuthMediator.h"
#include "ui/account/MediatorUI.h"

namespace flow::auth {

class AccountScreensMediator final : public engine::ComponentOf<AccountScreensMediator>,
                                     public IAuthMediator {
public:
    AccountScreensMediator() = default;
    AccountScreensMediator(const AccountScreensMediator& other)
        : engine::ComponentOf<AccountScreensMediator>(), screens(other.screens) {}

    // Set by whoever places the screens.
    engine::Handle<ui::account::MediatorUI> screens;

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

    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(screens); }
};

} // namespace flow::auth
