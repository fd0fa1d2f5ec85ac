#pragma once
// PainterUI: an editing tool that gives a list of UI images one common colour. The content calls
// OnValidate when it sets the component up (the editor's validate hook); nothing runs while the
// game plays. It keeps handles to the images, so a destroyed or empty entry is skipped. Main
// thread only.

#include <vector>

#include "engine/core/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/Image.h"

namespace presentation {

class PainterUI final : public engine::ComponentOf<PainterUI> {
public:
    PainterUI() = default;
    PainterUI(const PainterUI&) = default;

    engine::Color _currentColor = engine::Colors::White;
    std::vector<engine::Handle<engine::Image>> _coloredImages;

    // Sets every listed image, in list order, to _currentColor.
    void OnValidate();

    void VisitHandles(engine::HandleVisitor& visitor) override {
        for (auto& image : _coloredImages)
            visitor.Visit(image);
    }
};

} // namespace presentation
