/*
 * Routes pointer clicks and direct presses through one check before any listener is invoked.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!CanReact())
        return false;
    m_onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

} // namespace engine
