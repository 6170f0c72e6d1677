#pragma once
// A grid of equal cells for lists too long to hold an object per cell: placed on the content
// of a scroll view, it sizes the content's height for `count` cells and tells its owner which
// cells show through the viewport (plus a margin of rows), so the owner keeps objects only
// for those and moves them from cell to cell as the list scrolls (a virtualised list).
//
// Cells are laid out as a GridLayoutGroup with a fixed column count, rows from the top and the
// cells centred along each row would lay them out: the first cell at the padding's top, rows
// `spacing.y` apart, a row of fewer cells than columns centred within the content's width
// only when the whole list is shorter than one row. The content is expected to be anchored
// across its parent's top edge (anchors (0, 1)-(1, 1), pivot y 1), as a vertical list's
// content is; the grid sets its height and nothing else.
//
//   VirtualGrid& grid = content.Add<VirtualGrid>();
//   grid.setCellSize({192, 192}); grid.setColumns(4); grid.setViewport(&viewport.rect());
//   grid.setCount(n);
//   for (size_t i : grid.VisibleRange()) ... bind an object to cell i, grid.Place(rect, i)
//
// Main thread only.
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/layout_group.h"

namespace Engine::UI {

class RectTransform;

class VirtualGrid final : public Component {
public:
    Vec2 cellSize() const { return _cellSize; }
    void setCellSize(Vec2 s) { _cellSize = s, Resize(); }
    Vec2 spacing() const { return _spacing; }
    void setSpacing(Vec2 s) { _spacing = s, Resize(); }
    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& p) { _padding = p, Resize(); }
    int columns() const { return _columns; }
    void setColumns(int n) { _columns = n < 1 ? 1 : n, Resize(); }
    // Rows kept bound above and below the viewport, so a frame's scrolling never shows a cell
    // before its object has been placed.
    int marginRows() const { return _marginRows; }
    void setMarginRows(int n) { _marginRows = n < 0 ? 0 : n; }
    RectTransform* viewport() const { return _viewport.Get(); }
    void setViewport(RectTransform* viewport) { _viewport = viewport; }

    size_t count() const { return _count; }
    void setCount(size_t n) { _count = n, Resize(); }
    size_t rows() const { return _count == 0 ? 0 : (_count + static_cast<size_t>(_columns) - 1) / static_cast<size_t>(_columns); }
    // The content height that holds every row.
    float ContentHeight() const;

    // Cells [first, last) in rows that overlap the viewport, widened by the margin; every cell
    // when there is no viewport; none for an empty list.
    struct Range {
        size_t first = 0, last = 0;
        bool Contains(size_t i) const { return i >= first && i < last; }
        bool empty() const { return first >= last; }
        struct Iterator {
            size_t i;
            size_t operator*() const { return i; }
            Iterator& operator++() { return ++i, *this; }
            bool operator!=(const Iterator& o) const { return i != o.i; }
        };
        Iterator begin() const { return {first}; }
        Iterator end() const { return {last < first ? first : last}; }
    };
    Range VisibleRange() const;

    // The rect of cell `index` in the content's own space (origin at its pivot).
    Rect CellRect(size_t index) const;
    // Anchors `cell` (a child of the content) at the content's top-left corner, sizes it to a
    // cell and moves it to cell `index`.
    void Place(RectTransform& cell, size_t index) const;

protected:
    void Awake() override { Resize(); }

private:
    // x of the first column from the content's left edge, and of the top row from its top edge.
    Vec2 Start() const;
    void Resize();

    Vec2 _cellSize{100, 100};
    Vec2 _spacing{0, 0};
    Padding _padding;
    int _columns = 1;
    int _marginRows = 1;
    size_t _count = 0;
    Ref<RectTransform> _viewport;
};

}  // namespace Engine::UI
