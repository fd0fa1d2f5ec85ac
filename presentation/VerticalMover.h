#pragma once
// VerticalMover: makes its object bob up and down without end, moving the local y linearly to
// _upValue, then to _downValue, and so on, one leg per _time seconds of scaled time. The motion
// starts once, at the component's start; disabling kills (without completing) every tween whose
// target is the object's transform, so the object stays where it stood and enabling again does
// not restart it. Main thread only.

#include "engine/object/Component.h"

namespace presentation {

class VerticalMover final : public engine::ComponentOf<VerticalMover> {
public:
    VerticalMover() = default;
    VerticalMover(const VerticalMover&) = default;

    float _upValue = 0.0f;
    float _downValue = 0.0f;
    float _time = 0.75f;

    void Start() override;
    void OnDisable() override;

private:
    void MoveUp();
    void MoveDown();
    void MoveTo(float y, void (VerticalMover::*next)());
};

} // namespace presentation
