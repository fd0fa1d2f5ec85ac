/*
 * Shows the screen with a retry action and runs that action on each press; Hide only deactivates
 * the object and leaves the action stored.
 */
#include "ui/account/NoInternetScreen.h"

#include "engine/object/GameObject.h"

namespace ui::account {

void NoInternetScreen::Show(std::function<void()> callback) {
    m_retry = std::move(callback);
    if (engine::Button* button = tryButton.Get()) {
        // Show may be called again while the screen is up; clearing first keeps one press to one
        // retry.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(this, &NoInternetScreen::OnTryClick);
    }
    gameObject().SetActive(true);
}

void NoInternetScreen::Hide() {
    gameObject().SetActive(false);
}

void NoInternetScreen::OnTryClick() {
    if (m_retry) {
        // A copy runs because the retry may call Show, which overwrites m_retry during the call.
        const auto retry = m_retry;
        retry();
    }
}

} // namespace ui::account
