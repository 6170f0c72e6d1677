#pragma once
// Layout groups: place the active children of their object (those with a RectTransform and
// not ignoring layout), in sibling order.
//
//   HorizontalLayoutGroup / VerticalLayoutGroup  a row / a column; padding, spacing, child
//       alignment (where the children sit when they need less room than there is);
//       childControlWidth/Height: the group sets the children's sizes from their layout sizes
//       (min, preferred, then flexible share of the rest) instead of keeping their own;
//       childForceExpandWidth/Height: every child counts as flexible (at least 1).
//   GridLayoutGroup  cells of cellSize with spacing, filled along startAxis from startCorner;
//       constraint: flexible (as many columns as fit the width), a fixed column count or a
//       fixed row count.
//
// Positions are set through anchors at the parent's top-left corner. The group reports its own
// min and preferred size (padding + children) for fitters and enclosing groups.
// Main thread only.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/layout.h"

namespace Engine::UI {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& p);
    void setPadding(float all) { setPadding(Padding{all, all, all, all}); }
    TextAnchor childAlignment() const { return _childAlignment; }
    void setChildAlignment(TextAnchor a);

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return _totalMin[0]; }
    float preferredWidth() const override { return _totalPreferred[0]; }
    float flexibleWidth() const override { return _totalFlexible[0]; }
    float minHeight() const override { return _totalMin[1]; }
    float preferredHeight() const override { return _totalPreferred[1]; }
    float flexibleHeight() const override { return _totalFlexible[1]; }

    // Marks this group's layout for rebuilding.
    void SetDirty();

    // Children list of the last check (LayoutRebuilder's watch).
    uint32_t seenChildrenVersion() const { return _seenChildren; }
    void setSeenChildrenVersion(uint32_t v) { _seenChildren = v; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    RectTransform& rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;

    Padding _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> _rectChildren;   // valid during a rebuild
    float _totalMin[2] = {0, 0}, _totalPreferred[2] = {0, 0}, _totalFlexible[2] = {0, 0};
    uint32_t _seenChildren = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void setSpacing(float s);
    bool childControlWidth() const { return _controlWidth; }
    void setChildControlWidth(bool v);
    bool childControlHeight() const { return _controlHeight; }
    void setChildControlHeight(bool v);
    bool childForceExpandWidth() const { return _expandWidth; }
    void setChildForceExpandWidth(bool v);
    bool childForceExpandHeight() const { return _expandHeight; }
    void setChildForceExpandHeight(bool v);
    // Sets both control flags / both expand flags.
    void setChildControlSize(bool width, bool height);
    void setChildForceExpand(bool width, bool height);

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
    bool _vertical;
    float _spacing = 0;
    bool _controlWidth = false, _controlHeight = false;
    bool _expandWidth = true, _expandHeight = true;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return _cellSize; }
    void setCellSize(Vec2 s);
    Vec2 spacing() const { return _spacing; }
    void setSpacing(Vec2 s);
    Corner startCorner() const { return _startCorner; }
    void setStartCorner(Corner c);
    StartAxis startAxis() const { return _startAxis; }
    void setStartAxis(StartAxis a);
    Constraint constraint() const { return _constraint; }
    void setConstraint(Constraint c);
    int constraintCount() const { return _constraintCount; }
    void setConstraintCount(int n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);
    Vec2 _cellSize{100, 100};
    Vec2 _spacing{0, 0};
    Corner _startCorner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace Engine::UI
