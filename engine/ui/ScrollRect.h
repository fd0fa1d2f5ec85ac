#pragma once
// ScrollRect: lets the player drag a content rectangle inside a viewport, horizontally and/or
// vertically, clamped to the content's edges (or unrestricted), with inertia after a drag that
// decays by decelerationRate per second of unscaled time until StopMovement or a stop. The
// normalized position is 0..1 per axis (0 = left / bottom). onValueChanged reports each change
// of the normalized position. It keeps handles to the content and viewport (the viewport
// defaults to its own rectangle). Owned by its object; main thread only.

#include <cstdint>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class ScrollMovementType : std::uint8_t { Unrestricted, Clamped };

class ScrollRect final : public ComponentOf<ScrollRect>,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect&) = default;

    RectTransform* content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = content; }
    // The viewport, or this object's own rectangle when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { m_viewport = viewport; }
    bool horizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool vertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    ScrollMovementType movementType() const { return m_movementType; }
    void SetMovementType(ScrollMovementType type) { m_movementType = type; }
    bool inertia() const { return m_inertia; }
    void SetInertia(bool inertia) { m_inertia = inertia; }
    // The share of velocity left after one second.
    float decelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }

    const Vector2& velocity() const { return m_velocity; }
    void SetVelocity(const Vector2& velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = Vector2(0.0f); }
    bool isDragging() const { return m_dragging; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }
    UiEvent<Vector2>& onValueChanged() { return m_onValueChanged; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void VisitHandles(HandleVisitor& visitor) override;

private:
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    float NormalizedAxis(int axis) const;
    void SetNormalizedAxis(int axis, float value);
    // The move that keeps the content within its limits when clamped (zero otherwise).
    Vector2 ClampOffset() const;
    Vector2 ViewportLocal(const Vector2& screenPoint) const;
    void MoveContent(const Vector2& anchoredPosition);
    float FrameDelta() const;

    Handle<RectTransform> m_content;
    Handle<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    ScrollMovementType m_movementType = ScrollMovementType::Clamped;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    Vector2 m_velocity{0.0f};
    bool m_dragging = false;
    Vector2 m_pointerStart{0.0f};
    Vector2 m_contentStart{0.0f};
    Vector2 m_lastNormalized{-1.0f};
    UiEvent<Vector2> m_onValueChanged;
};

} // namespace engine
