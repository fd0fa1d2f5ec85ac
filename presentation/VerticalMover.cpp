#include "presentation/VerticalMover.h"

#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace presentation {

void VerticalMover::Start() {
    MoveUp();
}

void VerticalMover::OnDisable() {
    engine::TweenSystem::Of(engine()).Kill(engine::TweenId(transform()));
}

void VerticalMover::MoveUp() {
    MoveTo(_upValue, &VerticalMover::MoveDown);
}

void VerticalMover::MoveDown() {
    MoveTo(_downValue, &VerticalMover::MoveUp);
}

void VerticalMover::MoveTo(float y, void (VerticalMover::*next)()) {
    // The tween dies with the transform, so its completion never reaches a destroyed mover.
    engine::TweenLocalPosition(transform(), engine::Axis::Y, y, _time)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, next] { (this->*next)(); });
}

} // namespace presentation
