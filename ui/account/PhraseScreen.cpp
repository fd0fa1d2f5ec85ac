/*
 * Shows the phrase and lets the player go on only through a confirmation dialog. Init must supply
 * the words and the accept action; continue opens the dialog, and its accept button runs the
 * action. The action is kept afterwards, so accepting again runs it again.
 */
#include "ui/account/PhraseScreen.h"

#include "ui/account/ButtonBinding.h"

namespace ui::account {

void PhraseScreen::OnEnable() {
    if (m_bound)
        return;
    m_bound = true;
    BindClick(continueButton.Get(), this, &PhraseScreen::OnContinueClick);
    BindClick(acceptDialogButton.Get(), this, &PhraseScreen::OnAcceptClick);
    BindClick(cancelDialogButton.Get(), this, &PhraseScreen::OnCancelClick);
}

void PhraseScreen::Init(const std::vector<std::string>& words, std::function<void()> callback) {
    m_onAccepted = std::move(callback);
    if (PhraseComponent* phrase = phraseComponent.Get())
        phrase->Init(words);
    // A dialog left open by an earlier use is closed, so each phrase needs its own confirmation.
    if (BaseComponent* dialog = dialogComponent.Get())
        dialog->Hide();
}

void PhraseScreen::OnContinueClick() {
    if (BaseComponent* dialog = dialogComponent.Get())
        dialog->Show();
    PlayButtonCue();
}

void PhraseScreen::OnAcceptClick() {
    // The dialog is hidden before the action runs, so whatever the action shows or hides comes
    // after it and is not undone here.
    if (BaseComponent* dialog = dialogComponent.Get())
        dialog->Hide();
    if (m_onAccepted) {
        // A copy runs because the action may call Init again and replace m_onAccepted during the
        // call.
        const auto action = m_onAccepted;
        action();
    }
    PlayButtonCue();
}

void PhraseScreen::OnCancelClick() {
    if (BaseComponent* dialog = dialogComponent.Get())
        dialog->Hide();
    PlayButtonCue();
}

} // namespace ui::account
