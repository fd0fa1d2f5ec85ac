/*
 * Pushes one shared colour into each listed image whose handle still resolves.
 */
#include "presentation/PainterUI.h"

namespace presentation {

void PainterUI::OnValidate() {
    for (const auto& entry : _coloredImages)
        if (engine::Image* image = entry.Get())
            image->SetColor(_currentColor);
}

} // namespace presentation
