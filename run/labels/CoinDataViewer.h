#pragma once
// CoinDataViewer: the coin label over the leader: a coloured world text shown for 0.5 s while it
// rises. Added by DataChangerViewer to the text's own object; main thread only.

#include <string>

#include "engine/core/Color.h"
#include "engine/render/WorldText.h"
#include "run/labels/FloatingLabel.h"

namespace run {

class CoinDataViewer final : public engine::ComponentOf<CoinDataViewer, FloatingLabel> {
public:
    CoinDataViewer() = default;
    CoinDataViewer(const CoinDataViewer&) = default;

    // Scale (-1, 1, 1), rest position, hidden.
    void Init(engine::WorldText* text);
    void Show(const std::string& text, const engine::Color& color);

    engine::WorldText* text() const { return m_text.Get(); }
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(m_text); }

private:
    engine::Handle<engine::WorldText> m_text;
};

} // namespace run
