#pragma once
// AScreen: the base of the run's own screens (loading, lose, the fight's win screen), driven by the
// run's phase controller: Activate plays the common entrance (scaled-time tweens owned by the
// screen) and shows it; continue and try-again answer Process_End_Finish with 1 or 0 on the
// screen's channel, then hide it. Every AScreen starts hidden: its creation hook deactivates its
// object, so place screens active. Owned by its scene object; main thread only.

#include <cstdint>
#include <vector>

#include "core/observer/EComponent.h"
#include "engine/object/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/control/ObjectArray.h"

namespace ui {

class AScreen : public Selvane::EComponent {
public:
    // First element of the Pack of a screen's command responds.
    enum class ScreenCommand : std::int32_t {
        Claim_X = 0,
    };

    // Set in content (the screen template); the names are the templates' own. Only _smile_rect
    // is required.
    engine::Handle<engine::RectTransform> _title_rect;
    engine::Handle<engine::RectTransform> _smile_rect;
    engine::Handle<engine::RectTransform> _btnsHolder_rect;
    engine::Handle<engine::Image> _bakcImg;
    engine::Handle<engine::Button> _continue_btn;
    engine::Handle<engine::Button> _tryAgain_btn;

    // Deactivates the screen's object at once, without animation.
    virtual void Hide();
    // Plays the entrance (background fade, title settle, button row slide, late try-again pop,
    // smile pop; all start together) and activates the object. A second call restarts every
    // tween from its start value. The base ignores the array.
    virtual void Activate(const ObjectArray& data);
    // Later data for an active screen; nothing in the base.
    virtual void PostActivate(const ObjectArray& data);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

    // Answer 1 on the channel, then hide; answer 0, then hide.
    void OnContinueClick();
    void OnTryAgainClick();

protected:
    AScreen() = default;
    // A copy plays its own entrance: running tweens are not shared.
    AScreen(const AScreen& other);

    // Keeps an entrance tween, so that the next Activate completes it (callbacks included) before
    // the new entrance starts.
    void KeepTween(engine::Tween tween) { m_entrance.push_back(std::move(tween)); }

private:
    void EndEntrance();
    void AnimateBackAndTitle();
    void AnimateButtons();
    void AnimateSmile();
    void Answer(std::int32_t choice);

    std::vector<engine::Tween> m_entrance;
};

} // namespace ui
