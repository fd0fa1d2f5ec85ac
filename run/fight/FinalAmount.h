#pragma once
// FinalAmount: the win screen's display of the credited amount after a multiplied claim: confetti
// and a text of the abbreviated amount with the currency mark of the mode. Shown and hidden with
// its own object; main thread only.

#include <cstdint>
#include <string>

#include "engine/object/Component.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace run {

class FinalAmount final : public engine::ComponentOf<FinalAmount> {
public:
    void SetParts(engine::ParticleSystem* confetti, engine::Text* amountText) {
        m_confetti = confetti;
        m_amountText = amountText;
    }
    engine::Text* AmountText() const { return m_amountText.Get(); }

    // Plays the confetti and writes the amount.
    void SetValue(std::int64_t amount, bool season);
    static std::string AmountLabel(std::int64_t amount, bool season);

    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(m_confetti);
        visitor.Visit(m_amountText);
    }

private:
    engine::Handle<engine::ParticleSystem> m_confetti;
    engine::Handle<engine::Text> m_amountText;
};

} // namespace run
