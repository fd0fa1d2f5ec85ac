#pragma once
// RectTransform: the rectangle of a UI object, kept beside the object's Transform. It owns the
// anchors (fractions of the parent rectangle), the pivot, the anchored position and the size
// delta; the rectangle follows from the parent's. Rotation and scale are the Transform's. The
// Transform's local x and y are kept at the anchor reference point plus the anchored position by
// every setter, by layout passes and once per frame; a Transform moved directly (a tween) is
// taken over as the new anchored position on the next read. The frame's pass places again only
// what changed since the last one (see PlaceChanged). Owned by its object; main thread only.

#include <array>
#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

enum class RectAxis : std::uint8_t { Horizontal, Vertical };
enum class RectEdge : std::uint8_t { Left, Right, Top, Bottom };

class RectTransform final : public ComponentOf<RectTransform> {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    const Vector2& anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(const Vector2& anchor);
    const Vector2& anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(const Vector2& anchor);
    // Both anchors at once (one placement update).
    void SetAnchors(const Vector2& anchorMin, const Vector2& anchorMax);
    const Vector2& pivot() const { return m_pivot; }
    void SetPivot(const Vector2& pivot);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);
    const Vector2& sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(const Vector2& size);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& offset);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& offset);

    // The rectangle in this object's local space, relative to its pivot.
    Rect rect() const;
    // Corners in world space, which for a screen-space canvas is screen pixels: bottom left,
    // top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;
    // The smallest screen rectangle holding the world corners.
    Rect WorldRect() const;
    // Whether a screen point lies inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(const Vector2& point) const;

    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the rectangle to one parent edge, `inset` away from it, with the given size.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The RectTransform of the parent object, if it has one.
    RectTransform* parentRect() const;
    // The rectangle of the parent: the screen (scaled) for a root canvas, empty when the parent
    // has no RectTransform.
    Rect ParentRectangle() const;

    // A rectangle added to an object the pass has placed without one is looked at again.
    void OnEnable() override;

    // Brings the Transforms of this object and everything under it up to date.
    void UpdatePlacementTree() const;
    // The frame's pass from a root canvas: the same outcome as UpdatePlacementTree for what is
    // shown, placing again only what changed since the last pass: a Transform moved directly,
    // an object new, linked to another parent or shown again, a setter's object, and everything
    // under a rectangle that came out different (a screen or scale change re-places the tree).
    // Hidden subtrees wait until they are shown. Follows the Transforms' layout marks and clears
    // them. Elsewhere than on a root canvas it is UpdatePlacementTree.
    void PlaceChanged() const;

private:
    // The rectangle of a root canvas: the screen, scaled.
    Rect RootRect(const Canvas& canvas) const;
    // The rectangle this one has inside the given parent rectangle.
    Rect RectIn(const Rect& parent) const;
    // The point of the parent rectangle the anchored position is measured from.
    Vector2 AnchorReference(const Rect& parent) const;
    // Make this Transform match, assuming the parents already do.
    void SyncRoot(const Canvas& canvas) const;
    void SyncIn(const Rect& parent) const;
    // Makes this Transform match inside `area` (a root canvas: the screen); its rectangle.
    Rect SyncInArea(const Rect& area) const;
    // Makes the chain from the root down to the parent match; the area this object lies in.
    Rect SyncParentChain() const;
    // Makes the chain from the root down to this object match; this object's rectangle.
    Rect SyncChain() const;
    // Makes everything under `object` match, assuming `object` does and its rectangle is `area`.
    void SyncTree(const GameObject& object, const Rect& area) const;
    // PlaceChanged under `object`, in `area` (empty under an object with no rectangle); `all` when the
    // area is not the one of the last pass.
    void PlaceChangedUnder(const GameObject& object, const Rect& area, bool all) const;
    template <class Change> void Modify(Change&& change);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    mutable Vector2 m_anchoredPosition{0.0f, 0.0f};
    // The local x, y last written into the Transform; a different value there means it moved.
    mutable Vector2 m_placedLocal{0.0f, 0.0f};
    mutable bool m_placed = false;
    // The rectangle the last frame's pass gave this object; a copy has none yet.
    struct PassRect {
        Rect rect;
        bool known = false;
        PassRect() = default;
        PassRect(const PassRect&) {}
        PassRect& operator=(const PassRect&) {
            known = false;
            return *this;
        }
    };
    mutable PassRect m_pass;
};

} // namespace engine
