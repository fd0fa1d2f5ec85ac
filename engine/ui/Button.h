#pragma once
// Button: a clickable widget. A pointer click (or Press) calls onClick's listeners once, only
// while the button can react (active and enabled, interactable, CanvasGroups allowing).
// Owned by its object; main thread only.

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public ComponentOf<Button, Selectable>, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    UiEvent<>& onClick() { return m_onClick; }
    const UiEvent<>& onClick() const { return m_onClick; }

    // What a click does; false when the button cannot react.
    bool Press();
    void OnPointerClick(PointerEventData& eventData) override;
    void VisitHandles(HandleVisitor& visitor) override { m_onClick.VisitHandles(visitor); }

private:
    UiEvent<> m_onClick;
};

} // namespace engine
