/*
 * Plays the entrance shared by the run's screens and sends the player's answer. Activate completes
 * the tweens kept from the last entrance, sets the elements to their start values, starts and
 * keeps the new tweens, and activates the object last. Enabling binds the two buttons and
 * disabling unbinds them. Tween callbacks hold handles, so an element destroyed in mid-tween is
 * skipped.
 */
#include "ui/screens/AScreen.h"

#include "core/events/StreamEventType.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace ui {

namespace {

// A tween of a transform's local scale from `start` to `end`, ending silently with the object.
engine::Tween ScaleFromTo(engine::Transform& transform, float start, float end, float duration) {
    engine::Handle<engine::Transform> target(transform);
    // The start scale is set here and not left to the first tween step, so a delayed tween, such
    // as the try-again pop, keeps its object at that scale while it waits.
    transform.SetLocalScale(engine::Vector3(start));
    return engine::TweenSystem::Of(transform.engine())
        .FromTo(
            [target](const engine::Vector3& scale) {
                if (engine::Transform* at = target.Get())
                    at->SetLocalScale(scale);
            },
            engine::Vector3(start), engine::Vector3(end), duration)
        .SetTarget(target);
}

} // namespace

AScreen::AScreen(const AScreen& other)
    : Selvane::EComponent(other), _title_rect(other._title_rect), _smile_rect(other._smile_rect),
      _btnsHolder_rect(other._btnsHolder_rect), _bakcImg(other._bakcImg), _continue_btn(other._continue_btn),
      _tryAgain_btn(other._tryAgain_btn) {}

void AScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_title_rect);
    visitor.Visit(_smile_rect);
    visitor.Visit(_btnsHolder_rect);
    visitor.Visit(_bakcImg);
    visitor.Visit(_continue_btn);
    visitor.Visit(_tryAgain_btn);
}

void AScreen::Awake() {
    gameObject().SetActive(false);
}

void AScreen::OnEnable() {
    if (engine::Button* button = _continue_btn.Get())
        button->onClick().AddListener(this, &AScreen::OnContinueClick);
    if (engine::Button* button = _tryAgain_btn.Get())
        button->onClick().AddListener(this, &AScreen::OnTryAgainClick);
}

// RemoveAllListeners clears the whole click event of both buttons, so a listener another component
// added at run time goes too.
void AScreen::OnDisable() {
    if (engine::Button* button = _continue_btn.Get())
        button->onClick().RemoveAllListeners();
    if (engine::Button* button = _tryAgain_btn.Get())
        button->onClick().RemoveAllListeners();
}

void AScreen::Hide() {
    gameObject().SetActive(false);
}

// EndEntrance must come first, because AnimateButtons takes the row's current position as its
// resting place. Start values are set before SetActive(true), so the screen does not appear in its
// final pose.
void AScreen::Activate(const ObjectArray& /*data*/) {
    EndEntrance();
    AnimateBackAndTitle();
    AnimateButtons();
    AnimateSmile();
    gameObject().SetActive(true);
}

void AScreen::PostActivate(const ObjectArray& /*data*/) {}

void AScreen::OnContinueClick() {
    Answer(1);
}

void AScreen::OnTryAgainClick() {
    Answer(0);
}

// The answer is sent before the object is deactivated; Hide then leads to OnDisable, which unbinds
// both buttons.
void AScreen::Answer(std::int32_t choice) {
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_End_Finish, engine::Boxed(choice)));
    Hide();
}

// Completing (not just killing) the previous entrance puts the button row back at its resting
// height, so the next slide reads the right end point.
void AScreen::EndEntrance() {
    for (engine::Tween& tween : m_entrance)
        tween.Kill(true);
    m_entrance.clear();
}

void AScreen::AnimateBackAndTitle() {
    if (engine::Image* back = _bakcImg.Get()) {
        engine::Handle<engine::Image> target(*back);
        // The tint goes from transparent black to opaque white, which shows the image in its own
        // colours.
        const engine::Color start(0.0f, 0.0f, 0.0f, 0.0f);
        back->SetColor(start);
        KeepTween(engine::TweenSystem::Of(engine())
                      .FromTo(
                          [target](const engine::Color& color) {
                              if (engine::Image* image = target.Get())
                                  image->SetColor(color);
                          },
                          start, engine::Color(1.0f, 1.0f, 1.0f, 1.0f), 1.0f)
                      .SetEase(engine::Ease::OutSine)
                      .SetTarget(target));
    }
    if (engine::RectTransform* title = _title_rect.Get())
        KeepTween(ScaleFromTo(title->transform(), 1.15f, 1.0f, 0.5f).SetEase(engine::Ease::OutElastic));
}

void AScreen::AnimateButtons() {
    engine::RectTransform* holder = _btnsHolder_rect.Get();
    if (!holder)
        return;
    engine::Transform& transform = holder->transform();
    engine::Handle<engine::Transform> target(transform);
    // The slide ends at the height read here: a row resting at (540, 300) is put at (540, 0) and
    // moves back to (540, 300). Both ends have z 0, so another resting z is not kept.
    const engine::Vector3 rest = transform.position();
    const engine::Vector3 start(rest.x, 0.0f, 0.0f);
    transform.SetPosition(start);
    KeepTween(engine::TweenSystem::Of(engine())
                  .FromTo(
                      [target](const engine::Vector3& position) {
                          if (engine::Transform* at = target.Get())
                              at->SetPosition(position);
                      },
                      start, engine::Vector3(rest.x, rest.y, 0.0f), 1.0f)
                  .SetEase(engine::Ease::OutBack)
                  .SetTarget(target));
    // Try-again stays at scale 0 for the 2 s delay and then grows for 0.5 s, so it reaches full
    // size 2.5 s after Activate.
    if (engine::Button* tryAgain = _tryAgain_btn.Get())
        KeepTween(ScaleFromTo(tryAgain->transform(), 0.0f, 1.0f, 0.5f)
                      .SetDelay(2.0f)
                      .SetEase(engine::Ease::OutBack));
}

void AScreen::AnimateSmile() {
    KeepTween(ScaleFromTo(_smile_rect->transform(), 0.0f, 1.0f, 1.0f).SetEase(engine::Ease::OutElastic));
}

} // namespace ui
