#pragma once
// GridLayoutContainerComponent: kit members in rows of at most maxInLine children each. A new
// child goes to the first row holding fewer than maxInLine children (hidden ones count), else to
// a new row cloned from rowTemplate under the container. Rows and children only grow; callers
// reuse hidden children and finish a fill with UpdateLayouts, which hides rows left with nothing
// visible. Owned by its scene object; main thread only.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "ui/kit/LayoutContainerComponent.h"

namespace ui {

class GridLayoutContainerComponent final
    : public engine::ComponentOf<GridLayoutContainerComponent, BaseComponent> {
public:
    GridLayoutContainerComponent() = default;
    GridLayoutContainerComponent(const GridLayoutContainerComponent&) = default;

    // Set in content. 0 or less makes every addition start a new row.
    std::int32_t maxInLine = 0;
    // A stored template (outside the scene), cloned for each new row.
    engine::Handle<LayoutContainerComponent> rowTemplate;
    engine::Handle<engine::Transform> container;

    template <class T>
    requires std::is_base_of_v<BaseComponent, T> T& AddComponent(const T& original) {
        return RowWithRoom().AddComponent(original);
    }
    // Every child of every row, row by row in creation order; built anew on each call.
    std::vector<engine::Handle<BaseComponent>> Components() const;
    // Shows each row with at least one child whose own active flag is set; hides the others
    // (their OnHide runs).
    void UpdateLayouts();

    const std::vector<engine::Handle<LayoutContainerComponent>>& Rows() const { return m_rows; }

    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    LayoutContainerComponent& RowWithRoom();

    std::vector<engine::Handle<LayoutContainerComponent>> m_rows;
};

} // namespace ui
