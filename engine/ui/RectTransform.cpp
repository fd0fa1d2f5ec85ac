#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
const Canvas* RootCanvasOf(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

float ScaleOf(const Canvas& canvas) {
    return canvas.scaleFactor();
}
} // namespace

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectangle() const {
    if (RectTransform* parent = parentRect())
        return parent->rect();
    return Rect{};
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = RootCanvasOf(gameObject()))
        return RootRect(*canvas);
    return RectIn(ParentRectangle());
}

Rect RectTransform::RootRect(const Canvas& canvas) const {
    const Screen& screen = gameObject().engine().System<Screen>();
    const Vector2 size =
        Vector2(static_cast<float>(screen.width()), static_cast<float>(screen.height())) / ScaleOf(canvas);
    return Rect{-0.5f * size.x, -0.5f * size.y, size.x, size.y};
}

Rect RectTransform::RectIn(const Rect& parent) const {
    const Vector2 size = (m_anchorMax - m_anchorMin) * parent.size() + m_sizeDelta;
    return Rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vector2 anchor = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return parent.min() + anchor * parent.size();
}

void RectTransform::SyncRoot(const Canvas& canvas) const {
    // A root canvas is placed by the screen: its centre at the screen's, scaled to pixels.
    Transform& own = transform();
    const Screen& screen = gameObject().engine().System<Screen>();
    const float scale = ScaleOf(canvas);
    // Written only when different: a write drops the kept world values of the whole tree.
    if (own.localScale() != Vector3(scale, scale, scale))
        own.SetLocalScale(Vector3(scale, scale, scale));
    const Vector3 position = own.position();
    const Vector3 centre(static_cast<float>(screen.width()) * 0.5f,
                         static_cast<float>(screen.height()) * 0.5f, position.z);
    if (position != centre)
        own.SetPosition(centre);
    m_placedLocal = Vector2(own.localPosition());
    m_anchoredPosition = Vector2(0.0f);
    m_placed = true;
}

void RectTransform::SyncIn(const Rect& parent) const {
    Transform& own = transform();
    const Vector3 local = own.localPosition();
    const Vector2 reference = AnchorReference(parent);
    if (!m_placed || Vector2(local) != m_placedLocal)
        m_anchoredPosition = Vector2(local) - reference;
    const Vector2 placed = reference + m_anchoredPosition;
    if (placed != Vector2(local))
        own.SetLocalPosition(Vector3(placed, local.z));
    m_placedLocal = placed;
    m_placed = true;
}

Rect RectTransform::SyncInArea(const Rect& area) const {
    if (const Canvas* canvas = RootCanvasOf(gameObject())) {
        SyncRoot(*canvas);
        return RootRect(*canvas);
    }
    SyncIn(area);
    return RectIn(area);
}

Rect RectTransform::SyncParentChain() const {
    // Each rectangle is handed down the chain, so the chain is read once.
    const RectTransform* parent = parentRect();
    return parent ? parent->SyncChain() : Rect{};
}

Rect RectTransform::SyncChain() const {
    return SyncInArea(SyncParentChain());
}

void RectTransform::SyncTree(const GameObject& object, const Rect& area) const {
    // Each child is placed in the rectangle of its parent, handed down the walk rather than read
    // again up the chain; under an object with no RectTransform the area is empty (a child there
    // may be a root canvas, which places itself). Hidden objects wait: a subtree is placed again in the first
    // pass after it is shown, and a setter places what is under it at once.
    for (const auto& child : object.Children()) {
        if (!child->IsAlive() || !child->activeSelf())
            continue;
        if (const RectTransform* rect = child->GetComponent<RectTransform>()) {
            rect->SyncTree(*child, rect->SyncInArea(area));
        } else {
            SyncTree(*child, Rect{});
        }
    }
}

void RectTransform::UpdatePlacementTree() const {
    SyncTree(gameObject(), SyncChain());
}

void RectTransform::OnEnable() {
    transform().MarkLayoutMoved();
}

void RectTransform::PlaceChanged() const {
    const Canvas* canvas = RootCanvasOf(gameObject());
    if (!canvas) {
        UpdatePlacementTree();
        return;
    }
    SyncRoot(*canvas);
    const Transform& own = transform();
    const Rect area = RootRect(*canvas);
    // The canvas itself marked (new, shown, linked, registered again): everything again.
    const bool all = !m_pass.known || area != m_pass.rect || own.layoutMoved();
    if (all || own.layoutMovedBelow()) {
        m_pass.rect = area;
        m_pass.known = true;
        PlaceChangedUnder(gameObject(), area, all);
    }
    own.ClearLayoutMarks();
}

