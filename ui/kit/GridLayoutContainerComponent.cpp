/*
 * Spreads children over rows: RowWithRoom picks or clones the row for the next child, and
 * UpdateLayouts later derives each row's visibility from its children's own flags.
 */
#include "ui/kit/GridLayoutContainerComponent.h"

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"

namespace ui {

void GridLayoutContainerComponent::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(rowTemplate);
    visitor.Visit(container);
    for (auto& row : m_rows)
        visitor.Visit(row);
}

// Rows destroyed by someone else read as absent and are passed over.
LayoutContainerComponent& GridLayoutContainerComponent::RowWithRoom() {
    // With maxInLine 3, rows of 3 and 2 children give the second row; rows of 3 and 3 give a new
    // one. The signed cast keeps a negative maxInLine from turning into a huge unsigned limit.
    for (const auto& handle : m_rows)
        if (LayoutContainerComponent* row = handle.Get())
            if (static_cast<std::int64_t>(row->Components().size()) < maxInLine)
                return *row;
    LayoutContainerComponent& row = engine().Instantiate(*rowTemplate, &*container);
    m_rows.emplace_back(row);
    return row;
}

std::vector<engine::Handle<BaseComponent>> GridLayoutContainerComponent::Components() const {
    std::vector<engine::Handle<BaseComponent>> all;
    for (const auto& handle : m_rows)
        if (const LayoutContainerComponent* row = handle.Get())
            all.insert(all.end(), row->Components().begin(), row->Components().end());
    return all;
}

void GridLayoutContainerComponent::UpdateLayouts() {
    for (const auto& handle : m_rows) {
        LayoutContainerComponent* row = handle.Get();
        if (!row)
            continue;
        // Tests activeSelf because children of a hidden row are inactive in the hierarchy, so the
        // row would never be shown again.
        bool anyVisible = false;
        for (const auto& child : row->Components())
            if (const BaseComponent* component = child.Get();
                component && component->gameObject().activeSelf())
                anyVisible = true;
        row->ShowHide(anyVisible);
    }
}

} // namespace ui
