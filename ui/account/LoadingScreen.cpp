/*
 * Starts the spinner's rotation on enable and keeps the tween; while the spinner handle is empty
 * the tween stays unset, so the next enable tries again.
 */
#include "ui/account/LoadingScreen.h"

#include "ui/kit/LoadingComponent.h"

namespace ui::account {

void LoadingScreen::OnEnable() {
    if (m_spinTween.IsSet())
        return;
    if (engine::RectTransform* spinner = loadingSpinner.Get())
        m_spinTween = SpinEndlessly(*spinner);
}

} // namespace ui::account
