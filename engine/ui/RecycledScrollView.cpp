/*
 * Shows a long list through a small pool of cells by working out which item indices the position
 * calls for and giving each one a cell. UpdatePosition and Refresh both end in Layout, which frees
 * cells outside the window, reuses them for indices that have none, creates more only when none is
 * free, then binds and places them. A cell's m_index, -1 when free, ties it to its item. The
 * scroller is hooked on first use, so it must be set before that.
 */
#include "engine/ui/RecycledScrollView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Scroller.h"

namespace engine {

// m_bind, m_count and m_initialized stay at their defaults, so the copy subscribes to the scroller
// itself on its first use instead of counting as already hooked.
RecycledScrollViewBase::RecycledScrollViewBase(const RecycledScrollViewBase& other)
    : Component(other), m_cellTemplate(other.m_cellTemplate), m_cellContainer(other.m_cellContainer),
      m_scroller(other.m_scroller), m_visibleCount(other.m_visibleCount), m_bufferCount(other.m_bufferCount),
      m_cells(other.m_cells), m_position(other.m_position) {}

void RecycledScrollViewBase::VisitHandles(HandleVisitor& visitor) {
    visitor.Visit(m_cellTemplate);
    visitor.Visit(m_cellContainer);
    visitor.Visit(m_scroller);
    for (auto& cell : m_cells)
        visitor.Visit(cell);
}

Transform& RecycledScrollViewBase::CellContainer() const {
    if (Transform* container = m_cellContainer.Get())
        return *container;
    return transform();
}

void RecycledScrollViewBase::SetDataSource(std::int32_t count,
                                           std::function<void(RecycledCell&, std::int32_t)> bind) {
    // Layout clamps against this count, and std::clamp needs a lower bound that is not above the
    // upper one, so a negative count must not get through.
    m_count = std::max(count, 0);
    m_bind = std::move(bind);
    Refresh();
}

void RecycledScrollViewBase::BindCell(RecycledCell& cell, std::int32_t index) {
    if (m_bind)
        m_bind(cell, index);
}

void RecycledScrollViewBase::Initialize() {
    // The callback holds a handle, not a bare pointer, because the scroller may outlive the view;
    // once the view is gone the call does nothing.
    if (Scroller* scroll = m_scroller.Get())
        scroll->OnValueChanged([self = Handle<RecycledScrollViewBase>(this)](float position) {
            if (RecycledScrollViewBase* view = self.Get())
                view->UpdatePosition(position);
        });
}

void RecycledScrollViewBase::EnsureInitialized() {
    if (m_initialized)
        return;
    // Set before the call, so an Initialize override that calls Refresh or UpdatePosition does not
    // start it again.
    m_initialized = true;
    Initialize();
}

void RecycledScrollViewBase::UpdatePosition(float position) {
    // NaN would pass through std::clamp in Layout and make the cast to an integer undefined.
    if (std::isnan(position))
        return;
    EnsureInitialized();
    m_position = position;
    Layout(false);
}

void RecycledScrollViewBase::Refresh() {
    EnsureInitialized();
    Layout(true);
}

RecycledCell& RecycledScrollViewBase::CreateCell() {
    GameObject* cellTemplate = CellTemplate();
    if (!cellTemplate)
        throw std::logic_error("The recycled scroll view on '" + gameObject().name() +
                               "' has no cell template.");
    if (!cellTemplate->GetComponent<RecycledCell>())
        throw std::logic_error("The cell template '" + cellTemplate->name() +
                               "' has no RecycledCell component.");
    GameObject& copy = engine().Instantiate(*cellTemplate, &CellContainer());
    RecycledCell& cell = *copy.GetComponent<RecycledCell>();
    m_cells.emplace_back(&cell);
    return cell;
}

void RecycledScrollViewBase::Layout(bool rebindAll) {
    std::erase_if(m_cells, [](const Handle<RecycledCell>& cell) { return !cell; });
    const std::int32_t count = DataCount();
    // The window in doubles, cut to the items that exist, so huge positions stay defined.
    const double start = std::floor(static_cast<double>(m_position)) - m_bufferCount;
    const double end = std::ceil(static_cast<double>(m_position) + m_visibleCount) - 1.0 + m_bufferCount;
    // With position 2.5, 5 visible, buffer 1 and 100 items, start is 1 and end is 8, so eight
    // cells are used. With no items first is 0 and last is -1, an empty window.
    const auto first = static_cast<std::int32_t>(std::clamp(start, 0.0, static_cast<double>(count)));
    const auto last = static_cast<std::int32_t>(std::clamp(end, -1.0, static_cast<double>(count) - 1.0));

    // Cells whose index left the window become free.
    std::vector<RecycledCell*> free;
    std::vector<RecycledCell*> bound(static_cast<std::size_t>(std::max(last - first + 1, 0)), nullptr);
    for (const auto& handle : m_cells) {
        RecycledCell& cell = *handle;
        // The null check lets one cell keep an index; a second cell with the same index is freed.
        if (cell.m_index >= first && cell.m_index <= last &&
            !bound[static_cast<std::size_t>(cell.m_index - first)]) {
            bound[static_cast<std::size_t>(cell.m_index - first)] = &cell;
            continue;
        }
        if (cell.m_index >= 0 || cell.gameObject().activeSelf()) {
            cell.m_index = -1;
            cell.gameObject().SetActive(false);
        }
        free.push_back(&cell);
    }

    // Binding may run game code; the cells are reached through handles from here on.
    std::vector<Handle<RecycledCell>> window;
    std::vector<bool> fresh;
    for (std::int32_t index = first; index <= last; ++index) {
        RecycledCell* cell = bound[static_cast<std::size_t>(index - first)];
        const bool isNew = cell == nullptr;
        if (isNew) {
            if (!free.empty()) {
                cell = free.back();
                free.pop_back();
            } else {
                cell = &CreateCell();
            }
            cell->m_index = index;
        }
        window.emplace_back(cell);
        fresh.push_back(isNew || rebindAll);
    }
    for (std::size_t i = 0; i < window.size(); ++i) {
        RecycledCell* cell = window[i].Get();
        if (!cell)
            continue;
        // Read again from the cell, since a bind callback that lays the view out anew may have
        // freed it or given it another index.
        const std::int32_t index = cell->m_index;
        if (index < 0)
            continue;
        if (!cell->gameObject().activeSelf())
            cell->gameObject().SetActive(true);
        if (fresh[i])
            BindCell(*cell, index);
        // Index 5 at position 2.5 with 5 visible gives 0.5; buffer cells can fall outside 0 to 1,
        // such as index 1 at -0.3.
        const float place = static_cast<float>((static_cast<double>(index) - m_position) / m_visibleCount);
        cell->m_viewPosition = place;
        cell->UpdatePosition(place);
    }
}

std::vector<RecycledCell*> RecycledScrollViewBase::VisibleCells() const {
    std::vector<RecycledCell*> cells;
    for (const auto& handle : m_cells)
        if (RecycledCell* cell = handle.Get(); cell && cell->m_index >= 0 && cell->gameObject().activeSelf())
            cells.push_back(cell);
    // m_cells is in creation order, which recycling separates from index order.
    std::sort(cells.begin(), cells.end(),
              [](const RecycledCell* a, const RecycledCell* b) { return a->m_index < b->m_index; });
    return cells;
}

// Handles of destroyed cells stay in m_cells until the next Layout, so they are left out here.
std::size_t RecycledScrollViewBase::CreatedCellCount() const {
    return static_cast<std::size_t>(std::count_if(
        m_cells.begin(), m_cells.end(), [](const Handle<RecycledCell>& cell) { return cell.IsAlive(); }));
}

} // namespace engine
