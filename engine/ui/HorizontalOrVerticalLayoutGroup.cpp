/*
 * Adds up the children's sizes and the gaps between them to find where the line starts, then walks
 * the children again, moving on by each one's size plus the spacing.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    const std::vector<RectTransform*>& children = LayoutChildren();
    const int along = IsVertical() ? 1 : 0;
    const int across = 1 - along;
    float required = 0.0f;
    for (const RectTransform* child : children)
        required += child->rect().size()[along];
    // size() is unsigned, so without this check an empty group would wrap 0 - 1 to a huge count.
    if (!children.empty())
        required += m_spacing * static_cast<float>(children.size() - 1);

    float position = StartOffset(along, required);
    for (RectTransform* child : children) {
        const Vector2 size = child->rect().size();
        SetChildAlongAxis(*child, along, position, size[along]);
        SetChildAlongAxis(*child, across, StartOffset(across, size[across]), size[across]);
        position += size[along] + m_spacing;
    }
}

} // namespace engine