void RectTransform::PlaceChangedUnder(const GameObject& object, const Rect& area, bool all) const {
    // As SyncTree, down the marked paths only; a child is placed again when it was marked moved,
    // when its area changed or when the pass has not placed it before, and what is under it when
    // its own rectangle came out different. Marks are cleared after the subtree is done (placing
    // a child marks it, and the marks above it stay set meanwhile); hidden children keep theirs.
    for (const auto& child : object.Children()) {
        if (!child->IsAlive() || !child->activeSelf())
            continue;
        const Transform& at = child->transform();
        if (!all && !at.layoutMoved() && !at.layoutMovedBelow())
            continue;
        if (const RectTransform* rect = child->GetComponent<RectTransform>()) {
            Rect own = rect->m_pass.rect;
            bool changed = false;
            if (all || at.layoutMoved() || !rect->m_pass.known) {
                own = rect->SyncInArea(area);
                changed = !rect->m_pass.known || own != rect->m_pass.rect;
                rect->m_pass.rect = own;
                rect->m_pass.known = true;
            }
            rect->PlaceChangedUnder(*child, own, changed);
        } else {
            PlaceChangedUnder(*child, Rect{}, all);
        }
        at.ClearLayoutMarks();
    }
}

template <class Change> void RectTransform::Modify(Change&& change) {
    const Rect area = SyncParentChain();
    SyncInArea(area); // takes over a Transform moved directly before the change applies
    change();
    SyncTree(gameObject(), SyncInArea(area));
    transform().MarkLayoutMoved(); // the next pass looks at it (its rectangle may differ)
}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
    Modify([&] { m_anchorMin = anchor; });
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    Modify([&] { m_anchorMax = anchor; });
}

void RectTransform::SetAnchors(const Vector2& anchorMin, const Vector2& anchorMax) {
    Modify([&] {
        m_anchorMin = anchorMin;
        m_anchorMax = anchorMax;
    });
}

void RectTransform::SetPivot(const Vector2& pivot) {
    Modify([&] { m_pivot = pivot; });
}

Vector2 RectTransform::anchoredPosition() const {
    SyncChain();
    return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    Modify([&] { m_anchoredPosition = position; });
}

void RectTransform::SetSizeDelta(const Vector2& size) {
    Modify([&] { m_sizeDelta = size; });
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - m_sizeDelta * m_pivot;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + m_sizeDelta * (Vector2(1.0f) - m_pivot);
}

void RectTransform::SetOffsetMin(const Vector2& offset) {
    const Vector2 change = offset - offsetMin();
    Modify([&] {
        m_sizeDelta -= change;
        m_anchoredPosition += change * (Vector2(1.0f) - m_pivot);
    });
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    const Vector2 change = offset - offsetMax();
    Modify([&] {
        m_sizeDelta += change;
        m_anchoredPosition += change * m_pivot;
    });
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect local = SyncChain();
    const Transform& own = transform();
    return {own.TransformPoint(Vector3(local.xMin(), local.yMin(), 0.0f)),
            own.TransformPoint(Vector3(local.xMin(), local.yMax(), 0.0f)),
            own.TransformPoint(Vector3(local.xMax(), local.yMax(), 0.0f)),
            own.TransformPoint(Vector3(local.xMax(), local.yMin(), 0.0f))};
}

Rect RectTransform::WorldRect() const {
    const auto corners = WorldCorners();
    Vector2 low(corners[0]);
    Vector2 high(corners[0]);
    for (const Vector3& corner : corners) {
        low = glm::min(low, Vector2(corner));
        high = glm::max(high, Vector2(corner));
    }
    return Rect::MinMax(low.x, low.y, high.x, high.y);
}

bool RectTransform::ContainsScreenPoint(const Vector2& point) const {
    const Rect local = SyncChain();
    const Vector3 inside = transform().InverseTransformPoint(Vector3(point, 0.0f));
    // A tolerance for the float round trip through the parent matrices.
    const float slack = 1e-3f;
    return inside.x >= local.xMin() - slack && inside.x <= local.xMax() + slack &&
           inside.y >= local.yMin() - slack && inside.y <= local.yMax() + slack;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    const float parentSize = ParentRectangle().size()[i];
    Modify([&] { m_sizeDelta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]); });
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int i = (edge == RectEdge::Left || edge == RectEdge::Right) ? 0 : 1;
    const bool fromEnd = edge == RectEdge::Right || edge == RectEdge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Modify([&] {
        m_anchorMin[i] = anchor;
        m_anchorMax[i] = anchor;
        m_sizeDelta[i] = size;
        m_anchoredPosition[i] = fromEnd ? -inset - size * (1.0f - m_pivot[i]) : inset + size * m_pivot[i];
    });
}

} // namespace engine
