#pragma once
// StatChangerViewer: draws the stat label: the Power or Health icon, the signed number and their
// colours, and spins both icons (1000 degrees a second) while its object is active. Placed in
// content on the stat label's object; its fields are handles into that hierarchy. Main thread.

#include <cstdint>
#include <string>

#include "catalog/StatKind.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace run {

class StatChangerViewer final : public engine::ComponentOf<StatChangerViewer> {
public:
    StatChangerViewer() = default;
    StatChangerViewer(const StatChangerViewer&) = default;

    void ViewChange(StatKind kind, std::int32_t value);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

    void SetFields(engine::WorldText* tField, engine::GameObject* statPower, engine::GameObject* statHeart);
    engine::WorldText* tField() const { return m_tField.Get(); }
    engine::GameObject* statPower() const { return m_statPower.Get(); }
    engine::GameObject* statHeart() const { return m_statHeart.Get(); }
    engine::SpriteRenderer* powerRenderer() const { return m_powerRenderer.Get(); }
    engine::SpriteRenderer* heartRenderer() const { return m_heartRenderer.Get(); }

    // The prefix of a positive value.
    static std::string PositivePrefix();

private:
    engine::Handle<engine::WorldText> m_tField;
    engine::Handle<engine::GameObject> m_statPower;
    engine::Handle<engine::GameObject> m_statHeart;
    engine::Handle<engine::SpriteRenderer> m_powerRenderer;
    engine::Handle<engine::SpriteRenderer> m_heartRenderer;
    bool m_bound = false; // set when the icons were bound at the first start
};

} // namespace run
