/*
 * Turns anchors, pivot, sizeDelta and anchoredPosition into a size and a pivot position, and
 * writes that position into the object's Transform. Readers of the computed rect go through
 * EnsureFresh, which works from the top-most rect down and recomputes where the parent's id or
 * version differs from the one last used. Setters take in outside moves first, change their fields
 * and call ApplyChange, which recomputes at once and pushes a changed size or pivot on to the
 * children. The corner, canvas and window conversions build on the fresh rect and the chain of
 * Transforms.
 */
#include "engine/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace Engine::UI {
namespace {
Vec2 Lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// The parent lookup, _written and _computed keep their defaults, so the copy places itself against
// its own parent on first use.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _sizeDelta(other._sizeDelta),
      _anchoredPosition(other._anchoredPosition),
      _z(other._z),
      _size(other._size) {}

RectTransform* RectTransform::parentRect() const {
    const GameObject* p = gameObject().parent();
    // The lookup is repeated while the parent has no live RectTransform, so one added to it later
    // is still found. _parentObject is just compared, not dereferenced.
    if (p != _parentObject || (p && !_parent)) {
        _parentObject = p;
        _parent = p ? p->GetComponent<RectTransform>() : nullptr;
    }
    return _parent.Get();
}

void RectTransform::Absorb() const {
    const Vec3 lp = transform().localPosition();
    // Before the first Recompute, _written is not a position this class has written, so a
    // difference from it would mean nothing.
    if (!_computed || lp == _written) return;
    _anchoredPosition += Vec2{lp.x - _written.x, lp.y - _written.y};
    _z = lp.z;
    // Recording the position keeps the next call from adding the same move twice.
    _written = lp;
}

// The parent goes first because its size and version are compared and used below. Absorb must come
// before Recompute, which overwrites the Transform's position and would lose an outside move.
void RectTransform::EnsureFresh() const {
    RectTransform* p = parentRect();
    if (p) p->EnsureFresh();
    Absorb();
    const ObjectId pid = p ? p->id() : ObjectId{};
    const uint32_t pver = p ? p->_version : 0;
    // The version alone is not enough: a new parent can happen to have the same number as the old
    // one.
    if (!_computed || pid != _parentSeen || pver != _parentSeenVersion) Recompute(false);
}

Vec2 RectTransform::anchorReference() const {
    EnsureFresh();
    RectTransform* p = parentRect();
    const Vec2 psize = p ? p->_size : Vec2{0, 0};
    const Vec2 ppivot = p ? p->_pivot : Vec2{0, 0};
    // The parent's lower-left corner in its own space, whose origin is its pivot: 400 x 300 with a
    // centred pivot gives (-200, -150).
    const Vec2 pmin{-ppivot.x * psize.x, -ppivot.y * psize.y};
    return pmin + psize.Scale(Lerp2(_anchorMin, _anchorMax, _pivot));
}

void RectTransform::Recompute(bool ownRectChanged) const {
    RectTransform* p = parentRect();
    const Vec2 psize = p ? p->_size : Vec2{0, 0};
    const Vec2 ppivot = p ? p->_pivot : Vec2{0, 0};
    const Vec2 pmin{-ppivot.x * psize.x, -ppivot.y * psize.y};
    // Anchors from 0.25 to 0.75 across a 400 wide parent with sizeDelta 0 give 200. Without a
    // parent rect the span is zero and the size is sizeDelta itself.
    const Vec2 size = psize.Scale(_anchorMax - _anchorMin) + _sizeDelta;
    const Vec2 reference = Lerp2(_anchorMin, _anchorMax, _pivot);
    const Vec2 pos = pmin + psize.Scale(reference) + _anchoredPosition;
    const Vec3 lp{pos, _z};
    Transform& t = gameObject().transform();
    t.setLocalPosition(lp);
    _written = lp;
    _computed = true;
    _parentSeen = p ? p->id() : ObjectId{};
    _parentSeenVersion = p ? p->_version : 0;
    if (size != _size) {
        _size = size;
        ownRectChanged = true;
    }
    // A pure move ends here: children are placed relative to this pivot, so their local positions
    // still hold.
    if (!ownRectChanged) return;
    // Must come before the loop, since the children record this version as the one they were
    // computed from.
    ++_version;
    // Children placed against this rect follow at once.
    GameObject& go = gameObject();
    // Passing false lets the descent end at a child whose own size stays the same.
    for (size_t i = 0; i < go.childCount(); ++i)
        if (auto* child = go.child(i).GetComponent<RectTransform>()) child->Recompute(false);
    LayoutRebuilder::MarkLayoutForRebuild(const_cast<RectTransform&>(*this));
}

void RectTransform::ApplyChange(bool ownRectChanged) {
    // Recompute reads the parent's cached size directly, so that has to be current.
    if (RectTransform* p = parentRect()) p->EnsureFresh();
    Recompute(ownRectChanged);
}

void RectTransform::setAnchorMin(Vec2 v) {
    // Takes in an outside move before Recompute overwrites it; the other setters do the same.
    Absorb();
    if (v == _anchorMin) return;
    _anchorMin = v;
    ApplyChange(false);
}

void RectTransform::setAnchorMax(Vec2 v) {
    Absorb();
    if (v == _anchorMax) return;
    _anchorMax = v;
    ApplyChange(false);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Absorb();
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    ApplyChange(false);
}

void RectTransform::setPivot(Vec2 v) {
    Absorb();
    if (v == _pivot) return;
    _pivot = v;
    // True even though the size is unchanged: the origin of the rect shifts, and the children's
    // positions are derived from it.
    ApplyChange(true);
}

void RectTransform::setSizeDelta(Vec2 v) {
    Absorb();
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    ApplyChange(false);
}

Vec2 RectTransform::anchoredPosition() const {
    Absorb();
    return _anchoredPosition;
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    Absorb();
    // An equal value must still go through when nothing has been placed yet.
    if (v == _anchoredPosition && _computed) return;
    _anchoredPosition = v;
    ApplyChange(false);
}

Vec3 RectTransform::anchoredPosition3D() const {
    Absorb();
    return {_anchoredPosition, _z};
}

void RectTransform::setAnchoredPosition3D(Vec3 v) {
    Absorb();
    _anchoredPosition = v.xy();
    _z = v.z;
    ApplyChange(false);
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta.Scale(_pivot); }

// Keeps offsetMax fixed. With sizeDelta 0 and pivot 0.5, moving x from 0 to 10 gives sizeDelta -10
// and position 5, so offsetMax stays 5 - 5 = 0.
void RectTransform::setOffsetMin(Vec2 v) {
    const Vec2 offset = v - offsetMin();
    Vec2 sd = _sizeDelta - offset;
    Vec2 ap = _anchoredPosition + offset.Scale(Vec2{1, 1} - _pivot);
    _sizeDelta = sd;
    _anchoredPosition = ap;
    ApplyChange(false);
}

Vec2 RectTransform::offsetMax() const { return anchoredPosition() + _sizeDelta.Scale(Vec2{1, 1} - _pivot); }

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 offset = v - offsetMax();
    _sizeDelta = _sizeDelta + offset;
    _anchoredPosition = _anchoredPosition + offset.Scale(_pivot);
    ApplyChange(false);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    EnsureFresh();
    const int a = static_cast<int>(axis);
    RectTransform* p = parentRect();
    Vec2 psize = p ? p->_size : Vec2{0, 0};
    Vec2 sd = _sizeDelta;
    // With stretched anchors in a 400 wide parent, a size of 100 needs a sizeDelta of -300.
    At(sd, a) = size - At(psize, a) * (a == 0 ? _anchorMax.x - _anchorMin.x : _anchorMax.y - _anchorMin.y);
    setSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    EnsureFresh();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vec2 amin = _anchorMin, amax = _anchorMax, sd = _sizeDelta, ap = _anchoredPosition;
    At(amin, axis) = anchor;
    At(amax, axis) = anchor;
    At(sd, axis) = size;
    const float pivot = axis == 0 ? _pivot.x : _pivot.y;
    // The position is measured at the pivot, so its share of the size is added to the inset. Top,
    // inset 15, size 60 and pivot 0.5 give -15 - 30 = -45.
    At(ap, axis) = end ? -inset - size * (1 - pivot) : inset + size * pivot;
    _anchorMin = amin;
    _anchorMax = amax;
    _sizeDelta = sd;
    _anchoredPosition = ap;
    ApplyChange(false);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    Absorb();
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    // Margins of 10 left and 30 right give a width delta of -40 and, at pivot 0.5, a position of 5
    // - 15 = -10.
    _sizeDelta = {-(left + right), -(bottom + top)};
    // With stretched anchors the pivot's offset is the pivot-weighted mix of the two insets.
    _anchoredPosition = {left * (1 - _pivot.x) - right * _pivot.x, bottom * (1 - _pivot.y) - top * _pivot.y};
    ApplyChange(false);
}

