#pragma once
// TooltipComponent: the small copy confirmation. Shown only by its owner; a press on it hides it;
// it has no timer. SetText returns the tooltip so Show can follow. Owned by its scene object;
// main thread only.

#include <string>

#include "engine/object/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "ui/kit/BaseComponent.h"

namespace ui::account {

class TooltipComponent final : public engine::ComponentOf<TooltipComponent, BaseComponent>,
                               public engine::IPointerDownHandler {
public:
    TooltipComponent() = default;
    TooltipComponent(const TooltipComponent&) = default;

    // Set in content.
    engine::Handle<engine::Text> description;

    TooltipComponent& SetText(std::string text) {
        if (engine::Text* label = description.Get())
            label->SetText(std::move(text));
        return *this;
    }
    std::string Text() const { return description ? description->text() : std::string(); }

    void OnPointerDown(engine::PointerEventData&) override { Hide(); }
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(description); }
};

} // namespace ui::account
