/*
 * Keeps the enabled skeleton renderers in one sorted, file-wide list and draws them from a single
 * render hook. Enabling a component inserts it and disabling or destroying it removes it; the hook
 * is connected for the first entry and dropped with the last. Time advances in Update, separately
 * from drawing, which only reads the list, camera and flags.
 */
#include "engine/skeleton/skeleton_renderer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace Engine {
namespace {

std::vector<SkeletonRenderer*> s_renderers;   // enabled, in drawing order
Connection s_renderHook;   // drawing hook, held while any renderer is enabled
uint64_t s_enableCounter = 0;

}  // namespace

// The registration flag and enabling number keep their defaults, so a copy joins the list only
// through its own OnEnable.
SkeletonRenderer::SkeletonRenderer(const SkeletonRenderer& other)
    : Component(other), _rig(other._rig), _camera(other._camera), _color(other._color),
      _sortingOrder(other._sortingOrder), _autoUpdate(other._autoUpdate), _autoDraw(other._autoDraw) {}

void SkeletonRenderer::Update() {
    if (_autoUpdate) _rig.Advance(Time::deltaTime());
}

Affine2D SkeletonRenderer::SkeletonToWorld() const { return transform().WorldMatrix(); }

Rect SkeletonRenderer::WorldBounds() const {
    const Skeleton* skeleton = _rig.skeleton();
    if (!skeleton) return {};
    const Rect b = skeleton->Bounds();
    if (b.width <= 0 && b.height <= 0) return {};
    const Affine2D m = SkeletonToWorld();
    // All four corners are mapped because rotation can make any of them extreme: a 2 x 1 box at
    // the origin turned 90 degrees counter-clockwise gives {-1, 0, 1, 2}.
    const Vec2 c[4] = {m.Apply(b.min()), m.Apply(b.max()), m.Apply({b.x, b.y + b.height}), m.Apply({b.x + b.width, b.y})};
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (const Vec2& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void SkeletonRenderer::Draw(Renderer& renderer, const Camera& camera) { Draw(renderer, camera.WorldToPixelMatrix()); }

void SkeletonRenderer::Draw(Renderer& renderer, const Affine2D& worldToPixel) {
    // The right-hand matrix applies first: skeleton to world, then world to pixels.
    _rig.Draw(renderer, worldToPixel * SkeletonToWorld(), _color);
}

void SkeletonRenderer::WriteState(nlohmann::json& out) const {
    _rig.WriteState(out);
    out["colour"] = {_color.R8(), _color.G8(), _color.B8(), _color.A8()};
}

void SkeletonRenderer::setSortingOrder(int order) {
    _sortingOrder = order;
    // The list is sorted only on insertion, so a new order needs a re-insert; the enabling number
    // is kept for ties.
    if (_registered) {
        Unregister();
        Register();
    }
}

void SkeletonRenderer::Register() {
    if (_registered) return;
    if (s_renderers.empty()) s_renderHook = Application::eventRender.Connect(Delegate<>::FromFunction<&SkeletonRenderer::OnRender>());
    // With orders 0, 0, 5 listed, a newly enabled 0 goes in at index 2.
    auto at = std::upper_bound(s_renderers.begin(), s_renderers.end(), this, [](const SkeletonRenderer* a, const SkeletonRenderer* b) {
        return a->_sortingOrder != b->_sortingOrder ? a->_sortingOrder < b->_sortingOrder : a->_enableOrder < b->_enableOrder;
    });
    s_renderers.insert(at, this);
    _registered = true;
}

void SkeletonRenderer::Unregister() {
    if (!_registered) return;
    std::erase(s_renderers, this);
    _registered = false;
    if (s_renderers.empty()) s_renderHook.Reset();
}

void SkeletonRenderer::OnEnable() {
    // Enabling again takes a higher number, which moves the renderer behind its equals.
    _enableOrder = ++s_enableCounter;
    Register();
}

void SkeletonRenderer::OnDisable() { Unregister(); }

void SkeletonRenderer::DrawAll(Renderer& renderer) {
    // Walk a copy: drawing never enables or disables, but stay safe against it.
    const std::vector<SkeletonRenderer*> list = s_renderers;
    for (SkeletonRenderer* r : list)
        if (r->_camera && r->_autoDraw) r->Draw(renderer, *r->_camera);
}

void SkeletonRenderer::OnRender() {
    if (Renderer* r = Renderer::Current()) DrawAll(*r);
}

}  // namespace Engine
