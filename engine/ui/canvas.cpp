/*
 * Keeps the scale between canvas units and frame pixels for each canvas and lists the enabled root
 * canvases in drawing order. Setters, Awake, OnEnable and UpdateAll lead to UpdateScale, which
 * caches frame, window, scale and size; the coordinate conversions read only those cached values.
 * OnEnable and OnDisable maintain the shared list that RootCanvases and UpdateAll walk.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {
std::vector<Canvas*> s_enabled;
uint64_t s_enableCounter = 0;
}  // namespace

void Canvas::setScaleMode(CanvasScaleMode m) {
    _scaleMode = m;
    UpdateScale();
}
void Canvas::setReferenceResolution(Vec2 r) {
    // A zero or negative component leaves the old resolution in place, because ComputeScale
    // divides by both.
    if (r.x > 0 && r.y > 0) _referenceResolution = r;
    UpdateScale();
}
void Canvas::setScreenMatchMode(ScreenMatchMode m) {
    _matchMode = m;
    UpdateScale();
}
void Canvas::setMatchWidthOrHeight(float m) {
    _match = std::clamp(m, 0.0f, 1.0f);
    UpdateScale();
}
void Canvas::setScaleFactor(float s) {
    if (s > 0) _scaleFactor = s;
    UpdateScale();
}
// Needs no refresh, since RootCanvases sorts anew on each call.
void Canvas::setSortingOrder(int order) { _sortingOrder = order; }

bool Canvas::isRootCanvas() const {
    for (const GameObject* g = gameObject().parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

Vec2 Canvas::FramePixels() {
    if (Renderer* r = Renderer::Current()) {
        const PixelSize s = r->outputSize();
        if (s.w > 0 && s.h > 0) return {static_cast<float>(s.w), static_cast<float>(s.h)};
    }
    return WindowPixels();
}

Vec2 Canvas::WindowPixels() {
    Vec2 w = Input::windowSize();
    if (w.x <= 0 || w.y <= 0) w = {540, 960};
    return w;
}

float Canvas::ComputeScale(Vec2 pixels) const {
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize) return _scaleFactor;
    const float sx = pixels.x / _referenceResolution.x, sy = pixels.y / _referenceResolution.y;
    switch (_matchMode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
        if (_match <= 0) return sx;
        if (_match >= 1) return sy;
        // Blends in log space so that halving and doubling weigh the same: sx = 1, sy = 0.5 and
        // match 0.5 give 2^-0.5, about 0.71, where a linear blend would give 0.75.
        return std::exp2(std::log2(sx) + (std::log2(sy) - std::log2(sx)) * _match);
    }
    return sy;
}

void Canvas::UpdateScale() {
    _frame = FramePixels();
    _window = WindowPixels();
    const float s = ComputeScale(_frame);
    // An unusable result keeps the previous scale, so the division below never sees zero.
    if (s > 0 && std::isfinite(s)) _scale = s;
    _size = {_frame.x / _scale, _frame.y / _scale};
    // A nested canvas still caches its scale and size, but its rect is left to its own layout.
    if (!isRootCanvas()) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // The root's rect is the whole frame, its origin the bottom-left corner.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->setPivot({0, 0});
    rt->setSizeDelta(_size);
    rt->setAnchoredPosition3D({0, 0, 0});
    transform().setLocalEulerAngles({0, 0, 0});
    transform().setLocalScale({1, 1, 1});
}

// Flips y: at scale 0.5 in a 540 x 960 frame, canvas y 0 lands on pixel y 960 and canvas y 1920 on
// 0.
Affine2D Canvas::CanvasToPixels() const { return {_scale, 0, 0, -_scale, 0, _frame.y}; }

Vec2 Canvas::WindowToCanvas(Vec2 windowPixel) const {
    const float fx = _window.x > 0 ? _frame.x / _window.x : 1, fy = _window.y > 0 ? _frame.y / _window.y : 1;
    // With a 540 x 960 window, a 1080 x 1920 frame and scale 1, window point (270, 240) becomes
    // pixel (540, 480), then canvas (540, 1440). CanvasToWindow undoes the same steps.
    const Vec2 px{windowPixel.x * fx, windowPixel.y * fy};
    return {px.x / _scale, (_frame.y - px.y) / _scale};
}

Vec2 Canvas::CanvasToWindow(Vec2 c) const {
    const float fx = _window.x > 0 ? _frame.x / _window.x : 1, fy = _window.y > 0 ? _frame.y / _window.y : 1;
    return {c.x * _scale / fx, (_frame.y - c.y * _scale) / fy};
}

Canvas* Canvas::RootOf(const GameObject& object) {
    // Walks to the top without stopping early, so the last canvas found wins.
    Canvas* root = nullptr;
    for (const GameObject* g = &object; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) root = c;
    return root;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : s_enabled)
        if (c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->_sortingOrder != b->_sortingOrder) return a->_sortingOrder < b->_sortingOrder;
        return a->_enableOrder < b->_enableOrder;
    });
    return out;
}

void Canvas::UpdateAll() {
    for (Canvas* c : s_enabled)
        if (c->FramePixels() != c->_frame || c->WindowPixels() != c->_window) c->UpdateScale();
}

void Canvas::Awake() {
    // The rect must exist before UpdateScale, which otherwise has nothing to size.
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    UpdateScale();
}

void Canvas::OnEnable() {
    // Enabling again gives a higher number, which moves the canvas behind its equals in the draw
    // sequence.
    _enableOrder = ++s_enableCounter;
    s_enabled.push_back(this);
    UpdateScale();
}

// Drops the raw pointer, as the loops over the list dereference its entries unchecked.
void Canvas::OnDisable() { std::erase(s_enabled, this); }

}  // namespace Engine::UI
