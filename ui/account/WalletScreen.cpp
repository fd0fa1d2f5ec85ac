/*
 * Switches the wallet container and its two screens on and off, handing each screen its callback
 * after showing it.
 */
#include "ui/account/WalletScreen.h"

#include "engine/object/GameObject.h"

namespace ui::account {

void WalletScreen::ShowAboutScreen(std::function<void()> callback) {
    // The container becomes active even if the screen's handle is unset.
    gameObject().SetActive(true);
    if (AboutScreen* about = aboutScreen.Get()) {
        about->Show();
        about->Init(std::move(callback));
    }
}

void WalletScreen::ShowPhraseScreen(const std::vector<std::string>& words, std::function<void()> callback) {
    gameObject().SetActive(true);
    if (PhraseScreen* phrase = phraseScreen.Get()) {
        phrase->Show();
        phrase->Init(words, std::move(callback));
    }
}

void WalletScreen::HideEnterWalletScreen() {
    // Both screens are hidden along with the container, so the next show brings up only the one it
    // asks for.
    if (AboutScreen* about = aboutScreen.Get())
        about->Hide();
    if (PhraseScreen* phrase = phraseScreen.Get())
        phrase->Hide();
    gameObject().SetActive(false);
}

} // namespace ui::account
