#pragma once
// TextButtonComponent: a button kit member with a caption text. Derive further members (the
// token balance label) as ComponentOf<Derived, TextButtonComponent>. Owned by its scene object;
// main thread only.

#include <string>

#include "engine/ui/Text.h"
#include "ui/kit/ButtonComponent.h"

namespace ui {

class TextButtonComponent : public engine::ComponentOf<TextButtonComponent, ButtonComponent> {
public:
    TextButtonComponent() = default;
    TextButtonComponent(const TextButtonComponent&) = default;

    // Set in content, after the inherited button.
    engine::Handle<engine::Text> text;

    engine::Text& Text() const { return *text; }
    void SetText(std::string value) { text->SetText(std::move(value)); }

    void VisitHandles(engine::HandleVisitor& visitor) override {
        ButtonComponent::VisitHandles(visitor);
        visitor.Visit(text);
    }
};

} // namespace ui
