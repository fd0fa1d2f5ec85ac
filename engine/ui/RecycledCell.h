#pragma once
// RecycledCell: the base of a cell of a RecycledScrollView. The view binds it to an item index,
// activates it, gives it its content (UpdateContent of RecycledCellOf<TItem>, or the view's data
// source callback) and its place in the window (UpdatePosition: 0 at the window's start, 1 at its
// end). A cell outside the window is deactivated and kept for reuse. Owned by its object; the
// view keeps only handles. Main thread only.

#include <cstdint>

#include "engine/object/Component.h"

namespace engine {

class RecycledCell : public Component {
public:
    // The item index the cell shows, -1 when unbound.
    std::int32_t Index() const { return m_index; }
    // The last position the view gave it.
    float ViewPosition() const { return m_viewPosition; }

    virtual void UpdatePosition(float /*position*/) {}

protected:
    RecycledCell() = default;
    RecycledCell(const RecycledCell&) = default;

private:
    friend class RecycledScrollViewBase;
    std::int32_t m_index = -1;
    float m_viewPosition = 0.0f;
};

// A cell of items of type TItem.
template <class TItem> class RecycledCellOf : public RecycledCell {
public:
    virtual void UpdateContent(const TItem& item) = 0;

protected:
    RecycledCellOf() = default;
    RecycledCellOf(const RecycledCellOf&) = default;
};

} // namespace engine
