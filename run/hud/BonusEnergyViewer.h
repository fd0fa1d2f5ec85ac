#pragma once
// BonusEnergyViewer: a floating value text that shows one number (green with a prefix when 0 or
// more, red when negative), rises 5 units in 2.5 s and then destroys its own object. Lives for
// one showing; main thread only.

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/WorldText.h"

namespace run {

class BonusEnergyViewer final : public engine::ComponentOf<BonusEnergyViewer> {
public:
    BonusEnergyViewer() = default;
    BonusEnergyViewer(const BonusEnergyViewer&) = default;

    void Init(float value);

    void SetText(engine::WorldText* text) { m_text = text; }
    engine::WorldText* text() const { return m_text.Get(); }
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(m_text); }

private:
    engine::Handle<engine::WorldText> m_text;
};

} // namespace run
