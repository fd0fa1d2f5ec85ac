/*
 * Turns pointer drags into a fractional item position and lets it coast afterwards. A drag start
 * records the position, each drag event works from that start plus the pointer's total travel, and
 * the frame update carries on with the last measured velocity. Drag and coasting share one limit
 * and one setter, so the callback fires only for real changes.
 */
#include "engine/ui/Scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"

namespace engine {

// Velocity, drag state and callback keep their defaults, so a copy made mid-drag starts at rest.
Scroller::Scroller(const Scroller& other)
    : ComponentOf(other), m_position(other.m_position), m_totalCount(other.m_totalCount),
      m_vertical(other.m_vertical), m_pixelsPerItem(other.m_pixelsPerItem), m_inertia(other.m_inertia),
      m_decelerationRate(other.m_decelerationRate) {}

void Scroller::SetPosition(float position) {
    if (std::isnan(position) || position == m_position)
        return;
    m_position = position;
    if (m_onValueChanged)
        m_onValueChanged(m_position);
}

void Scroller::SetPixelsPerItem(float pixels) {
    if (std::isfinite(pixels) && pixels > 0.0f)
        m_pixelsPerItem = pixels;
}

float Scroller::DragLimit(float position) const {
    const float last = static_cast<float>(std::max(m_totalCount - 1, 0));
    return std::clamp(position, 0.0f, last);
}

float Scroller::Travel(const PointerEventData& eventData) const {
    // Pulling the list up (or left) brings later items in.
    const Vector2 moved = eventData.position - eventData.pressPosition;
    // At 100 pixels per item, a 250 pixel pull upwards gives 2.5 items.
    return (m_vertical ? moved.y : -moved.x) / m_pixelsPerItem;
}

void Scroller::OnBeginDrag(PointerEventData& /*eventData*/) {
    if (!isActiveAndEnabled())
        return;
    m_dragging = true;
    m_velocity = 0.0f;
    m_dragStartPosition = m_position;
}

void Scroller::OnDrag(PointerEventData& eventData) {
    if (!m_dragging || !isActiveAndEnabled())
        return;
    const float before = m_position;
    SetPosition(DragLimit(m_dragStartPosition + Travel(eventData)));
    const float delta = static_cast<float>(engine().time().unscaledDeltaTime);
    // Items per second; a frame without elapsed time counts as 1/60 s, which avoids a division by
    // zero.
    m_velocity = (m_position - before) / (delta > 0.0f ? delta : 1.0f / 60.0f);
}

void Scroller::OnEndDrag(PointerEventData& /*eventData*/) {
    m_dragging = false;
    if (!m_inertia)
        StopMovement();
}

void Scroller::Update() {
    if (m_dragging || m_velocity == 0.0f)
        return;
    const float delta = static_cast<float>(engine().time().unscaledDeltaTime);
    if (!(delta > 0.0f))
        return;
    // The rate is the share of speed left after one second, whatever the frame rate: at 0.03, a
    // speed of 10 falls to 0.3.
    m_velocity *= std::pow(m_decelerationRate, delta);
    if (std::abs(m_velocity) < 0.01f)
        m_velocity = 0.0f;
    const float next = m_position + m_velocity * delta;
    const float limited = DragLimit(next);
    // Reaching either end drops the remaining speed.
    if (limited != next)
        m_velocity = 0.0f;
    SetPosition(limited);
}

} // namespace engine
