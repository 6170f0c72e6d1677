#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/jobs.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {

// The pass walks the tree once, recording what to draw (with the clips around it) and asking
// each graphic to be drawn for its CPU work; that work runs side by side on worker threads,
// then the record is played back in order.
struct Step {
    enum Kind { DRAW, PUSH_CLIP, POP_CLIP } kind;
    Graphic* graphic;     // DRAW
    Affine2D toPixels;    // DRAW, PUSH_CLIP
    float alpha;          // DRAW
    Rect clip;            // PUSH_CLIP, in the element's own space
};

struct Pass {
    Renderer& renderer;
    Affine2D canvasToPixels;
    float scale;
    PixelRect frame;
    UIRenderer::Stats stats;
    std::vector<Step>& steps;
    std::vector<std::function<void()>>& jobs;
    // Graphics are numbered in tree order. A look-ahead walk finds the last one that covers
    // the whole frame opaquely outside any mask; the recording walk then skips those numbered
    // before it, which cannot show (neither their work nor their draws).
    bool lookAhead = false;
    size_t next = 0;         // number of the next graphic met
    size_t firstShown = 0;   // graphics numbered below are covered
    int masks = 0;           // masks around the current node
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

void WalkNode(GameObject& go, const Affine2D& parentToCanvas, bool isRoot, float alpha, Pass& pass) {
    if (!go.activeInHierarchy()) return;
    RectTransform* rt = nullptr;
    bool masked = false, anyGraphic = false;
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component& c = go.component(i);
        switch (c.role()) {
        case Component::Role::RectTransform: rt = static_cast<RectTransform*>(&c); break;
        case Component::Role::CanvasGroup:
            if (auto* g = static_cast<CanvasGroup*>(&c); g->enabled()) alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
            break;
        case Component::Role::RectMask: masked = masked || c.enabled(); break;
        case Component::Role::Graphic: anyGraphic = true; break;
        case Component::Role::Other: break;
        }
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
            Component& c = go.component(i);
            if (c.role() != Component::Role::Graphic || !c.isActiveAndEnabled()) continue;
            auto* g = static_cast<Graphic*>(&c);
            const size_t number = pass.next++;
            const UIDrawContext context{pass.renderer, toPixels, alpha, pass.scale};
            if (pass.lookAhead) {
                if (!hidden && pass.masks == 0 && g->Covers(context, pass.frame)) pass.firstShown = number;
                continue;
            }
            if (hidden || number < pass.firstShown) {
                ++pass.stats.culled;
                continue;
            }
            if (auto job = g->PrepareDraw(context)) pass.jobs.push_back(std::move(job));
            pass.steps.push_back({Step::DRAW, g, toPixels, alpha, {}});
            ++pass.stats.drawn;
        }
    }
    if (go.childCount() == 0) return;
    if (masked && rt) {
        // The clip is set while walking too: it decides what is culled below.
        pass.renderer.PushClip(rt->rect(), toPixels);
        const auto clip = pass.renderer.currentClip();
        if (!clip || !clip->empty()) {
            if (!pass.lookAhead) pass.steps.push_back({Step::PUSH_CLIP, nullptr, toPixels, 0, rt->rect()});
            ++pass.masks;
            for (size_t i = 0; i < go.childCount(); ++i) WalkNode(go.child(i), m, false, alpha, pass);
            --pass.masks;
            if (!pass.lookAhead) pass.steps.push_back({Step::POP_CLIP, nullptr, {}, 0, {}});
        }
        pass.renderer.PopClip();
        return;
    }
    for (size_t i = 0; i < go.childCount(); ++i) WalkNode(go.child(i), m, false, alpha, pass);
}

// Lists the canvas's drawing steps (and the jobs that prepare them).
void Walk(Canvas& canvas, Renderer& renderer, std::vector<Step>& steps, std::vector<std::function<void()>>& jobs,
          UIRenderer::Stats& stats) {
    const PixelSize size = renderer.outputSize();
    Pass pass{renderer, canvas.CanvasToPixels(), canvas.scale(), {0, 0, size.w, size.h}, {}, steps, jobs};
    pass.lookAhead = true;
    WalkNode(canvas.gameObject(), Affine2D{}, true, 1, pass);
    pass.lookAhead = false;
    pass.next = 0;
    WalkNode(canvas.gameObject(), Affine2D{}, true, 1, pass);
    stats.drawn += pass.stats.drawn;
    stats.culled += pass.stats.culled;
}

void Play(Renderer& renderer, float scale, std::span<const Step> steps) {
    for (const Step& s : steps) {
        switch (s.kind) {
        case Step::DRAW:
            s.graphic->Draw(UIDrawContext{renderer, s.toPixels, s.alpha, scale});
            break;
        case Step::PUSH_CLIP:
            renderer.PushClip(s.clip, s.toPixels);
            break;
        case Step::POP_CLIP:
            renderer.PopClip();
            break;
        }
    }
}

void RunJobs(std::vector<std::function<void()>>& jobs) {
    try {
        ParallelFor(jobs.size(), [&](size_t i) { jobs[i](); });
    } catch (...) {
        jobs.clear();
        throw;
    }
    jobs.clear();
}

}  // namespace

void UIRenderer::RenderCanvas(Canvas& canvas, Renderer& renderer) {
    std::vector<Step> steps;
    std::vector<std::function<void()>> jobs;
    Walk(canvas, renderer, steps, jobs, s_stats);
    RunJobs(jobs);
    Play(renderer, canvas.scale(), steps);
}

void UIRenderer::RenderAll() {
    s_stats = {};
    Renderer* renderer = Renderer::Current();
    if (!renderer) return;
    Canvas::UpdateAll();
    // Every canvas is walked before any draws, so the work of all of them runs at once. The
    // lists are kept from frame to frame (main thread only).
    struct Walked {
        Canvas* canvas;
        size_t end;   // its steps end here
    };
    static std::vector<Step> s_steps;
    static std::vector<std::function<void()>> s_jobs;
    static std::vector<Walked> s_walked;
    s_steps.clear();
    s_walked.clear();
    for (Canvas* c : Canvas::RootCanvases()) {
        Walk(*c, *renderer, s_steps, s_jobs, s_stats);
        s_walked.push_back({c, s_steps.size()});
    }
    RunJobs(s_jobs);
    size_t begin = 0;
    for (const Walked& w : s_walked) {
        Play(*renderer, w.canvas->scale(), std::span<const Step>(s_steps).subspan(begin, w.end - begin));
        begin = w.end;
    }
    s_steps.clear();
}

}  // namespace Engine::UI
