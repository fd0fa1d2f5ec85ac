#pragma once
// WalletScreen: the sign-in scene's wallet container holding the about and phrase screens. Each
// show activates the container and shows its screen without hiding the other; HideEnterWalletScreen
// hides both and the container. Owned by its scene object; main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "ui/account/AboutScreen.h"
#include "ui/account/PhraseScreen.h"

namespace ui::account {

class WalletScreen final : public engine::ComponentOf<WalletScreen> {
public:
    WalletScreen() = default;
    WalletScreen(const WalletScreen&) = default;

    // Set in content.
    engine::Handle<PhraseScreen> phraseScreen;
    engine::Handle<AboutScreen> aboutScreen;

    void ShowAboutScreen(std::function<void()> callback);
    void ShowPhraseScreen(const std::vector<std::string>& words, std::function<void()> callback);
    void HideEnterWalletScreen();

    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(phraseScreen);
        visitor.Visit(aboutScreen);
    }
};

} // namespace ui::account
