/*
 * Fills the phrase grid and keeps the back action. Going back hides the page first, so whatever
 * the action shows comes up after this page is gone.
 */
#include "ui/account/RecoveryScreen.h"

#include "ui/account/ButtonBinding.h"

namespace ui::account {

void RecoveryScreen::OnEnable() {
    if (m_bound)
        return;
    m_bound = true;
    if (ButtonComponent* back = backButton.Get())
        BindClick(back->button.Get(), this, &RecoveryScreen::OnBackClick);
}

RecoveryScreen& RecoveryScreen::Init(const std::vector<std::string>& words, std::function<void()> onBack) {
    m_onBack = std::move(onBack);
    if (PhraseComponent* phrase = phraseComponent.Get())
        phrase->Init(words);
    return *this;
}

void RecoveryScreen::OnBackClick() {
    Hide();
    if (m_onBack) {
        // The copy stays alive even if the action calls Init again.
        const auto action = m_onBack;
        action();
    }
    PlayButtonCue();
}

} // namespace ui::account
