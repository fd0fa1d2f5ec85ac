/*
 * Turns queued input events into one snapshot per OnInput call. The queueing methods stamp each
 * event with the snapshot it is due in; OnInput ages the previous state, applies the due events
 * and leaves the others in m_pending. Apply changes the touch, mouse and key state, and defers an
 * event that would overwrite a state before this snapshot's readers could see it. m_touches and
 * m_previousPositions run in parallel, entry for entry, and must grow and shrink together.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Mouse buttons 0..31 fit the bit sets; others are never pressed.
std::uint32_t ButtonBit(std::int32_t button) {
    return button >= 0 && button < 32 ? (1u << static_cast<std::uint32_t>(button)) : 0u;
}

bool IsFinished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

// The index is a place in the current list, not a finger id. Use the reference only until the next
// OnInput, which may erase or add touches.
const Touch& InputSystem::GetTouch(std::int32_t index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("Touch index " + std::to_string(index) + " is out of bounds (" +
                                std::to_string(m_touches.size()) + " touches).");
    return m_touches[static_cast<std::size_t>(index)];
}

bool InputSystem::GetMouseButton(std::int32_t button) const {
    return (m_mouseHeld & ButtonBit(button)) != 0;
}
bool InputSystem::GetMouseButtonDown(std::int32_t button) const {
    return (m_mouseDown & ButtonBit(button)) != 0;
}
bool InputSystem::GetMouseButtonUp(std::int32_t button) const {
    return (m_mouseUp & ButtonBit(button)) != 0;
}

void InputSystem::OnInput(Engine&) {
    ++m_snapshots;

    // Fingers lifted in the previous snapshot are gone; the rest rest until an event moves them.
    for (std::size_t i = m_touches.size(); i-- > 0;)
        if (IsFinished(m_touches[i].phase)) {
            // Going backwards keeps the indexes still to be visited valid after an erase.
            m_touches.erase(m_touches.begin() + static_cast<std::ptrdiff_t>(i));
            m_previousPositions.erase(m_previousPositions.begin() + static_cast<std::ptrdiff_t>(i));
        }
    // The last snapshot's position becomes the base for deltaPosition, so several moves within one
    // snapshot add up: from x 10, moves to 12 and then 17 report a delta of 7.
    for (std::size_t i = 0; i < m_touches.size(); ++i) {
        m_previousPositions[i] = m_touches[i].position;
        m_touches[i].phase = TouchPhase::Stationary;
        m_touches[i].deltaPosition = Vector2{0.0f};
    }
    m_mouseDown = 0;
    m_mouseUp = 0;
    m_keysDown.clear();
    m_keysUp.clear();

    // The lists are kept between snapshots, so a steady stream of input allocates nothing.
    m_due.clear();
    m_later.clear();
    m_deferred.clear();
    for (const Event& event : m_pending)
        (event.dueSnapshot <= m_snapshots ? m_due : m_later).push_back(event);
    for (const Event& event : m_due)
        Apply(event, m_deferred);
    // The deferred ones go first, the last deferred at the very front.
    m_pending.clear();
    // Going first matters for a key pressed and released in one snapshot and pressed again in the
    // next: the deferred release is applied before the new press, which would otherwise find the
    // key still held and be ignored.
    for (std::size_t i = m_deferred.size(); i-- > 0;) {
        m_pending.push_back(m_deferred[i]);
        m_pending.back().dueSnapshot = m_snapshots + 1;
    }
    m_pending.insert(m_pending.end(), m_later.begin(), m_later.end());
}

Touch* InputSystem::FindTouch(std::int32_t fingerId) {
    for (Touch& touch : m_touches)
        if (touch.fingerId == fingerId)
            return &touch;
    return nullptr;
}

void InputSystem::Apply(const Event& event, std::vector<Event>& deferred) {
    switch (event.kind) {
    case EventKind::TouchDown:
        if (Touch* touch = FindTouch(event.id); touch && !IsFinished(touch->phase))
            return; // the finger is already down
        else if (touch) {
            deferred.push_back(event); // lifted in this snapshot: down again in the next
            return;
        }
        m_touches.push_back(Touch{event.id, TouchPhase::Began, event.position, Vector2{0.0f}});
        m_previousPositions.push_back(event.position);
        return;
    case EventKind::TouchMove: {
        Touch* touch = FindTouch(event.id);
        if (!touch || IsFinished(touch->phase))
            return;
        // The touch's offset in m_touches also finds its base position in the parallel list.
        const std::size_t index = static_cast<std::size_t>(touch - m_touches.data());
        touch->position = event.position;
        // A touch that began in this snapshot takes the new position but stays Began with a zero
        // delta.
        if (touch->phase != TouchPhase::Began) {
            touch->deltaPosition = event.position - m_previousPositions[index];
            touch->phase = TouchPhase::Moved;
        }
        return;
    }
    case EventKind::TouchUp:
    case EventKind::TouchCancel: {
        Touch* touch = FindTouch(event.id);
        if (!touch || IsFinished(touch->phase))
            return;
        if (touch->phase == TouchPhase::Began) {
            deferred.push_back(event); // Began is reported once before the lift
            return;
        }
        touch->phase = event.kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        return;
    }
    case EventKind::MouseDown:
        // A button outside 0..31 has no bit, so it passes this test but the two assignments change
        // nothing.
        if (!(m_mouseHeld & ButtonBit(event.id))) {
            m_mouseHeld |= ButtonBit(event.id);
            m_mouseDown |= ButtonBit(event.id);
        }
        return;
    case EventKind::MouseUp:
        if (m_mouseHeld & ButtonBit(event.id)) {
            // Pressed and released within one snapshot: the release waits, so the button reads as
            // held and down once before it reads as up.
            if (m_mouseDown & ButtonBit(event.id)) {
                deferred.push_back(event);
                return;
            }
            m_mouseHeld &= ~ButtonBit(event.id);
            m_mouseUp |= ButtonBit(event.id);
        }
        return;
    case EventKind::MouseMove:
        m_mousePosition = event.position;
        return;
    case EventKind::KeyDown: {
        const auto key = static_cast<KeyCode>(event.id);
        // The insert fails for a key already held, so repeated KeyDown events do not report a new
        // press.
        if (m_keysHeld.insert(key).second)
            m_keysDown.insert(key);
        return;
    }
    case EventKind::KeyUp: {
        const auto key = static_cast<KeyCode>(event.id);
        if (m_keysDown.contains(key)) {
            deferred.push_back(event);
            return;
        }
        if (m_keysHeld.erase(key) != 0)
            m_keysUp.insert(key);
        return;
    }
    }
}

// m_snapshots counts those already taken, so afterFrames 0 means the next one: after 5 snapshots,
// 0 gives 6 and 2 gives 8.
void InputSystem::Queue(EventKind kind, std::int32_t id, Vector2 position, std::uint32_t afterFrames) {
    m_pending.push_back(Event{m_snapshots + 1 + afterFrames, kind, id, position});
}

void InputSystem::TouchDown(std::int32_t fingerId, Vector2 position, std::uint32_t afterFrames) {
    Queue(EventKind::TouchDown, fingerId, position, afterFrames);
}
void InputSystem::TouchMove(std::int32_t fingerId, Vector2 position, std::uint32_t afterFrames) {
    Queue(EventKind::TouchMove, fingerId, position, afterFrames);
}
void InputSystem::TouchUp(std::int32_t fingerId, std::uint32_t afterFrames) {
    Queue(EventKind::TouchUp, fingerId, Vector2{0.0f}, afterFrames);
}
void InputSystem::TouchCancel(std::int32_t fingerId, std::uint32_t afterFrames) {
    Queue(EventKind::TouchCancel, fingerId, Vector2{0.0f}, afterFrames);
}
// The lift is due one snapshot after the touch, so it finds the touch past Began and needs no
// deferral.
void InputSystem::Tap(std::int32_t fingerId, Vector2 position, std::uint32_t afterFrames) {
    TouchDown(fingerId, position, afterFrames);
    TouchUp(fingerId, afterFrames + 1);
}
// With 4 steps and a delta of x 100, the moves reach 25, 50, 75 and 100 in the four snapshots
// after the touch, and the lift comes in the fifth. Each position is computed from the start, so
// rounding does not build up. With 0 steps no move is queued and nothing is divided; the lift
// directly follows the touch.
void InputSystem::Swipe(std::int32_t fingerId, Vector2 from, Vector2 delta, std::uint32_t steps,
                        std::uint32_t afterFrames) {
    TouchDown(fingerId, from, afterFrames);
    for (std::uint32_t step = 1; step <= steps; ++step) {
        const float fraction = static_cast<float>(step) / static_cast<float>(steps);
        TouchMove(fingerId, from + delta * fraction, afterFrames + step);
    }
    TouchUp(fingerId, afterFrames + steps + 1);
}

void InputSystem::MouseDown(std::int32_t button, std::uint32_t afterFrames) {
    Queue(EventKind::MouseDown, button, Vector2{0.0f}, afterFrames);
}
void InputSystem::MouseUp(std::int32_t button, std::uint32_t afterFrames) {
    Queue(EventKind::MouseUp, button, Vector2{0.0f}, afterFrames);
}
void InputSystem::MoveMouse(Vector2 position, std::uint32_t afterFrames) {
    Queue(EventKind::MouseMove, 0, position, afterFrames);
}

void InputSystem::KeyDown(KeyCode key, std::uint32_t afterFrames) {
    Queue(EventKind::KeyDown, static_cast<std::int32_t>(key), Vector2{0.0f}, afterFrames);
}
void InputSystem::KeyUp(KeyCode key, std::uint32_t afterFrames) {
    Queue(EventKind::KeyUp, static_cast<std::int32_t>(key), Vector2{0.0f}, afterFrames);
}
void InputSystem::PressKey(KeyCode key, std::uint32_t afterFrames) {
    KeyDown(key, afterFrames);
    KeyUp(key, afterFrames + 1);
}

} // namespace engine
