/*
 * Writes one signed number on a world text, then lets a tween carry the object upwards and remove
 * it at the end.
 */
#include "run/hud/BonusEnergyViewer.h"

#include "core/utils/HiddenStrings.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/text/Invariant.h"
#include "engine/tween/TransformTweens.h"

namespace run {

namespace {
constexpr auto kPrefix = core::HiddenStrings::Hide("+");
constexpr float kRise = 5.0f;
constexpr float kRiseTime = 2.5f;
} // namespace

void BonusEnergyViewer::Init(float value) {
    if (engine::WorldText* field = m_text.Get()) {
        // Invariant culture: the shortest text that reads back to the same float.
        field->SetText((value < 0.0f ? std::string() : kPrefix.Text()) + engine::Invariant::ToText(value));
        field->SetColor(value < 0.0f ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f}
                                     : engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
    }
    // The callback holds a handle, not this, because the object may be gone before the tween
    // completes.
    engine::Handle<engine::GameObject> self(gameObject());
    engine::TweenPosition(transform(), engine::Axis::Y, transform().position().y + kRise, kRiseTime)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self] {
            if (engine::GameObject* object = self.Get())
                object->engine().Destroy(*object);
        });
}

} // namespace run
