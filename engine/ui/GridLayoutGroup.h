#pragma once
// GridLayoutGroup: places the active children in a grid of equal cells, row by row from the top
// left, sizing each child to the cell size. Columns follow the constraint: as many as fit
// (flexible, at least one), a fixed column count, or as many as a fixed row count needs.
// The grid as a whole follows the child alignment. Owned by its object; main thread only.

#include <cstdint>

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public ComponentOf<GridLayoutGroup, LayoutGroup> {
public:
    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    const Vector2& cellSize() const { return m_cellSize; }
    void SetCellSize(const Vector2& size) { m_cellSize = size; }
    const Vector2& spacing() const { return m_spacing; }
    void SetSpacing(const Vector2& spacing) { m_spacing = spacing; }
    GridConstraint constraint() const { return m_constraint; }
    void SetConstraint(GridConstraint constraint) { m_constraint = constraint; }
    std::int32_t constraintCount() const { return m_constraintCount; }
    // At least 1.
    void SetConstraintCount(std::int32_t count) { m_constraintCount = count < 1 ? 1 : count; }

    // The number of columns the current children and size give.
    std::int32_t ColumnCount() const;
    void SetLayout() override;

private:
    std::int32_t ColumnsFor(std::size_t childCount) const;

    Vector2 m_cellSize{100.0f, 100.0f};
    Vector2 m_spacing{0.0f, 0.0f};
    GridConstraint m_constraint = GridConstraint::Flexible;
    std::int32_t m_constraintCount = 2;
};

} // namespace engine
