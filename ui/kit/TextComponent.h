#pragma once
// TextComponent: a kit member that shows one UI text. SetText returns the component so calls can
// be chained. Owned by its scene object; main thread only.

#include <string>

#include "engine/object/Handle.h"
#include "engine/ui/Text.h"
#include "ui/kit/BaseComponent.h"

namespace ui {

class TextComponent : public engine::ComponentOf<TextComponent, BaseComponent> {
public:
    TextComponent() = default;
    TextComponent(const TextComponent&) = default;

    // Set in content.
    engine::Handle<engine::Text> text;

    engine::Text& Text() const { return *text; }
    TextComponent& SetText(std::string value) {
        text->SetText(std::move(value));
        return *this;
    }

    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(text); }
};

} // namespace ui
