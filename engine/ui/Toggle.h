#pragma once
// Toggle: an on/off widget. SetIsOn notifies onValueChanged only when the state changes;
// SetIsOnWithoutNotify changes it silently. A click flips it while the toggle can react.
// Owned by its object; main thread only.

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle final : public ComponentOf<Toggle, Selectable>, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle&) = default;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { m_isOn = on; }
    UiEvent<bool>& onValueChanged() { return m_onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    void VisitHandles(HandleVisitor& visitor) override { m_onValueChanged.VisitHandles(visitor); }

private:
    bool m_isOn = true;
    UiEvent<bool> m_onValueChanged;
};

} // namespace engine
