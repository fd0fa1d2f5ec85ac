#pragma once
// Pointer event data and the handler interfaces a component implements to receive pointer
// events from the EventSystem (found with GetComponent<I>). Handlers run on the main thread,
// inside the EventSystem call that delivers them; a handler that throws is logged.

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"

namespace engine {

struct PointerEventData {
    std::int32_t pointerId = -1;
    // Screen pixels, origin at the bottom left.
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    // Movement since the previous pointer event.
    Vector2 delta{0.0f};
    // The object the raycast hit (or the widget addressed directly).
    Handle<GameObject> pointerCurrentRaycast;
    // The object that took the press (down handler, else click handler), until release.
    Handle<GameObject> pointerPress;
    // The object that takes drag events.
    Handle<GameObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
    std::int32_t clickCount = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
