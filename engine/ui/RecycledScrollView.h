#pragma once
// RecycledScrollView: a long list shown through a few recycled cells. At position p (in items)
// the window holds the items from floor(p) - bufferCount to ceil(p + visibleCount) - 1 +
// bufferCount that exist; only that many cells are ever created (copies of the cell template
// under the cell container). A cell moved to another index, or every visible cell on Refresh, is
// bound anew through the data source; every visible cell gets UpdatePosition((index - p) /
// visibleCount). Positions past either end are accepted. An optional Scroller drives the position
// once the view is initialised (lazily, by its first use). Headless: cells are not moved in
// space. Owned by its object; cells are its container's children. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/RecycledCell.h"

namespace engine {

class GameObject;
class Scroller;
class Transform;

class RecycledScrollViewBase : public Component {
public:
    // The object copied for each cell; it must carry a RecycledCell.
    virtual GameObject* CellTemplate() const { return m_cellTemplate.Get(); }
    void SetCellTemplate(GameObject* cellTemplate) { m_cellTemplate = cellTemplate; }
    // Where cells are created; this object's own transform when none is set.
    Transform& CellContainer() const;
    void SetCellContainer(Transform* container) { m_cellContainer = container; }
    Scroller* scroller() const { return m_scroller.Get(); }
    void SetScroller(Scroller* scroller) { m_scroller = scroller; }

    std::int32_t visibleCount() const { return m_visibleCount; }
    // At least 1.
    void SetVisibleCount(std::int32_t count) { m_visibleCount = count < 1 ? 1 : count; }
    std::int32_t bufferCount() const { return m_bufferCount; }
    // At least 0.
    void SetBufferCount(std::int32_t count) { m_bufferCount = count < 0 ? 0 : count; }

    // A data source without an item list: `count` items, `bind` fills a cell for an index.
    void SetDataSource(std::int32_t count, std::function<void(RecycledCell&, std::int32_t)> bind);

    // The package's initialisation: hooks the scroller's value change to UpdatePosition.
    // Runs once, at the first use of the view; derived views extend it.
    virtual void Initialize();
    // Lays the window out at `position` (NaN is ignored).
    void UpdatePosition(float position);
    // Binds every visible cell anew at the current position.
    void Refresh();
    float CurrentPosition() const { return m_position; }
    std::int32_t ItemCount() const { return DataCount(); }

    // The bound, active cells by index.
    std::vector<RecycledCell*> VisibleCells() const;
    // Every cell created so far (bound or kept for reuse).
    std::size_t CreatedCellCount() const;

    void VisitHandles(HandleVisitor& visitor) override;

protected:
    RecycledScrollViewBase() = default;
    // A copy keeps the settings and cells but not the data source callback (set by code).
    RecycledScrollViewBase(const RecycledScrollViewBase& other);

    virtual std::int32_t DataCount() const { return m_count; }
    virtual void BindCell(RecycledCell& cell, std::int32_t index);

private:
    void EnsureInitialized();
    RecycledCell& CreateCell();
    void Layout(bool rebindAll);

    Handle<GameObject> m_cellTemplate;
    Handle<Transform> m_cellContainer;
    Handle<Scroller> m_scroller;
    std::int32_t m_visibleCount = 5;
    std::int32_t m_bufferCount = 1;
    std::int32_t m_count = 0;
    std::function<void(RecycledCell&, std::int32_t)> m_bind;
    std::vector<Handle<RecycledCell>> m_cells;
    float m_position = 0.0f;
    bool m_initialized = false;
};

// The view over a list of items of type TItem, shown by cells deriving from RecycledCellOf<TItem>.
template <class TItem> class RecycledScrollView : public RecycledScrollViewBase {
public:
    // Replaces the items and binds the visible cells anew.
    void UpdateContents(std::vector<TItem> items) {
        m_items = std::move(items);
        Refresh();
    }
    const std::vector<TItem>& Items() const { return m_items; }

protected:
    RecycledScrollView() = default;
    RecycledScrollView(const RecycledScrollView&) = default;

    std::int32_t DataCount() const override { return static_cast<std::int32_t>(m_items.size()); }
    void BindCell(RecycledCell& cell, std::int32_t index) override {
        if (auto* typed = dynamic_cast<RecycledCellOf<TItem>*>(&cell))
            typed->UpdateContent(m_items[static_cast<std::size_t>(index)]);
    }

private:
    std::vector<TItem> m_items;
};

} // namespace engine
