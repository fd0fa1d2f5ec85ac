#pragma once
// MediatorUI (sign-in scene): the one way the sign-in states drive the scene's four independent
// screen groups: the loading overlay, the provider screen, the wallet container and the
// no-internet screen. Showing one never hides another, except that ShowAuthScreen first hides the
// overlay. It keeps no state. (The game scene's MediatorUI is another class.) Owned by its scene
// object; main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "ui/account/AuthProviderScreen.h"
#include "ui/account/NoInternetScreen.h"
#include "ui/account/WalletScreen.h"

namespace ui::account {

class MediatorUI final : public engine::ComponentOf<MediatorUI> {
public:
    MediatorUI() = default;
    MediatorUI(const MediatorUI&) = default;

    // Set in content.
    engine::Handle<engine::GameObject> loadingScreen;
    engine::Handle<NoInternetScreen> noInternetScreen;
    engine::Handle<AuthProviderScreen> authProviderScreen;
    engine::Handle<WalletScreen> walletScreen;

    void ShowLoading();
    void HideLoading();
    void ShowAuthScreen();
    void HideAuthScreen();
    void ShowPresentationScreen();
    void ShowBadProviderScreen();
    void ShowAboutScreen(std::function<void()> callback);
    void ShowPhraseScreen(const std::vector<std::string>& words, std::function<void()> callback);
    void HideEnterWalletScreen();
    void ShowNoInternetConnection(std::function<void()> retry);
    void HideNoInternetConnection();

    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(loadingScreen);
        visitor.Visit(noInternetScreen);
        visitor.Visit(authProviderScreen);
        visitor.Visit(walletScreen);
    }
};

} // namespace ui::account
