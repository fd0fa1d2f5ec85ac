#pragma once
// BaseComponent: the base of every small view piece of the UI kit. Visibility is the active flag
// of the component's own scene object; Hide (and ShowHide(false)) then invokes OnHide, every time,
// without looking at the previous state. Derive kit members as ComponentOf<Derived, BaseComponent>
// (or from another kit member). Owned by its scene object; main thread only.

#include "engine/object/Component.h"
#include "ui/kit/Action.h"

namespace ui {

class BaseComponent : public engine::ComponentOf<BaseComponent> {
public:
    // Attachable on its own: a plain piece that is only shown and hidden (an overlay, a block).
    BaseComponent() = default;
    BaseComponent(const BaseComponent&) = default;

    // Handlers run synchronously inside Hide, ShowHide(false) and a grid's UpdateLayouts.
    Action OnHide;

    // Activates the object. Kit members and screens may override it; OnHide is not invoked.
    virtual void Show();
    // Deactivates the object, then invokes OnHide.
    virtual void Hide();
    // Sets the active flag directly (an override of Show does not run); false invokes OnHide.
    virtual void ShowHide(bool visible);
};

} // namespace ui
