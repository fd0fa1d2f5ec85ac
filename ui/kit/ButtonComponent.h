#pragma once
// ButtonComponent: a kit member that carries one UI button; screens attach their click handlers
// to Button(). Owned by its scene object; main thread only.

#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "ui/kit/BaseComponent.h"

namespace ui {

class ButtonComponent : public engine::ComponentOf<ButtonComponent, BaseComponent> {
public:
    ButtonComponent() = default;
    ButtonComponent(const ButtonComponent&) = default;

    // Set in content.
    engine::Handle<engine::Button> button;

    engine::Button& Button() const { return *button; }

    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(button); }
};

} // namespace ui
