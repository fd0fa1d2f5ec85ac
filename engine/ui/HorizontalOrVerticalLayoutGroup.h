#pragma once
// HorizontalOrVerticalLayoutGroup: places the active children in one line, in sibling order,
// `spacing` apart, each keeping its own size; the line and each child across it follow the
// child alignment. The base of HorizontalLayoutGroup and VerticalLayoutGroup.
// Owned by its object; main thread only.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }

    void SetLayout() override;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    virtual bool IsVertical() const = 0;

private:
    float m_spacing = 0.0f;
};

} // namespace engine
