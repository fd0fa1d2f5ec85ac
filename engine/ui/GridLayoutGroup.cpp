/*
 * Settles on a column count, then sizes and places the children from it, filling each row before
 * starting the next. SetLayout and ColumnCount both go through ColumnsFor, but only SetLayout caps
 * the result at the number of children. Positions are insets from the group's left and top edges.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

std::int32_t GridLayoutGroup::ColumnsFor(std::size_t childCount) const {
    const auto count = static_cast<std::int32_t>(childCount);
    switch (m_constraint) {
    case GridConstraint::FixedColumnCount:
        return m_constraintCount;
    case GridConstraint::FixedRowCount:
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns. The max gives an empty
        // group one column.
        return std::max(1, (count + m_constraintCount - 1) / m_constraintCount);
    case GridConstraint::Flexible:
        break;
    }
    const float width = GroupSize().x - padding().horizontal();
    const float step = m_cellSize.x + m_spacing.x;
    if (!(step > 0.0f))
        return std::max(1, count);
    // A small allowance so that an exact fit is not lost to rounding.
    const float fitting = std::floor((width + m_spacing.x + 0.001f) / step);
    // Capped before the cast, because converting a float beyond the int32 range is undefined.
    return std::max(1, static_cast<std::int32_t>(std::min(fitting, 1.0e6f)));
}

std::int32_t GridLayoutGroup::ColumnCount() const {
    return ColumnsFor(LayoutChildren().size());
}

void GridLayoutGroup::SetLayout() {
    const std::vector<RectTransform*>& children = LayoutChildren();
    if (children.empty())
        return;
    const auto count = static_cast<std::int32_t>(children.size());
    // Capped so that alignment works on the columns in use: 2 children where 5 would fit are
    // aligned as a block 2 cells wide.
    const std::int32_t columns = std::min(ColumnsFor(children.size()), count);
    const std::int32_t rows = (count + columns - 1) / columns;
    const float requiredX =
        static_cast<float>(columns) * m_cellSize.x + static_cast<float>(columns - 1) * m_spacing.x;
    const float requiredY =
        static_cast<float>(rows) * m_cellSize.y + static_cast<float>(rows - 1) * m_spacing.y;
    const float startX = StartOffset(0, requiredX);
    const float startY = StartOffset(1, requiredY);
    for (std::int32_t i = 0; i < count; ++i) {
        const float column = static_cast<float>(i % columns);
        const float row = static_cast<float>(i / columns);
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, startX + column * (m_cellSize.x + m_spacing.x), m_cellSize.x);
        SetChildAlongAxis(child, 1, startY + row * (m_cellSize.y + m_spacing.y), m_cellSize.y);
    }
}

} // namespace engine
