#pragma once
// LayoutGroup: the base of components that place their active children (own active flag set,
// with a RectTransform) inside their own rectangle: padding, child alignment and a layout pass.
// Children keep their own sizes unless the group type sets them (grid cells); each placed child
// is anchored to the group's top-left corner. Enabled groups are laid out once per frame by the
// UiSystem (after the immediate-mode GUI pass), parents before children, and at once by
// LayoutRebuilder::ForceRebuildLayoutImmediate. Owned by its object; main thread only.

#include <cstdint>
#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;

    float horizontal() const { return static_cast<float>(left + right); }
    float vertical() const { return static_cast<float>(top + bottom); }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component {
public:
    const RectOffset& padding() const { return m_padding; }
    void SetPadding(const RectOffset& padding) { m_padding = padding; }
    TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { m_childAlignment = alignment; }

    // Places the children now.
    virtual void SetLayout() = 0;

    void OnEnable() override;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    // Children with their own active flag set and a RectTransform, in sibling order; the list is
    // the group's own, kept for its room and made again by the next call.
    const std::vector<RectTransform*>& LayoutChildren() const;
    // The group's own rectangle size.
    Vector2 GroupSize() const;
    // Where content of `required` length starts along an axis (0 horizontal from the left,
    // 1 vertical from the top), padding and alignment included.
    float StartOffset(int axis, float required) const;
    // Places a child `position` from the group's left (axis 0) or top (axis 1) edge.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

private:
    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    mutable std::vector<RectTransform*> m_layoutChildren;
};

} // namespace engine
