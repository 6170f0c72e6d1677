#pragma once
// The placement of a UI element as a rectangle relative to its parent's rectangle, as in
// common UI toolkits:
//
//   anchorMin, anchorMax  normalised points of the parent's rect (0,0 = bottom-left,
//                         1,1 = top-right); equal anchors pin a point, different anchors stretch
//   pivot                 normalised point of this rect that anchoredPosition places and that
//                         rotation and scale turn around
//   sizeDelta             size minus the anchors' span: with equal anchors it is the size
//   anchoredPosition      the pivot's offset (units) from the anchors' reference point (the
//                         anchors' rect interpolated at the pivot); z is kept for depth only
//   offsetMin / offsetMax the lower-left / upper-right corner's offset from its anchor
//
// Units are canvas units (see canvas.h; y up). rect() is in the element's own space, whose
// origin is the pivot. The computed local placement (the pivot's position in the parent's
// space) is written into the object's Transform, so Transform::WorldMatrix() composes through
// the UI like through any other object; rotation and scale live in the Transform. A move of the
// Transform's local position by other code (a position tween) is taken as a move of
// anchoredPosition.
//
// Changes propagate to the children at once; a child moved under another parent picks up its
// new parent's rect the next time it is read or drawn. Size changes mark the layout for
// rebuilding (layout.h). Main thread only.
#include <array>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/fwd.h"

namespace Engine::UI {

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    using RoleClass = RectTransform;
    static constexpr Role ROLE = Role::RectTransform;
    RectTransform() : Component(ROLE) {}
    RectTransform(const RectTransform& other);

    Vec2 anchorMin() const { return _anchorMin; }
    void setAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return _anchorMax; }
    void setAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return _pivot; }
    void setPivot(Vec2 v);
    Vec2 sizeDelta() const { return _sizeDelta; }
    void setSizeDelta(Vec2 v);
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 v);
    Vec3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vec3 v);
    Vec2 offsetMin() const;
    void setOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void setOffsetMax(Vec2 v);

    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the element `inset` units inside one edge of the parent with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Stretches over the parent's rect, inset by the given margins (units).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in the element's own space (origin at the pivot).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Corners in order bottom-left, top-left, top-right, bottom-right: in own space, and in the
    // space of the root canvas (canvas units; the world of a canvas at a scene root).
    std::array<Vec2, 4> GetLocalCorners() const;
    std::array<Vec2, 4> GetWorldCorners() const;
    // Bounding box of the world corners (canvas units).
    Rect WorldRect() const;
    // Own space -> root canvas units (the whole chain when there is no canvas).
    Affine2D LocalToCanvas() const;
    // The top-most canvas above (or on) this element; nullptr outside any canvas.
    Canvas* rootCanvas() const;
    // A window pixel (origin top-left, as Input reports) in own space; false without a canvas.
    bool ScreenPointToLocal(Vec2 windowPixel, Vec2& local) const;
    // A point of own space in window pixels (a canvas needed; the point itself otherwise).
    Vec2 LocalToScreenPoint(Vec2 local) const;

    // Pass-throughs to the Transform.
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 e);
    Vec3 localScale() const;
    void setLocalScale(Vec3 s);

    RectTransform* parentRect() const;
    // The local position the pivot has at anchoredPosition (0, 0): the anchors' reference
    // point in the parent's space.
    Vec2 anchorReference() const;

    // Brings the cached rect and the Transform up to date with the parent (cheap when nothing
    // changed). Readers call it; the UI passes call it top-down.
    void EnsureFresh() const;

    // query: "rect" (world rect, canvas units), "alpha" (through groups and the graphic),
    // "interactable" (as far as groups allow).
    void WriteState(nlohmann::json& out) const override;

    // Moves on whenever the own rect (size or pivot) changes.
    uint32_t version() const { return _version; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Absorb() const;                    // external Transform moves -> anchoredPosition
    void Recompute(bool ownRectChanged) const;
    void ApplyChange(bool ownRectChanged);  // after a setter

    Vec2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
    // Mutable: reading absorbs moves of the Transform made by other code.
    mutable Vec2 _anchoredPosition{0, 0};
    mutable float _z = 0;

    // Cache of the computed placement.
    mutable Vec2 _size{100, 100};
    mutable uint32_t _version = 1;
    mutable Ref<RectTransform> _parent;      // parent object's rect transform (cached lookup)
    mutable const void* _parentObject = nullptr;
    mutable ObjectId _parentSeen;            // parent rect this placement was computed from
    mutable uint32_t _parentSeenVersion = 0;
    mutable Vec3 _written{0, 0, 0};          // last local position written to the Transform
    mutable bool _computed = false;
};

}  // namespace Engine::UI
