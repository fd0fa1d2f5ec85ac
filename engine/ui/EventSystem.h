#pragma once
// EventSystem: the UI pointer path of one engine (engine.System<EventSystem>()). Tests and the
// executable press, release, move, click or drag either at a screen point (a raycast over the
// active Graphics of all canvases picks the top one: higher canvas sorting order first, then the
// later object in hierarchy order) or directly on a widget's object. Events go to the nearest
// object, from the hit upwards, with an active and enabled component implementing the handler
// interface; widgets check their own interactable state. Objects that are inactive in the
// hierarchy or under a CanvasGroup that does not block raycasts receive nothing. One pointer;
// events are delivered inside the call. Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/EngineSystem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem final : public EngineSystem {
public:
    explicit EventSystem(Engine& engine) : m_engine(&engine) {}

    // The top object hit at a screen point, or nullptr.
    GameObject* Raycast(const Vector2& screenPoint) const;
    // Every object hit, top first.
    std::vector<GameObject*> RaycastAll(const Vector2& screenPoint) const;

    // --- At a screen point ---------------------------------------------------------------
    // Press and release at the point; true when a click handler received the click.
    bool Click(const Vector2& screenPoint);
    void PointerDown(const Vector2& screenPoint);
    // Moves a pressed pointer: starts dragging past the drag threshold, then drags.
    void PointerMove(const Vector2& screenPoint);
    // True when the release delivered a click.
    bool PointerUp(const Vector2& screenPoint);
    // Press at `from`, move in `steps` equal steps to `to`, release there.
    void Drag(const Vector2& from, const Vector2& to, std::int32_t steps = 5);

    // --- Directly on a widget (no raycast; the pointer stands at the rectangle's centre) ---
    // False when the object cannot receive pointer events or nothing that can react handled
    // the click.
    bool Click(GameObject& target);
    bool Click(Component& widget) { return Click(widget.gameObject()); }
    bool PointerDown(GameObject& target);
    bool PointerUp(GameObject& target);
    // Press on the widget, move by `delta` in `steps` steps, release.
    bool Drag(GameObject& target, const Vector2& delta, std::int32_t steps = 5);

    bool IsPointerDown() const { return m_pointer.has_value(); }
    const PointerEventData* CurrentPointer() const { return m_pointer ? &*m_pointer : nullptr; }
    // Pixels a pressed pointer must move before a drag begins.
    float dragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }

    // Active in the hierarchy and not under a CanvasGroup that lets raycasts through.
    static bool CanReceivePointer(const GameObject& object);

    // The nearest object from `from` upwards with an active and enabled handler of type I.
    template <class I> static GameObject* GetEventHandler(GameObject* from) {
        for (GameObject* at = from; at; at = at->parent())
            if (at->activeInHierarchy() && HasHandler<I>(*at))
                return at;
        return nullptr;
    }
    template <class I> static bool HasHandler(const GameObject& object) {
        for (I* handler : object.GetComponents<I>())
            if (auto* component = dynamic_cast<Component*>(handler);
                component && component->isActiveAndEnabled())
                return true;
        return false;
    }
    // Calls `call(handler)` on every active and enabled handler of type I on the object; a
    // handler that throws is logged and the others still run. True when one was called that
    // can react (a widget that is not interactable gets the call but does not count).
    template <class I, class Call> static bool Execute(GameObject& object, Call&& call) {
        bool handled = false;
        for (I* handler : object.GetComponents<I>()) {
            auto* component = dynamic_cast<Component*>(handler);
            if (!component || !component->isActiveAndEnabled())
                continue;
            handled = handled || CountsAsHandled(*component);
            try {
                call(*handler);
            } catch (const std::exception& error) {
                Log::Exception(error, "pointer event handler");
            }
        }
        return handled;
    }

private:
    static bool CountsAsHandled(const Component& handler);
    void Press(GameObject* hit, const Vector2& position);
    void Move(const Vector2& position, std::optional<GameObject*> hit);
    bool Release(GameObject* hit, const Vector2& position);
    static Vector2 CentreOf(const GameObject& object);

    Engine* m_engine;
    std::optional<PointerEventData> m_pointer;
    float m_dragThreshold = 10.0f;
};

} // namespace engine
