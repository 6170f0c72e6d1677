#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {

struct Pass {
    Renderer& renderer;
    Affine2D canvasToPixels;
    float scale;
    PixelRect frame;
    UIRenderer::Stats stats;
    // Graphics are numbered in drawing order. A look-ahead pass (drawing false) finds the last
    // one that covers the whole frame opaquely outside any mask; the drawing pass skips those
    // before it, which cannot show.
    bool drawing = true;
    size_t next = 0;         // number of the next graphic met
    size_t firstShown = 0;   // graphics numbered below are covered
    int masks = 0;           // masks open around the look-ahead's current node
};

// Whether the pixel bounding box of `local` under `m` misses `clip`.
bool OutOfView(const Rect& local, const Affine2D& m, const PixelRect& clip) {
    const Vec2 c[4] = {m.Apply({local.x, local.y}), m.Apply({local.x, local.y + local.height}),
                       m.Apply({local.x + local.width, local.y + local.height}), m.Apply({local.x + local.width, local.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return x1 <= clip.x || y1 <= clip.y || x0 >= clip.x + clip.w || y0 >= clip.y + clip.h;
}

void DrawNode(GameObject& go, const Affine2D& parentToCanvas, bool isRoot, float alpha, Pass& pass) {
    if (!go.activeInHierarchy()) return;
    RectTransform* rt = nullptr;
    bool masked = false, anyGraphic = false;
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component& c = go.component(i);
        if (auto* r = dynamic_cast<RectTransform*>(&c)) rt = r;
        else if (auto* g = dynamic_cast<CanvasGroup*>(&c); g && g->enabled())
            alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        else if (auto* m = dynamic_cast<RectMask*>(&c); m && m->enabled())
            masked = true;
        else if (dynamic_cast<Graphic*>(&c))
            anyGraphic = true;
    }
    if (alpha <= 0) return;
    if (rt) rt->EnsureFresh();
    const Affine2D m = isRoot ? Affine2D{} : parentToCanvas * go.transform().LocalMatrix();
    const Affine2D toPixels = pass.canvasToPixels * m;
    if (anyGraphic && rt) {
        const auto clip = pass.renderer.currentClip();
        const PixelRect view = clip ? *clip : pass.frame;
        const bool hidden = OutOfView(rt->rect(), toPixels, view);
        for (size_t i = 0; i < go.componentCount(); ++i) {
            auto* g = dynamic_cast<Graphic*>(&go.component(i));
            if (!g || !g->isActiveAndEnabled()) continue;
            const size_t number = pass.next++;
            const UIDrawContext context{pass.renderer, toPixels, alpha, pass.scale};
            if (!pass.drawing) {
                if (!hidden && pass.masks == 0 && g->Covers(context, pass.frame)) pass.firstShown = number;
                continue;
            }
            if (hidden || number < pass.firstShown) {
                ++pass.stats.culled;
                continue;
            }
            g->Draw(context);
            ++pass.stats.drawn;
        }
    }
    if (go.childCount() == 0) return;
    if (masked && rt && !pass.drawing) {
        ++pass.masks;
        for (size_t i = 0; i < go.childCount(); ++i) DrawNode(go.child(i), m, false, alpha, pass);
        --pass.masks;
        return;
    }
    if (masked && rt) {
        pass.renderer.PushClip(rt->rect(), toPixels);
        const auto clip = pass.renderer.currentClip();
        if (!clip || !clip->empty())
            for (size_t i = 0; i < go.childCount(); ++i) DrawNode(go.child(i), m, false, alpha, pass);
        pass.renderer.PopClip();
        return;
    }
    for (size_t i = 0; i < go.childCount(); ++i) DrawNode(go.child(i), m, false, alpha, pass);
}

}  // namespace

void UIRenderer::RenderCanvas(Canvas& canvas, Renderer& renderer) {
    const PixelSize size = renderer.outputSize();
    Pass pass{renderer, canvas.CanvasToPixels(), canvas.scale(), {0, 0, size.w, size.h}, {}};
    pass.drawing = false;
    DrawNode(canvas.gameObject(), Affine2D{}, true, 1, pass);
    pass.drawing = true;
    pass.next = 0;
    DrawNode(canvas.gameObject(), Affine2D{}, true, 1, pass);
    s_stats.drawn += pass.stats.drawn;
    s_stats.culled += pass.stats.culled;
}

void UIRenderer::RenderAll() {
    s_stats = {};
    Renderer* renderer = Renderer::Current();
    if (!renderer) return;
    Canvas::UpdateAll();
    for (Canvas* c : Canvas::RootCanvases()) RenderCanvas(*c, *renderer);
}

}  // namespace Engine::UI
