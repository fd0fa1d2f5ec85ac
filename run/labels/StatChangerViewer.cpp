/*
 * Draws one stat change at a time and keeps the icons turning. Start finds the renderers and
 * creates one endless tween per icon; OnEnable and OnDisable then only resume or pause those
 * tweens, found again by the icon's transform. ViewChange picks the icon by kind and gives it and
 * the number the same colour.
 */
#include "run/labels/StatChangerViewer.h"

#include "core/utils/HiddenStrings.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace run {

namespace {
constexpr auto kPositivePrefix = core::HiddenStrings::Hide("+");
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

void Spin(engine::GameObject* icon) {
    if (!icon)
        return;
    // Each loop adds one degree to the angle the last one reached, so the turn goes on instead of
    // snapping back; -1 repeats it without end.
    engine::TweenLocalEulerAngles(icon->transform(), {0.0f, 1.0f, 0.0f}, 0.001f, engine::RotateMode::Shortest)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}
} // namespace

std::string StatChangerViewer::PositivePrefix() {
    return kPositivePrefix.Text();
}

void StatChangerViewer::SetFields(engine::WorldText* tField, engine::GameObject* statPower,
                                  engine::GameObject* statHeart) {
    m_tField = tField;
    m_statPower = statPower;
    m_statHeart = statHeart;
}

void StatChangerViewer::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(m_tField);
    visitor.Visit(m_statPower);
    visitor.Visit(m_statHeart);
    visitor.Visit(m_powerRenderer);
    visitor.Visit(m_heartRenderer);
}

void StatChangerViewer::Start() {
    if (engine::GameObject* heart = m_statHeart.Get())
        m_heartRenderer = heart->GetComponent<engine::SpriteRenderer>();
    if (engine::GameObject* power = m_statPower.Get())
        m_powerRenderer = power->GetComponent<engine::SpriteRenderer>();
    m_bound = true;
    Spin(m_statHeart.Get());
    Spin(m_statPower.Get());
}

void StatChangerViewer::OnEnable() {
    // An enable before the first Start finds no tweens yet; Start creates them itself.
    if (!m_bound)
        return;
    auto& tweens = engine::TweenSystem::Of(engine());
    if (engine::GameObject* heart = m_statHeart.Get())
        tweens.Play(engine::TweenId(heart->transform()));
    if (engine::GameObject* power = m_statPower.Get())
        tweens.Play(engine::TweenId(power->transform()));
}

void StatChangerViewer::OnDisable() {
    if (!m_bound)
        return;
    auto& tweens = engine::TweenSystem::Of(engine());
    if (engine::GameObject* heart = m_statHeart.Get())
        tweens.Pause(engine::TweenId(heart->transform()));
    if (engine::GameObject* power = m_statPower.Get())
        tweens.Pause(engine::TweenId(power->transform()));
}

void StatChangerViewer::ViewChange(StatKind kind, std::int32_t value) {
    engine::SpriteRenderer* icon = nullptr;
    // A kind other than Power shows the heart.
    const bool power = kind == StatKind::Power;
    if (engine::GameObject* powerIcon = m_statPower.Get())
        powerIcon->SetActive(power);
    if (engine::GameObject* heartIcon = m_statHeart.Get())
        heartIcon->SetActive(!power);
    icon = power ? m_powerRenderer.Get() : m_heartRenderer.Get();
    const engine::Color color = value < 0 ? kRed : kGreen;
    if (engine::WorldText* field = m_tField.Get()) {
        // 3 reads "+3" in green, 0 reads "0" in green without a prefix, and -2 reads "-2" in red,
        // as to_string brings the minus itself.
        field->SetText(value >= 1 ? PositivePrefix() + std::to_string(value) : std::to_string(value));
        field->SetColor(color);
    }
    // Without a bound renderer just the icon stays uncoloured; the number is already drawn.
    if (icon)
        icon->SetColor(color);
}

} // namespace run
