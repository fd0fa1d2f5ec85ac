#pragma once
// TouchCtrl's input states: TouchInputState reads the first touch (the one TouchCtrl uses);
// MouseInputState reads mouse button 0 and produces the same events. Owned by their TouchCtrl;
// main thread only.

#include "engine/math/Vector.h"
#include "run/steering/TouchCtrl.h"
#include "run/steering/TouchEventKind.h"

namespace run {

class TouchCtrlState : public Selvane::ABaseState<TouchCtrl, TouchCtrlState, ITouchCtrlState> {
public:
    using ABaseState::ABaseState;
    void Enabled() override {}
    void Enabled(const Selvane::Pack&) override {}
    void Disabled() override {}
    void OnFrame() override {}

protected:
    void Post(TouchEventKind kind) const;
    void PostSwipe(const engine::Vector2& movement) const;
};

class TouchInputState final : public TouchCtrlState {
public:
    using TouchCtrlState::TouchCtrlState;
    void OnFrame() override;
};

class MouseInputState final : public TouchCtrlState {
public:
    using TouchCtrlState::TouchCtrlState;
    void OnFrame() override;

private:
    bool m_pressed = false;
    engine::Vector2 m_lastPosition{0.0f};
};

} // namespace run
