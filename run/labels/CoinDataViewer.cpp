/*
 * Fills the coin text after BeginShow has activated its object and restarted the rise; an empty
 * text handle is skipped.
 */
#include "run/labels/CoinDataViewer.h"

namespace run {

void CoinDataViewer::Init(engine::WorldText* text) {
    m_text = text;
    Prepare({-1.0f, 1.0f, 1.0f});
}

void CoinDataViewer::Show(const std::string& text, const engine::Color& color) {
    BeginShow();
    if (engine::WorldText* field = m_text.Get()) {
        field->SetText(text);
        field->SetColor(color);
    }
}

} // namespace run
