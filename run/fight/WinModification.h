#pragma once
// WinModification: the layout of one win-screen variant: the level label, the completion banner,
// the hint (variant 1), the token object with its count (variant 2) and the confetti. A layout
// leaves unset what it does not show. Shown and hidden with its own object; main thread only.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace run {

class WinModification final : public engine::ComponentOf<WinModification> {
public:
    struct Parts {
        engine::Text* levelText = nullptr;
        engine::GameObject* complete = nullptr;
        engine::GameObject* hint = nullptr;
        engine::GameObject* troviks = nullptr;
        engine::Text* troviksCount = nullptr;
        engine::ParticleSystem* confetti = nullptr;
    };
    void SetParts(const Parts& parts);

    // The level label's object.
    engine::GameObject* LvlIndex() const;
    engine::GameObject* CompleteGO() const { return m_completeGO.Get(); }
    engine::GameObject* HintGO() const { return m_hintGO.Get(); }
    engine::GameObject* TroviksGO() const { return m_troviksGO.Get(); }
    engine::Text* TroviksField() const { return m_troviksCount.Get(); }
    engine::Text* LevelText() const { return m_levelText.Get(); }
    engine::ParticleSystem* Confetti() const { return m_confetti.Get(); }

    // Plays the confetti and writes the level label.
    void Init(std::int32_t level);

    static std::string LevelLabel(std::int32_t level);
    static std::string TokenLabel(std::int32_t tokens);

    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    engine::Handle<engine::Text> m_levelText;
    engine::Handle<engine::GameObject> m_completeGO;
    engine::Handle<engine::GameObject> m_hintGO;
    engine::Handle<engine::GameObject> m_troviksGO;
    engine::Handle<engine::Text> m_troviksCount;
    engine::Handle<engine::ParticleSystem> m_confetti;
};

} // namespace run
