/*
 * Binds the continue button once, on the first enable, and answers a press with the stored action,
 * then the button cue.
 */
#include "ui/account/AboutScreen.h"

#include "ui/account/ButtonBinding.h"

namespace ui::account {

void AboutScreen::OnEnable() {
    if (m_bound)
        return;
    m_bound = true;
    BindClick(continueButton.Get(), this, &AboutScreen::OnContinueClick);
}

void AboutScreen::OnContinueClick() {
    if (m_onContinue) {
        const auto action = m_onContinue; // the action may replace itself
        action();
    }
    PlayButtonCue();
}

} // namespace ui::account
