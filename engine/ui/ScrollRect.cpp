/*
 * Moves a content rectangle under a viewport by drag, by inertia or by normalized position,
 * measuring both in the viewport's local space. A drag records its start, derives each new
 * position from it and leaves a velocity that LateUpdate decays and applies once the drag ends.
 * These paths all finish in MoveContent, which reports a changed normalized position. ClampOffset
 * measures the content where it currently stands, so drag and inertia write the unclamped position
 * first and correct it afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* view = m_viewport.Get())
        return view;
    return gameObject().GetComponent<RectTransform>();
}

void ScrollRect::VisitHandles(HandleVisitor& visitor) {
    visitor.Visit(m_content);
    visitor.Visit(m_viewport);
    m_onValueChanged.VisitHandles(visitor);
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* view = viewport();
    return view ? view->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = viewport();
    const RectTransform* content = m_content.Get();
    if (!view || !content)
        return Rect{};
    // Starting from opposite infinities lets the first corner set both limits. Rotated content
    // yields the upright box around its corners.
    Vector2 low(INFINITY);
    Vector2 high(-INFINITY);
    for (const Vector3& corner : content->WorldCorners()) {
        const Vector2 local(view->transform().InverseTransformPoint(corner));
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    return Rect::MinMax(low.x, low.y, high.x, high.y);
}

float ScrollRect::NormalizedAxis(int axis) const {
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const float hidden = content.size()[axis] - view.size()[axis];
    // Content that fits has nothing to scroll, and dividing by zero or a negative size would be
    // meaningless, so the result is just 0 or 1.
    if (hidden <= 0.0f)
        return view.min()[axis] > content.min()[axis] ? 1.0f : 0.0f;
    return (view.min()[axis] - content.min()[axis]) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedAxis(0), NormalizedAxis(1)};
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* content = m_content.Get();
    if (!content || std::isnan(value))
        return;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    // With view min 0, view size 100 and content size 400, hidden is 300 and value 0.25 puts the
    // content's min at -75. Values outside 0 to 1 are not cut here.
    const float wantedMin = view.min()[axis] - value * hidden;
    Vector2 position = content->anchoredPosition();
    position[axis] += wantedMin - bounds.min()[axis];
    MoveContent(position);
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    // Each axis is moved separately, so listeners can be called twice, first with only x changed.
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

Vector2 ScrollRect::ClampOffset() const {
    Vector2 offset(0.0f);
    const RectTransform* content = m_content.Get();
    if (m_movementType != ScrollMovementType::Clamped || !content)
        return offset;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float viewMin = view.min()[axis];
        const float viewMax = view.max()[axis];
        const float contentMin = bounds.min()[axis];
        const float contentMax = bounds.max()[axis];
        if (bounds.size()[axis] <= view.size()[axis]) {
            // Smaller content rests where its pivot puts it inside the view.
            const float excess = view.size()[axis] - bounds.size()[axis];
            // A view of 100 and content of 60 leave 40 over; pivot 0.5 rests the content 20 from
            // the view's min.
            offset[axis] = viewMin + excess * content->pivot()[axis] - contentMin;
        } else if (contentMin > viewMin) {
            offset[axis] = viewMin - contentMin;
        } else if (contentMax < viewMax) {
            offset[axis] = viewMax - contentMax;
        }
    }
    return offset;
}

Vector2 ScrollRect::ViewportLocal(const Vector2& screenPoint) const {
    const RectTransform* view = viewport();
    if (!view)
        return screenPoint;
    return Vector2(view->transform().InverseTransformPoint(Vector3(screenPoint, 0.0f)));
}

void ScrollRect::MoveContent(const Vector2& anchoredPosition) {
    RectTransform* content = m_content.Get();
    if (!content)
        return;
    // The callers may have written this position already, so the change check below does not
    // depend on a write happening here.
    if (content->anchoredPosition() != anchoredPosition)
        content->SetAnchoredPosition(anchoredPosition);
    const Vector2 normalized = normalizedPosition();
    if (normalized != m_lastNormalized) {
        // Stored before the call, so a listener that moves the content again is compared with the
        // new value.
        m_lastNormalized = normalized;
        m_onValueChanged.Invoke(normalized);
    }
}

float ScrollRect::FrameDelta() const {
    const float delta = static_cast<float>(engine().time().unscaledDeltaTime);
    // The result is a divisor in OnDrag, so a zero frame time must not come back.
    return delta > 0.0f ? delta : 1.0f / 60.0f;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !m_content)
        return;
    m_dragging = true;
    m_velocity = Vector2(0.0f);
    // From the press, so the distance travelled before the drag began is not lost.
    m_pointerStart = ViewportLocal(eventData.pressPosition);
    m_contentStart = m_content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* content = m_content.Get();
    if (!m_dragging || !content || !isActiveAndEnabled())
        return;
    const Vector2 before = content->anchoredPosition();
    // Measured from the drag's start, not the last event, so after overshooting an edge the
    // pointer must come back the same distance before the content follows.
    Vector2 position = m_contentStart + (ViewportLocal(eventData.position) - m_pointerStart);
    if (!m_horizontal)
        position.x = m_contentStart.x;
    if (!m_vertical)
        position.y = m_contentStart.y;
    content->SetAnchoredPosition(position);
    position += ClampOffset();
    MoveContent(position);
    // Uses the clamped position, so content held at an edge gets no speed; a move of 12 in 0.02 s
    // gives 600 per second.
    m_velocity = (position - before) / FrameDelta();
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    m_dragging = false;
    if (!m_inertia)
        StopMovement();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_content.Get();
    if (m_dragging || !content || m_velocity == Vector2(0.0f))
        return;
    const float delta = static_cast<float>(engine().time().unscaledDeltaTime);
    if (!(delta > 0.0f))
        return;
    Vector2 position = content->anchoredPosition();
    // The power makes the decay independent of frame rate: at rate 0.135, one step of 1 s or two
    // of 0.5 s both turn 1000 into 135.
    const float decay = std::pow(m_decelerationRate, delta);
    for (int axis = 0; axis < 2; ++axis) {
        m_velocity[axis] *= decay;
        // Decay alone only approaches zero; the cut-off ends the movement so the early return
        // above applies.
        if (std::abs(m_velocity[axis]) < 1.0f)
            m_velocity[axis] = 0.0f;
        position[axis] += m_velocity[axis] * delta;
    }
    content->SetAnchoredPosition(position);
    const Vector2 offset = ClampOffset();
    // Only the axis that hit its limit stops; the other keeps gliding.
    for (int axis = 0; axis < 2; ++axis)
        if (offset[axis] != 0.0f)
            m_velocity[axis] = 0.0f; // stopped by the edge
    MoveContent(position + offset);
}

} // namespace engine