Rect RectTransform::rect() const {
    EnsureFresh();
    return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y};
}

std::array<Vec2, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x + r.width, r.y}};
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    const Affine2D m = LocalToCanvas();
    for (auto& p : c) p = m.Apply(p);
    return c;
}

Rect RectTransform::WorldRect() const {
    const auto c = GetWorldCorners();
    // After a rotation or a negative scale any corner can be the extreme one, so all four are
    // compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Canvas* RectTransform::rootCanvas() const { return Canvas::RootOf(gameObject()); }

Affine2D RectTransform::LocalToCanvas() const {
    EnsureFresh();
    const Canvas* root = rootCanvas();
    const GameObject* stop = root ? &root->gameObject() : nullptr;
    Affine2D m;
    // Parents multiply from the left, so the innermost matrix applies first. The root canvas's own
    // matrix is left out, which keeps the result in canvas units.
    for (const GameObject* g = &gameObject(); g && g != stop; g = g->parent()) m = g->transform().LocalMatrix() * m;
    return m;
}

bool RectTransform::ScreenPointToLocal(Vec2 windowPixel, Vec2& local) const {
    const Canvas* canvas = rootCanvas();
    // Without a canvas, local is left untouched.
    if (!canvas) return false;
    local = LocalToCanvas().Inverse().Apply(canvas->WindowToCanvas(windowPixel));
    return true;
}

Vec2 RectTransform::LocalToScreenPoint(Vec2 local) const {
    const Vec2 c = LocalToCanvas().Apply(local);
    const Canvas* canvas = rootCanvas();
    return canvas ? canvas->CanvasToWindow(c) : c;
}

Vec3 RectTransform::localEulerAngles() const { return transform().localEulerAngles(); }
void RectTransform::setLocalEulerAngles(Vec3 e) { transform().setLocalEulerAngles(e); }
Vec3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::setLocalScale(Vec3 s) { transform().setLocalScale(s); }

void RectTransform::Awake() { EnsureFresh(); }

void RectTransform::OnEnable() {
    EnsureFresh();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(*this); }

void RectTransform::WriteState(nlohmann::json& out) const {
    const Rect r = WorldRect();
    out["rect"] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
    float alpha = CanvasGroup::EffectiveAlpha(gameObject());
    // The group alpha is multiplied by the graphic's colour and tint alphas; an object without a
    // Graphic reports the group alpha alone.
    if (const Graphic* g = GetComponent<Graphic>()) alpha *= g->color().a * g->tintColor().a;
    out["alpha"] = alpha;
    out["interactable"] = CanvasGroup::AllowsInteraction(gameObject());
}

}  // namespace Engine::UI
