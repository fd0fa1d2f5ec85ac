/*
 * Adds a black cover and an animated caption to the common entrance. Both fades go through
 * FadeCover, which starts from the cover's current colour, while Update edits m_loadingLine and
 * writes it to the text once per interval.
 */
#include "ui/screens/LoadingScreen.h"

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace ui {

namespace {

engine::Tween FadeCover(engine::Image& cover, const engine::Color& end, float duration) {
    engine::Handle<engine::Image> target(cover);
    return engine::TweenSystem::Of(cover.engine())
        .To<engine::Color>([target] { return target.Get() ? target->color() : engine::Color(); },
                           [target](const engine::Color& color) {
                               if (engine::Image* image = target.Get())
                                   image->SetColor(color);
                           },
                           end, duration)
        .SetEase(engine::Ease::OutSine)
        .SetTarget(target);
}

} // namespace

void LoadingScreen::VisitHandles(engine::HandleVisitor& visitor) {
    AScreen::VisitHandles(visitor);
    visitor.Visit(_blackCover);
    visitor.Visit(_loadingText);
}

void LoadingScreen::Hide() {
    gameObject().SetActive(false);
}

void LoadingScreen::Activate(const ObjectArray& data) {
    AScreen::Activate(data);
    // Kept only after the base call, which completes and clears the tweens kept so far; the next
    // Activate then completes this fade as well.
    KeepTween(FadeCover(*_blackCover, engine::Color(0.0f, 0.0f, 0.0f, 0.0f), 1.0f));
    m_loadingLine = std::string(kLoadingCaption);
}

// This fade is not kept, so a later Activate does not complete it and destroy the screen early.
// The handle covers an object already gone when the fade ends.
void LoadingScreen::AutoDestroy() {
    engine::Handle<engine::GameObject> screen(gameObject());
    FadeCover(*_blackCover, engine::Color(0.0f, 0.0f, 0.0f, 1.0f), 0.5f).OnComplete([screen] {
        if (engine::GameObject* object = screen.Get())
            object->engine().Destroy(*object);
    });
}

// The timer is set back to the interval, not advanced by it, so a long frame loses the remainder.
void LoadingScreen::Update() {
    // The timer starts at 0, so the first Update already makes a step.
    m_dotTimer -= engine().time().deltaTime;
    if (m_dotTimer > 0.0f)
        return;
    m_dotTimer = kDotInterval;
    m_dotCount += m_dotStep;
    if (m_dotCount < 1 || m_dotCount > 4)
        m_dotStep = -m_dotStep;
    if (m_dotStep >= 1)
        m_loadingLine += kProgressMark;
    else if (!m_loadingLine.empty())
        m_loadingLine.pop_back();
    _loadingText->SetText(m_loadingLine);
}

} // namespace ui
