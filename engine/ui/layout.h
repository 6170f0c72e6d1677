#pragma once
// Automatic layout, as in common UI toolkits.
//
// Layout elements report sizes per axis (min, preferred, flexible; a negative value means "no
// opinion"): text (its measured size), image (its sprite's size), layout groups (what their
// children need) and LayoutElement (explicit overrides, priority 1). When several elements on
// one object answer, the highest priority wins and, among equals, the largest value.
//
// Layout controllers set rects: layout groups place their children, a ContentSizeFitter sizes
// its own rect. A rebuild of a layout root runs, over its subtree: the horizontal inputs
// bottom-up (children before parents), the horizontal placement top-down, then the same for
// the vertical axis, so wrapping text knows its width before reporting its height.
//
// Dirty flags. Nothing is computed while nothing changes. A change that can alter a layout
// (a rect's size, a child added, removed, reordered, activated or deactivated, a text or
// sprite changed, a layout setting) marks the layout root that contains it; the roots marked
// during a frame are rebuilt once, after LateUpdate (the UI's frame hook), before drawing.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ui/fwd.h"

namespace Engine::UI {

// The nine anchor points of a box (child alignment of layout groups).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called before the size getters of that axis during a rebuild.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its own rect (runs before the group controllers of the same object).
class ILayoutSelfController : public ILayoutController {};
// A controller of its children's rects.
class ILayoutGroup : public ILayoutController {};

// An object whose rect layout groups leave alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

namespace LayoutUtility {
// axis 0 = horizontal, 1 = vertical. Min defaults to 0; preferred is at least min; flexible
// defaults to 0.
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
inline float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
inline float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
}  // namespace LayoutUtility

class LayoutRebuilder {
public:
    // Marks the layout root that `rect` belongs to: the top-most ancestor reached through
    // layout groups, or `rect` itself when it is a controller. Does nothing when no layout
    // cares about `rect`.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds the layout of `root`'s subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Rebuilds every layout in the loaded scenes now (after building a screen, before reading
    // sizes in the same frame).
    static void ForceRebuildAll();
    // Frame hook: rebuilds the marked roots (and any they mark in turn, a few rounds at most).
    static void Update();

    // Roots rebuilt since start (tests, benchmarks).
    static int rebuildCount();
    static size_t pendingCount();

    // Layout groups register here so their children lists are watched once a frame.
    static void Watch(LayoutGroup& group);
    static void Unwatch(LayoutGroup& group);
};

}  // namespace Engine::UI
