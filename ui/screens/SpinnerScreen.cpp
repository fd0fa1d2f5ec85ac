#include "ui/screens/SpinnerScreen.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace ui {

void SpinnerScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(group);
    visitor.Visit(loaderRt);
}

engine::Tween SpinnerScreen::Fade(float alpha) {
    // One fade at a time: a new one replaces the running one where it stands.
    m_fade.Kill();
    engine::CanvasGroup* canvasGroup = group.Get();
    if (!canvasGroup)
        return {};
    const engine::Handle<engine::CanvasGroup> target(canvasGroup);
    m_fade = engine::TweenSystem::Of(engine())
                 .To([target] { return target ? target->alpha() : 0.0f; },
                     [target](const float& value) {
                         if (engine::CanvasGroup* at = target.Get())
                             at->SetAlpha(value);
                     },
                     alpha, kFadeSeconds)
                 .SetUpdate(true)
                 .SetTarget(engine::Handle<SpinnerScreen>(this));
    return m_fade;
}

void SpinnerScreen::Show() {
    gameObject().SetActive(true);
    Fade(1.0f);
}

void SpinnerScreen::Hide() {
    const engine::Handle<SpinnerScreen> self(this);
    Fade(0.0f).OnComplete([self] {
        if (SpinnerScreen* spinner = self.Get())
            spinner->gameObject().SetActive(false);
    });
}

void SpinnerScreen::Update() {
    if (engine::RectTransform* loader = loaderRt.Get())
        loader->transform().Rotate(engine::Vector3(0.0f, 0.0f, -loaderRotationSpeed));
}

// Departure: only the overlay's own fades stop here; other value animations of the program go on.
void SpinnerScreen::OnDestroy() {
    engine::TweenSystem::Of(engine()).Kill(engine::Handle<SpinnerScreen>(this));
}

} // namespace ui
