/*
 * Animates the window's body in and turns a close click into an event. OnCloseClick does not
 * deactivate the window itself; it only plays the sound and dispatches.
 */
#include "meta/seasons/SimpleWindow.h"

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "presentation/SoundManager.h"

namespace meta {

void SimpleWindow::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_close_btn);
    visitor.Visit(_body);
}

void SimpleWindow::WindowEnabled() {
    if (engine::GameObject* body = _body.Get()) {
        // The old tween has to stop before the scale is reset, or two tweens would write the same
        // scale.
        m_popIn.Kill();
        body->transform().SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
        m_popIn =
            engine::TweenLocalScale(body->transform(), engine::Vector3(1.0f, 1.0f, 1.0f), kPopInSeconds);
        // OutBack overshoots the full scale a little before settling on it.
        m_popIn.SetEase(engine::Ease::OutBack);
    }
    if (engine::Button* close = _close_btn.Get()) {
        close->onClick().RemoveListener(this, &SimpleWindow::OnCloseClick);
        close->onClick().AddListener(this, &SimpleWindow::OnCloseClick);
    }
}

void SimpleWindow::WindowDisabled() {
    // This can leave the body partly scaled; the next enable starts it from 0 again.
    m_popIn.Kill();
    if (engine::Button* close = _close_btn.Get())
        close->onClick().RemoveAllListeners();
}

void SimpleWindow::OnCloseClick() {
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_End_Finish, engine::Boxed()));
}

} // namespace meta
