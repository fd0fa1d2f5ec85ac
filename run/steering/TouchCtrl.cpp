/*
 * Each frame TouchCtrl passes control to its current state, which reads the input snapshot and
 * sends events back out through its owner. Awake has to run first, because it creates and enables
 * that state. Both input states share the two posting helpers, so a listener sees the same event
 * shapes from either.
 */
#include "run/steering/TouchCtrl.h"

#include <glm/gtx/norm.hpp>

#include "core/events/StreamEventType.h"
#include "engine/input/Input.h"
#include "run/steering/TouchCtrlStates.h"

namespace run {

using Selvane::StreamEventType;

namespace {
// Compared with a squared length, so it stands for a movement of 1e-5 pixels.
constexpr float kZeroMovement = 1e-10f;
} // namespace

// Only the component base is copied. The copy holds no state until its own Awake builds one bound
// to it.
TouchCtrl::TouchCtrl(const TouchCtrl& other) : ComponentOf(other) {}

TouchCtrl::TouchCtrl() = default;

// Defined here because unique_ptr needs the complete TouchCtrlState to delete it, and the header
// only declares that type.
TouchCtrl::~TouchCtrl() = default;

void TouchCtrl::Awake() {
    m_state = std::make_unique<TouchInputState>(*this);
    // The holder gets a plain pointer; m_state keeps the ownership and must outlast its use there.
    SetCurrentState(m_state.get());
    m_state->Enable();
}

void TouchCtrl::Update() {
    if (CurrentState())
        CurrentState()->OnFrame();
}

void TouchCtrlState::Post(TouchEventKind kind) const {
    StateOwner().DispatchEvent(Selvane::ERespond(StreamEventType::PostData, Selvane::Pack::Of(kind)));
}

void TouchCtrlState::PostSwipe(const engine::Vector2& movement) const {
    StateOwner().DispatchEvent(
        Selvane::ERespond(StreamEventType::PostData, Selvane::Pack::Of(TouchEventKind::Swipe, movement)));
}

void TouchInputState::OnFrame() {
    if (engine::Input::touchCount() < 1)
        return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
    case engine::TouchPhase::Moved:
        if (glm::length2(touch.deltaPosition) >= kZeroMovement)
            PostSwipe(touch.deltaPosition);
        break;
    case engine::TouchPhase::Ended:
    // A cancelled touch ends like a lifted one, so a listener that saw TouchStart is not left
    // waiting.
    case engine::TouchPhase::Canceled:
        Post(TouchEventKind::TouchEnd);
        break;
    case engine::TouchPhase::Began:
        Post(TouchEventKind::TouchStart);
        break;
    case engine::TouchPhase::Stationary:
        break;
    }
}

// The order matters: the release is handled first, so no swipe follows its TouchEnd, and the press
// last, so the jump to a new press point is not sent as a swipe.
void MouseInputState::OnFrame() {
    if (engine::Input::GetMouseButtonUp(0)) {
        m_pressed = false;
        Post(TouchEventKind::TouchEnd);
    }
    if (m_pressed) {
        const engine::Vector3 mouse = engine::Input::mousePosition();
        const engine::Vector2 position{mouse.x, mouse.y};
        if (glm::length2(position - m_lastPosition) >= kZeroMovement) {
            PostSwipe(position - m_lastPosition);
            // Moves on only when a swipe is sent, so smaller steps add up. From (100, 50),
            // positions (103, 50) and (103, 54) give swipes (3, 0) and (0, 4).
            m_lastPosition = position;
        }
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        m_pressed = true;
        const engine::Vector3 mouse = engine::Input::mousePosition();
        m_lastPosition = {mouse.x, mouse.y};
        Post(TouchEventKind::TouchStart);
    }
}

} // namespace run
