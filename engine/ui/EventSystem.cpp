/*
 * Turns screen points, or objects named directly, into handler calls for one pointer at a time.
 * Both kinds of entry point end in Press, Move and Release, which share m_pointer: Press fills it,
 * Move updates it and Release empties it. Move and Release do nothing without an earlier press.
 * Each works on a local copy of the state while handlers run, since those may call back in.
 * Raycasts collect the targets under a point and order them topmost first.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
struct Hit {
    std::int32_t sortingOrder;
    std::size_t drawIndex;
    GameObject* object;
};

bool IsRaycastTarget(const GameObject& object) {
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->isActiveAndEnabled() && graphic->raycastTarget())
            return true;
    return false;
}
} // namespace

// A selectable widget that is not interactable does not count; a handler that is no Selectable
// always does.
bool EventSystem::CountsAsHandled(const Component& handler) {
    const auto* widget = dynamic_cast<const Selectable*>(&handler);
    return !widget || widget->IsInteractable();
}

bool EventSystem::CanReceivePointer(const GameObject& object) {
    return object.activeInHierarchy() && CanvasGroup::AllowsRaycasts(object);
}

std::vector<GameObject*> EventSystem::RaycastAll(const Vector2& screenPoint) const {
    std::vector<Hit> hits;
    std::size_t drawIndex = 0;
    m_engine->ForEachLiveObject([&](GameObject& object) {
        // Counted before the filters, so the index follows the walk over live objects whether or
        // not earlier ones can be hit.
        ++drawIndex;
        if (!object.activeInHierarchy() || !IsRaycastTarget(object))
            return true;
        const RectTransform* rect = object.GetComponent<RectTransform>();
        const Canvas* canvas = object.GetComponentInParent<Canvas>();
        if (!rect || !canvas || !canvas->isActiveAndEnabled() || !CanvasGroup::AllowsRaycasts(object))
            return true;
        if (rect->ContainsScreenPoint(screenPoint))
            hits.push_back(Hit{canvas->EffectiveSortingOrder(), drawIndex, &object});
        return true;
    });
    // Order 1 at index 3 comes before order 0 at index 9; within one order the object visited
    // later comes first. Indices are unique, so no two hits tie and the result does not depend on
    // the sort being stable.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder > b.sortingOrder;
        return a.drawIndex > b.drawIndex;
    });
    std::vector<GameObject*> objects;
    objects.reserve(hits.size());
    for (const Hit& hit : hits)
        objects.push_back(hit.object);
    return objects;
}

GameObject* EventSystem::Raycast(const Vector2& screenPoint) const {
    const auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

void EventSystem::Press(GameObject* hit, const Vector2& position) {
    if (m_pointer) // a press without a release: finish the earlier one first
        Release(nullptr, m_pointer->position);
    // Handlers may call back into the event system, so the state is built apart and stored last.
    PointerEventData data;
    data.position = position;
    data.pressPosition = position;
    data.pointerCurrentRaycast = hit;
    data.eligibleForClick = true;
    // A press on nothing is still stored, so the moves and the release that follow belong to it.
    if (!hit) {
        m_pointer = data;
        return;
    }
    GameObject* pressed = GetEventHandler<IPointerDownHandler>(hit);
    if (pressed)
        Execute<IPointerDownHandler>(*pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    else
        pressed = GetEventHandler<IPointerClickHandler>(hit);
    // Either the object that took the down event or, failing that, the one that handles clicks.
    // Without the fallback, Release would have nobody to click on an object that handles clicks
    // alone.
    data.pointerPress = pressed;
    data.pointerDrag = GetEventHandler<IDragHandler>(hit);
    m_pointer = data;
}

void EventSystem::Move(const Vector2& position, std::optional<GameObject*> hit) {
    if (!m_pointer)
        return;
    PointerEventData data = *m_pointer;
    data.delta = position - data.position;
    data.position = position;
    // An absent hit keeps the previous raycast result, while a null one records that nothing is
    // under the pointer.
    if (hit)
        data.pointerCurrentRaycast = *hit;
    GameObject* dragTarget = data.pointerDrag.Get();
    if (!dragTarget) {
        m_pointer = data;
        return;
    }
    // Measured from the press position, so small moves add up: with a threshold of 10, steps of 4
    // along one line start the drag on the third, at 12.
    if (!data.dragging && glm::length(position - data.pressPosition) >= m_dragThreshold) {
        Execute<IBeginDragHandler>(*dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        data.dragging = true;
    }
    if (!data.dragging) {
        m_pointer = data;
        return;
    }
    // A drag taken by another object cancels the press: the pressed widget gets its release
    // and no click.
    if (GameObject* pressed = data.pointerPress.Get(); pressed && pressed != dragTarget) {
        Execute<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        // Keeps Release from sending this object a second OnPointerUp.
        data.pointerPress.Reset();
    }
    // Looked up again because the handlers called above may have destroyed the target.
    if (GameObject* target = data.pointerDrag.Get())
        Execute<IDragHandler>(*target, [&](IDragHandler& h) { h.OnDrag(data); });
    // A handler may have released the pointer meanwhile; storing the copy then would bring a
    // finished press back.
    if (m_pointer)
        m_pointer = data;
}

bool EventSystem::Release(GameObject* hit, const Vector2& position) {
    if (!m_pointer)
        return false;
    PointerEventData data = *m_pointer;
    // Emptied before any handler runs: a nested Release returns false, and a press begun by a
    // handler is not wiped out afterwards.
    m_pointer.reset();
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = hit;
    bool clicked = false;
    if (GameObject* pressed = data.pointerPress.Get()) {
        Execute<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // The up handler may have deactivated it: look again.
        if (data.eligibleForClick && GetEventHandler<IPointerClickHandler>(hit) == pressed) {
            data.clickCount = 1;
            clicked = Execute<IPointerClickHandler>(*pressed,
                                                    [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    // Comes after the up and click events, and does not depend on pointerPress, which a drag by
    // another object has cleared.
    if (data.dragging)
        if (GameObject* dragged = data.pointerDrag.Get())
            Execute<IEndDragHandler>(*dragged, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    return clicked;
}

void EventSystem::PointerDown(const Vector2& screenPoint) {
    Press(Raycast(screenPoint), screenPoint);
}

void EventSystem::PointerMove(const Vector2& screenPoint) {
    Move(screenPoint, Raycast(screenPoint));
}

bool EventSystem::PointerUp(const Vector2& screenPoint) {
    return Release(Raycast(screenPoint), screenPoint);
}

bool EventSystem::Click(const Vector2& screenPoint) {
    PointerDown(screenPoint);
    return PointerUp(screenPoint);
}

void EventSystem::Drag(const Vector2& from, const Vector2& to, std::int32_t steps) {
    PointerDown(from);
    const std::int32_t count = std::max(steps, 1);
    // From x 0 to 100 in 4 steps, the moves go to 25, 50, 75 and 100. Counts below 1 give a single
    // move straight to the end.
    for (std::int32_t i = 1; i <= count; ++i)
        PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(count)));
    PointerUp(to);
}

Vector2 EventSystem::CentreOf(const GameObject& object) {
    if (const RectTransform* rect = object.GetComponent<RectTransform>())
        return rect->WorldRect().center();
    // Without a RectTransform, the x and y of the transform's position stand in.
    return Vector2(object.transform().position());
}

// Skips the raycast, so objects drawn over the target do not block it. Returns true only if the
// press found an object to take it.
bool EventSystem::PointerDown(GameObject& target) {
    if (!CanReceivePointer(target))
        return false;
    Press(&target, CentreOf(target));
    return m_pointer && m_pointer->pointerPress.Get() != nullptr;
}

bool EventSystem::PointerUp(GameObject& target) {
    if (!m_pointer)
        return false;
    // A target that stopped receiving pointers since the press still ends it, but with no object
    // as the hit.
    GameObject* hit = CanReceivePointer(target) ? &target : nullptr;
    return Release(hit, CentreOf(target));
}

bool EventSystem::Click(GameObject& target) {
    if (!CanReceivePointer(target))
        return false;
    const Vector2 centre = CentreOf(target);
    Press(&target, centre);
    // Checked again because the down handler may have deactivated the target.
    return Release(CanReceivePointer(target) ? &target : nullptr, centre);
}

bool EventSystem::Drag(GameObject& target, const Vector2& delta, std::int32_t steps) {
    if (!CanReceivePointer(target))
        return false;
    const Vector2 from = CentreOf(target);
    Press(&target, from);
    // Read before the moves and the release, since Release empties m_pointer.
    const bool draggable = m_pointer && m_pointer->pointerDrag.Get() != nullptr;
    const std::int32_t count = std::max(steps, 1);
    // No raycast is made on the way, so the target stays the recorded hit even when the pointer
    // leaves its rectangle.
    for (std::int32_t i = 1; i <= count; ++i)
        Move(from + delta * (static_cast<float>(i) / static_cast<float>(count)), std::nullopt);
    Release(&target, from + delta);
    return draggable;
}

} // namespace engine
