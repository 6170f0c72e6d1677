/*
 * Places equal cells in rows over a content rect and works out which of them the viewport shows.
 * Size, spacing, padding, column and count changes end in Resize, which sets the content height
 * from the row count. CellRect and Place both build on Start and the same cell-plus-spacing step,
 * so they must change together. Each query reads the current rects.
 */
#include "engine/ui/virtual_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

float VirtualGrid::ContentHeight() const {
    const size_t r = rows();
    // The empty case is split off because r - 1 would wrap; 3 rows of 100 spaced 10 give 320.
    const float cells = r == 0 ? 0 : static_cast<float>(r) * _cellSize.y + static_cast<float>(r - 1) * _spacing.y;
    return _padding.vertical() + cells;
}

void VirtualGrid::Resize() {
    auto* content = GetComponent<RectTransform>();
    if (!content) return;
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, ContentHeight());
}

Vec2 VirtualGrid::Start() const {
    const auto* content = GetComponent<RectTransform>();
    const float width = content ? content->rect().width : 0;
    // Caps the columns at the count, so 2 cells in 4 columns centre as 2; the floor of 1 keeps
    // shown - 1 from wrapping when empty.
    const size_t shown = std::clamp<size_t>(static_cast<size_t>(_columns), 1, std::max<size_t>(1, _count));
    const float required = static_cast<float>(shown) * _cellSize.x + static_cast<float>(shown - 1) * _spacing.x;
    return {_padding.left + (width - required - _padding.horizontal()) * 0.5f, _padding.top};
}

Rect VirtualGrid::CellRect(size_t index) const {
    const auto* content = GetComponent<RectTransform>();
    const Rect own = content ? content->rect() : Rect{};
    const Vec2 start = Start();
    const size_t col = index % static_cast<size_t>(_columns), row = index / static_cast<size_t>(_columns);
    const float left = own.x + start.x + static_cast<float>(col) * (_cellSize.x + _spacing.x);
    const float top = own.max().y - start.y - static_cast<float>(row) * (_cellSize.y + _spacing.y);
    return {left, top - _cellSize.y, _cellSize.x, _cellSize.y};
}

void VirtualGrid::Place(RectTransform& cell, size_t index) const {
    const Vec2 start = Start();
    const size_t col = index % static_cast<size_t>(_columns), row = index / static_cast<size_t>(_columns);
    const float x = start.x + static_cast<float>(col) * (_cellSize.x + _spacing.x);
    const float y = start.y + static_cast<float>(row) * (_cellSize.y + _spacing.y);
    // As a layout group places its children: anchored at the top-left corner, x to the right
    // and y downwards from it.
    if (cell.anchorMin() != Vec2{0, 1} || cell.anchorMax() != Vec2{0, 1}) cell.SetAnchors({0, 1}, {0, 1});
    if (cell.sizeDelta() != _cellSize) cell.setSizeDelta(_cellSize);
    const Vec2 pivot = cell.pivot();
    // The position is that of the pivot: a 100 by 100 cell at x 0, y 0 with a centred pivot lands
    // at (50, -50).
    const Vec2 position{x + _cellSize.x * pivot.x, -y - _cellSize.y * (1 - pivot.y)};
    if (cell.anchoredPosition() != position) cell.setAnchoredPosition(position);
}

VirtualGrid::Range VirtualGrid::VisibleRange() const {
    if (_count == 0) return {};
    const auto* content = GetComponent<RectTransform>();
    const RectTransform* view = _viewport.Get();
    if (!content || !view) return {0, _count};
    // The viewport's box in the content's own space.
    const Affine2D toContent = content->LocalToCanvas().Inverse();
    float y0 = 0, y1 = 0;
    bool first = true;
    for (const Vec2& corner : view->GetWorldCorners()) {
        const float y = toContent.Apply(corner).y;
        y0 = first ? y : std::min(y0, y);
        y1 = first ? y : std::max(y1, y);
        first = false;
    }
    // Distances down from the content's top edge to the viewport's top and bottom edges.
    const float top = content->rect().max().y;
    const float from = top - y1 - _padding.top, to = top - y0 - _padding.top;
    const float pitch = _cellSize.y + _spacing.y;
    // Rows cannot be found by dividing by such a pitch, so every cell counts as visible.
    if (pitch <= 0 || !std::isfinite(from) || !std::isfinite(to)) return {0, _count};
    const auto total = static_cast<long long>(rows());
    // Clamps while still a double, since casting an out-of-range value is undefined.
    auto clampRow = [total](double r) { return static_cast<long long>(std::clamp(r, 0.0, static_cast<double>(total))); };
    // A row r spans [r * pitch, r * pitch + cell) below the padding.
    const long long firstRow = clampRow(std::floor((from - _cellSize.y) / pitch) + 1 - _marginRows);
    const long long lastRow = clampRow(std::floor(to / pitch) + 1 + _marginRows);
    const size_t cols = static_cast<size_t>(_columns);
    const size_t a = static_cast<size_t>(firstRow) * cols;
    const size_t b = std::min(_count, static_cast<size_t>(lastRow) * cols);
    // Scrolled past 10 cells in 4 columns, a is 12 and b is 10; capping a gives an empty range at
    // the end.
    return {std::min(a, b), b};
}

}  // namespace Engine::UI
