#pragma once
// SpinnerScreen: a loading overlay whose loader image turns every frame (loaderRotationSpeed
// degrees about its backward axis, not scaled by the frame time) and which fades in and out over
// 0.5 s of unscaled time (the fades run while the game is paused). Show during a Hide fade stops
// that fade, so the overlay ends visible. Destroying the overlay stops only its own fades, without
// completing them. Owned by its scene object; main thread only.

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace ui {

class SpinnerScreen final : public engine::ComponentOf<SpinnerScreen> {
public:
    static constexpr float kFadeSeconds = 0.5f;

    SpinnerScreen() = default;
    // A copy has no fade of its own.
    SpinnerScreen(const SpinnerScreen& other)
        : ComponentOf(other), group(other.group), loaderRotationSpeed(other.loaderRotationSpeed),
          loaderRt(other.loaderRt) {}

    // Set in content.
    engine::Handle<engine::CanvasGroup> group;
    float loaderRotationSpeed = 0.0f;
    engine::Handle<engine::RectTransform> loaderRt;

    // Activates the overlay's object, then fades the group's alpha to 1.
    void Show();
    // Fades the alpha to 0, then deactivates the overlay's object.
    void Hide();

    void Update() override;
    void OnDestroy() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    engine::Tween Fade(float alpha);

    engine::Tween m_fade;
};

} // namespace ui
