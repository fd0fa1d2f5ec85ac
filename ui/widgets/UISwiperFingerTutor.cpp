/*
 * Sets up an endless swing of the finger along the stripe at start and ends it on disabling.
 */
#include "ui/widgets/UISwiperFingerTutor.h"

#include "engine/object/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace ui {

void UISwiperFingerTutor::Start() {
    if (!_stripe || !_finger)
        return;
    const float x0 = _stripe->transform().localPosition().x;
    // With the stripe at x 0 and 200 wide, w is 70: the finger starts at -55 and swings to 70.
    const float w = _stripe->rect().width * 0.35f;
    engine::Transform& finger = _finger->transform();
    engine::Vector3 start = finger.localPosition();
    start.x = x0 - w + 15.0f;
    // The tween is given only its end, so the start position must be set before it.
    finger.SetLocalPosition(start);
    engine::TweenLocalPosition(finger, engine::Axis::X, x0 + w, kLegSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void UISwiperFingerTutor::OnDisable() {
    if (_finger)
        engine::TweenSystem::Of(engine()).Kill(engine::TweenId(_finger->transform()));
}

} // namespace ui
