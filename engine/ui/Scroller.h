#pragma once
// Scroller: the position (in items, fractional) of a recycled list, its total item count and a
// value-changed callback. Any position set by code is accepted, also past the end; dragging
// moves it by the pointer's travel divided by pixelsPerItem and keeps it within 0..count-1,
// with inertia afterwards (unscaled time) until StopMovement. Owned by its object; main thread.

#include <cstdint>
#include <functional>

#include "engine/ui/PointerEvents.h"

namespace engine {

class Scroller final : public ComponentOf<Scroller>,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    Scroller() = default;
    // A copy has no callback: it is set by code.
    Scroller(const Scroller& other);

    float Position() const { return m_position; }
    // Calls the value-changed callback when the position changes; NaN is refused.
    void SetPosition(float position);
    std::int32_t TotalCount() const { return m_totalCount; }
    // Negative counts read as 0.
    void SetTotalCount(std::int32_t count) { m_totalCount = count < 0 ? 0 : count; }
    // Replaces the value-changed callback.
    void OnValueChanged(std::function<void(float)> callback) { m_onValueChanged = std::move(callback); }

    bool vertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    float pixelsPerItem() const { return m_pixelsPerItem; }
    // Values at or below 0 are refused.
    void SetPixelsPerItem(float pixels);
    bool inertia() const { return m_inertia; }
    void SetInertia(bool inertia) { m_inertia = inertia; }
    float velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = 0.0f; }
    bool isDragging() const { return m_dragging; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void Update() override;

private:
    float DragLimit(float position) const;
    float Travel(const PointerEventData& eventData) const;

    float m_position = 0.0f;
    std::int32_t m_totalCount = 0;
    std::function<void(float)> m_onValueChanged;
    bool m_vertical = true;
    float m_pixelsPerItem = 100.0f;
    bool m_inertia = true;
    float m_decelerationRate = 0.03f;
    float m_velocity = 0.0f;
    bool m_dragging = false;
    float m_dragStartPosition = 0.0f;
};

} // namespace engine
