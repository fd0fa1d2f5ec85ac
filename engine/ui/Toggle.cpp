/*
 * Stores the new state before notifying, so listeners that read the toggle see it.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (m_isOn == on)
        return;
    m_isOn = on;
    m_onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (CanReact())
        SetIsOn(!m_isOn);
}

} // namespace engine
