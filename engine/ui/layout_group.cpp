/*
 * Computes the sizes that horizontal, vertical and grid groups need and places their children. A
 * rebuild calls four methods in a fixed order: CalculateLayoutInputHorizontal gathers the children
 * and the horizontal totals, SetLayoutHorizontal applies them, and the vertical pair follows once
 * the widths are set. The later three use the child list from the first, so none of them may run
 * alone after the children have changed. Totals include the padding. Setters store a value and
 * mark the layout; nothing moves until the next rebuild.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {
float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// ---- LayoutGroup ----

void LayoutGroup::setPadding(const Padding& p) {
    _padding = p;
    SetDirty();
}

void LayoutGroup::setChildAlignment(TextAnchor a) {
    if (a == _childAlignment) return;
    _childAlignment = a;
    SetDirty();
}

RectTransform& LayoutGroup::rectTransform() const {
    RectTransform* rt = GetComponent<RectTransform>();
    // Adds the missing RectTransform, so even this const getter can change the object.
    if (!rt) rt = &gameObject().AddComponent<RectTransform>();
    return *rt;
}

void LayoutGroup::SetDirty() {
    // Checked first because rectTransform() would add the component, and marking must not do that.
    if (!gameObject().GetComponent<RectTransform>()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnEnable() {
    _seenChildren = gameObject().childrenVersion();
    LayoutRebuilder::Watch(*this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unwatch(*this);
    SetDirty();
}

// Fills _rectChildren, in child order, with the active children that have a RectTransform and no
// enabled component asking to be ignored. The other passes reuse this list, so an override must
// call this before it reads rectChildren().
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    GameObject& go = gameObject();
    for (size_t i = 0; i < go.childCount(); ++i) {
        GameObject& child = go.child(i);
        if (!child.activeInHierarchy()) continue;
        auto* rt = child.GetComponent<RectTransform>();
        if (!rt) continue;
        bool ignore = false;
        for (size_t k = 0; k < child.componentCount(); ++k) {
            Component& c = child.component(k);
            if (auto* ig = dynamic_cast<ILayoutIgnorer*>(&c); ig && c.enabled() && ig->ignoreLayout()) ignore = true;
        }
        if (!ignore) _rectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

// Turns the anchor into 0, 0.5 or 1 from its place in a three by three table, so the order of
// TextAnchor matters. MiddleRight is 5: 5 % 3 = 2 gives 1 across, 5 / 3 = 1 gives 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(_childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Shares out the space left over according to the alignment. With a size of 300, padding of 10 on
// both sides and 200 required, the surplus is 80, so centred content starts at 10 + 40 = 50. A
// negative surplus moves the start before the padding unless the alignment is 0.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? _padding.horizontal() : _padding.vertical());
    const float available = Axis(rectTransform().size(), axis);
    const float surplus = available - required;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
    SetChildAlongAxis(child, axis, pos, Axis(child.sizeDelta(), axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    // Anchored at the parent's top-left corner; pos runs right (x) or down (y) from it.
    Vec2 amin = child.anchorMin(), amax = child.anchorMax();
    // Both anchors of this axis meet at one edge, so the size no longer follows the parent; the
    // other axis keeps its anchors.
    if (axis == 0) {
        amin.x = amax.x = 0;
    } else {
        amin.y = amax.y = 1;
    }
    child.SetAnchors(amin, amax);
    Vec2 sd = child.sizeDelta();
    Vec2 ap = child.anchoredPosition();
    const Vec2 pivot = child.pivot();
    // The anchored position refers to the pivot, so the pivot's part of the size is added. Its y
    // grows upwards while pos runs down: pos 20, size 40 and pivot 0.5 give -20 - 20 = -40.
    if (axis == 0) {
        sd.x = size;
        ap.x = pos + size * pivot.x;
    } else {
        sd.y = size;
        ap.y = -pos - size * (1 - pivot.y);
    }
    child.setSizeDelta(sd);
    child.setAnchoredPosition(ap);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::setSpacing(float s) {
    _spacing = s;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildControlWidth(bool v) {
    _controlWidth = v;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildControlHeight(bool v) {
    _controlHeight = v;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildForceExpandWidth(bool v) {
    _expandWidth = v;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildForceExpandHeight(bool v) {
    _expandHeight = v;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildControlSize(bool width, bool height) {
    _controlWidth = width;
    _controlHeight = height;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::setChildForceExpand(bool width, bool height) {
    _expandWidth = width;
    _expandHeight = height;
    SetDirty();
}

// Gives the three sizes used by both the totals and the placement, so the two passes agree. A
// child whose size is not controlled counts with its current size as min and preferred. Forced
// expansion raises flexible to at least 1 even for such a child: its cell grows, and the child is
// aligned inside it.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = Axis(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float combinedPadding = axis == 0 ? _padding.horizontal() : _padding.vertical();
    const bool controlSize = axis == 0 ? _controlWidth : _controlHeight;
    const bool forceExpand = axis == 0 ? _expandWidth : _expandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True on the axis across the group's direction: axis 0 for a vertical group, axis 1 for a
    // horizontal one.
    const bool alongOtherAxis = _vertical ^ (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Across the direction the largest child decides; along it the sizes add up. Sizes 50 and
        // 80 with spacing 10 and no padding give 80 across and 140 along.
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after each child, one more than there are gaps.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = Axis(rectTransform().size(), axis);
    const bool controlSize = axis == 0 ? _controlWidth : _controlHeight;
    const bool forceExpand = axis == 0 ? _expandWidth : _expandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = _vertical ^ (axis == 1);
    const float innerSize = size - (axis == 0 ? _padding.horizontal() : _padding.vertical());
    const auto& children = rectChildren();
    if (alongOtherAxis) {
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // A flexible child fills the inner size, another one stops at its preferred size, and
            // neither goes below min. With an inner size of 200, min 50 and preferred 120 the
            // child gets 120, or 200 when flexible.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offsetInCell = (required - Axis(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? _padding.left : _padding.top;
    float itemFlexibleMultiplier = 0;
    const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    const float totalMin = axis == 0 ? minWidth() : minHeight();
    const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    const float surplus = size - totalPreferred;
    if (surplus > 0) {
        // The space left over is used once: either the alignment moves the whole row, or flexible
        // children share it. The padding is taken off here because GetStartOffset adds it again.
        if (totalFlexible == 0)
            pos = GetStartOffset(axis, totalPreferred - (axis == 0 ? _padding.horizontal() : _padding.vertical()));
        else if (totalFlexible > 0)
            itemFlexibleMultiplier = surplus / totalFlexible;
    }
    // How far the children can grow from min towards preferred. With totals of 100 and 200 and a
    // size of 150 it is 0.5, so each child gets half of its own range. At 0 even the minimum may
    // not fit, and the children then run past the end. Equal totals would divide by zero; 0 serves
    // there, since min and preferred are the same.
    float minMaxLerp = 0;
    if (totalMin != totalPreferred) minMaxLerp = Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - Axis(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + _spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first, because CalcAlongAxis works on the children gathered here.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1); }

// ---- GridLayoutGroup ----

void GridLayoutGroup::setCellSize(Vec2 s) {
    _cellSize = s;
    SetDirty();
}
void GridLayoutGroup::setSpacing(Vec2 s) {
    _spacing = s;
    SetDirty();
}
void GridLayoutGroup::setStartCorner(Corner c) {
    _startCorner = c;
    SetDirty();
}
void GridLayoutGroup::setStartAxis(StartAxis a) {
    _startAxis = a;
    SetDirty();
}
void GridLayoutGroup::setConstraint(Constraint c) {
    _constraint = c;
    SetDirty();
}
void GridLayoutGroup::setConstraintCount(int n) {
    // At least 1, as the count is a divisor in the layout passes.
    _constraintCount = std::max(1, n);
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        // Rounds up, with a small amount taken off so that float error can't add a column: 6
        // children in 3 rows give 2 columns, 7 give 3.
        minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(_constraintCount) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a roughly square block: 10 children ask for 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // Each column counts a spacing, and the one after the last is taken off again. The -1 leaves
    // the flexible size unanswered.
    SetLayoutInputForAxis(_padding.horizontal() + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
                          _padding.horizontal() + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(_constraintCount) - 0.001f));
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        // The horizontal pass has set the width by now, so the columns that fit can be counted.
        // The added spacing makes up for the last cell having none after it: 350 wide without
        // padding, cells of 100 and spacing 10 give 360 / 110, so 3 columns.
        const float width = rectTransform().size().x;
        const int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - _padding.horizontal() + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x))));
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
    }
    const float minSpace = _padding.vertical() + (_cellSize.y + _spacing.y) * minRows - _spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first (horizontal pass); positions of both axes in the vertical pass, once the
        // grid's own height is known.
        for (RectTransform* child : children) {
            child->SetAnchors({0, 1}, {0, 1});
            child->setSizeDelta(_cellSize);
        }
        return;
    }
    const Vec2 size = rectTransform().size();
    int cellCountX = 1, cellCountY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellCountX = _constraintCount;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellCountY = _constraintCount;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A cell step of zero or less would never fill the width, so there is no limit here; the
        // clamps below bring the number down to what the children need.
        cellCountX = _cellSize.x + _spacing.x <= 0
                         ? std::numeric_limits<int>::max()
                         : std::max(1, static_cast<int>(std::floor((size.x - _padding.horizontal() + _spacing.x + 0.001f) /
                                                                   (_cellSize.x + _spacing.x))));
        cellCountY = _cellSize.y + _spacing.y <= 0
                         ? std::numeric_limits<int>::max()
                         : std::max(1, static_cast<int>(std::floor((size.y - _padding.vertical() + _spacing.y + 0.001f) /
                                                                   (_cellSize.y + _spacing.y))));
    }
    // The corner's value holds two flags: odd means columns run from the right, 2 or more means
    // rows run from the bottom.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (_startAxis == StartAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only the cells in use, so that the alignment works on the real block: 2 children
        // with room for 5 columns give a width of 2 cells.
        actualX = std::clamp(cellCountX, 1, std::max(1, count));
        actualY = std::clamp(cellCountY, 1, std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis)))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, count));
        actualX = std::clamp(cellCountX, 1, std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis)))));
    }
    const Vec2 required{actualX * _cellSize.x + (actualX - 1) * _spacing.x, actualY * _cellSize.y + (actualY - 1) * _spacing.y};
    const Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (_startAxis == StartAxis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors within the used cells, so with 3 columns in use column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*children[i], 0, start.x + (_cellSize.x + _spacing.x) * px, _cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (_cellSize.y + _spacing.y) * py, _cellSize.y);
    }
}

}  // namespace Engine::UI
