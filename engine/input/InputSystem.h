#pragma once
// InputSystem: the per-engine input snapshot (touches, mouse, keys), taken once per frame at
// the input point of the frame from a scripted source. Tests and the executable's autopilot
// queue touches, mouse and key events for a later frame; each snapshot applies the events due
// for it. Lives as long as its engine; main thread only.

#include <cstdint>
#include <set>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/loop/EngineSystem.h"

namespace engine {

class InputSystem final : public EngineSystem {
public:
    void OnInput(Engine& engine) override;

    // --- The snapshot of the current frame ---------------------------------------------------
    std::int32_t touchCount() const { return static_cast<std::int32_t>(m_touches.size()); }
    // The touch at `index` in the order the fingers went down; std::out_of_range past the end.
    const Touch& GetTouch(std::int32_t index) const;
    const std::vector<Touch>& touches() const { return m_touches; }

    bool GetMouseButton(std::int32_t button) const;
    bool GetMouseButtonDown(std::int32_t button) const;
    bool GetMouseButtonUp(std::int32_t button) const;
    Vector3 mousePosition() const { return {m_mousePosition, 0.0f}; }

    bool GetKey(KeyCode key) const { return m_keysHeld.contains(key); }
    bool GetKeyDown(KeyCode key) const { return m_keysDown.contains(key); }
    bool GetKeyUp(KeyCode key) const { return m_keysUp.contains(key); }
    bool anyKey() const { return !m_keysHeld.empty() || m_mouseHeld != 0; }

    // --- The scripted source -----------------------------------------------------------------
    // Each event applies at the snapshot `afterFrames` frames after the next one (0: the next).
    // A finger that goes down and up in one snapshot reports Began there and Ended in the next.
    void TouchDown(std::int32_t fingerId, Vector2 position, std::uint32_t afterFrames = 0);
    void TouchMove(std::int32_t fingerId, Vector2 position, std::uint32_t afterFrames = 0);
    void TouchUp(std::int32_t fingerId, std::uint32_t afterFrames = 0);
    void TouchCancel(std::int32_t fingerId, std::uint32_t afterFrames = 0);
    // Down at `position` in the next snapshot, up in the one after.
    void Tap(std::int32_t fingerId, Vector2 position, std::uint32_t afterFrames = 0);
    // Down at `from`, then `steps` moves of delta / steps (one per frame), then up.
    void Swipe(std::int32_t fingerId, Vector2 from, Vector2 delta, std::uint32_t steps,
               std::uint32_t afterFrames = 0);

    void MouseDown(std::int32_t button, std::uint32_t afterFrames = 0);
    void MouseUp(std::int32_t button, std::uint32_t afterFrames = 0);
    void MoveMouse(Vector2 position, std::uint32_t afterFrames = 0);

    void KeyDown(KeyCode key, std::uint32_t afterFrames = 0);
    void KeyUp(KeyCode key, std::uint32_t afterFrames = 0);
    // Down in the next snapshot (after `afterFrames`), up in the one after.
    void PressKey(KeyCode key, std::uint32_t afterFrames = 0);

    // Events not yet applied.
    std::size_t PendingEvents() const { return m_pending.size(); }

private:
    enum class EventKind : std::uint8_t {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseDown,
        MouseUp,
        MouseMove,
        KeyDown,
        KeyUp
    };
    struct Event {
        std::uint64_t dueSnapshot;
        EventKind kind;
        std::int32_t id; // finger, button or key
        Vector2 position;
    };

    void Queue(EventKind kind, std::int32_t id, Vector2 position, std::uint32_t afterFrames);
    void Apply(const Event& event, std::vector<Event>& deferred);
    Touch* FindTouch(std::int32_t fingerId);

    std::vector<Event> m_pending;
    std::vector<Event> m_due, m_later, m_deferred; // OnInput's working lists, kept for their storage
    std::uint64_t m_snapshots = 0;

    std::vector<Touch> m_touches;
    std::vector<Vector2> m_previousPositions; // parallel to m_touches

    std::uint32_t m_mouseHeld = 0;
    std::uint32_t m_mouseDown = 0;
    std::uint32_t m_mouseUp = 0;
    Vector2 m_mousePosition{0.0f};

    std::set<KeyCode> m_keysHeld;
    std::set<KeyCode> m_keysDown;
    std::set<KeyCode> m_keysUp;
};

} // namespace engine
