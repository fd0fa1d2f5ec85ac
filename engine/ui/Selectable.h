#pragma once
// Selectable: the base of widgets the player operates (Button, Toggle, Slider): the interactable
// flag, and the rule that a widget reacts only while it is active and enabled, interactable,
// and allowed by every CanvasGroup above it. Owned by its object; main thread only.

#include "engine/object/Component.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    // The own flag and the CanvasGroups above.
    bool IsInteractable() const;
    // Active and enabled, and interactable: a pointer event would do something.
    bool CanReact() const { return isActiveAndEnabled() && IsInteractable(); }

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;

private:
    bool m_interactable = true;
};

} // namespace engine
