/*
 * Supplies what the concrete groups share: which children take part, how large the group is and
 * where content starts on an axis. Enabling a group registers it with the UiSystem. Positions run
 * from the top left, so the vertical alignment fraction is flipped.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutGroup::OnEnable() {
    engine().System<UiSystem>().Register(*this);
}

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
    m_layoutChildren.clear();
    for (const auto& child : gameObject().Children())
        if (child->IsAlive() && child->activeSelf())
            if (RectTransform* rect = child->GetComponent<RectTransform>())
                m_layoutChildren.push_back(rect);
    return m_layoutChildren;
}

Vector2 LayoutGroup::GroupSize() const {
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    return own ? own->rect().size() : Vector2(0.0f);
}

float LayoutGroup::StartOffset(int axis, float required) const {
    const Vector2 size = GroupSize();
    const float available = axis == 0 ? size.x - m_padding.horizontal() : size.y - m_padding.vertical();
    const Vector2 fraction = AnchorFraction(m_childAlignment);
    const float along = axis == 0 ? fraction.x : 1.0f - fraction.y; // from the left / from the top
    const float start = axis == 0 ? static_cast<float>(m_padding.left) : static_cast<float>(m_padding.top);
    // With 300 available and 100 required, a fraction of 0.5 starts the content 100 past the
    // padding. Content larger than the space makes the difference negative, so centred content
    // sticks out equally at both ends.
    return start + (available - required) * along;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, position, size);
}

} // namespace engine
