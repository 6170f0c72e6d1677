#include "engine/skeleton/skeleton_drawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/jobs.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

// A composed picture larger than this many pixels is cut to the visible target instead.
constexpr int64_t MAX_CACHE_PIXELS = 2048 * 2048;
// A picture is composed in bands of at least this many rows, at most this many bands.
constexpr int COMPOSE_BAND_ROWS = 48;
constexpr int MAX_COMPOSE_BANDS = 8;

bool SameMatrix(const Affine2D& a, const Affine2D& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

Affine2D Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }

}  // namespace

bool SkeletonDrawer::Part::operator==(const Part& o) const {
    return attachment == o.attachment && texture == o.texture && SameMatrix(regionToPixel, o.regionToPixel) &&
           color == o.color;
}

SkeletonDrawer& SkeletonDrawer::operator=(const SkeletonDrawer& other) {
    if (this != &other) *this = SkeletonDrawer(other);
    return *this;
}

bool SkeletonDrawer::IsSoftware(const Renderer& renderer) {
    SDL_RendererInfo info{};
    if (!renderer.sdl() || SDL_GetRendererInfo(renderer.sdl(), &info) != 0) return true;
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SkeletonDrawer::CollectParts(const Skeleton& skeleton, const Affine2D& skeletonToPixel, Color tint) {
    _parts.clear();
    const Color base = skeleton.color() * tint;
    const auto& bones = skeleton.bones();
    for (const Slot& slot : skeleton.slots()) {
        const AttachmentPtr& a = slot.attachmentPtr();
        if (!a || !a->drawable()) continue;
        const Color c = base * slot.color() * a->color;
        if (c.a <= 0) continue;
        _parts.push_back({a, a->sprite.texture.get(),
                          skeletonToPixel * bones[slot.boneIndex()].world() * a->RegionToBone(), c});
    }
}

SkeletonDrawer::Path SkeletonDrawer::ResolvePath(const Renderer& renderer) const {
    if (_path != Path::Auto) return _path;
    return IsSoftware(renderer) ? Path::Cached : Path::Geometry;
}

void SkeletonDrawer::Draw(Renderer& renderer, const Skeleton& skeleton, const Affine2D& skeletonToPixel, Color tint) {
    CollectParts(skeleton, skeletonToPixel, tint);
    const Path path = ResolvePath(renderer);
    _lastPath = path;
    if (_parts.empty()) return;
    if (path == Path::Geometry) DrawGeometry(renderer);
    else DrawCached(renderer, skeletonToPixel);
}

bool SkeletonDrawer::PrepareCompose(Renderer& renderer, const Skeleton& skeleton, const Affine2D& skeletonToPixel,
                                    Color tint) {
    CollectParts(skeleton, skeletonToPixel, tint);
    if (_parts.empty() || ResolvePath(renderer) != Path::Cached) return false;
    PlanCached(renderer, skeletonToPixel);
    return _composePending;
}

void SkeletonDrawer::DrawGeometry(Renderer& renderer) {
    size_t i = 0;
    while (i < _parts.size()) {
        const Texture* texture = _parts[i].texture;
        _mesh.Clear();
        for (; i < _parts.size() && _parts[i].texture == texture; ++i) {
            const Part& p = _parts[i];
            const UvRect uv = SpriteUv(p.attachment->sprite);
            const int base = static_cast<int>(_mesh.vertices.size());
            static constexpr Vec2 UNIT[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (Vec2 u : UNIT)
                _mesh.vertices.push_back({p.regionToPixel.Apply(u),
                                          {uv.u0 + u.x * (uv.u1 - uv.u0), uv.v0 + u.y * (uv.v1 - uv.v0)},
                                          p.color});
            for (int k : {0, 1, 2, 0, 2, 3}) _mesh.indices.push_back(base + k);
        }
        renderer.DrawMesh(texture, _mesh, Affine2D{});
    }
}

void SkeletonDrawer::DrawCached(Renderer& renderer, const Affine2D& skeletonToPixel) {
    if (!PlanCached(renderer, skeletonToPixel)) return;
    ComposePrepared();
    if (_uploadPending) Upload(renderer);
    if (!_cacheTexture || _cacheRect.empty()) return;
    // A clipped picture only exists where it was composed.
    const int ox = static_cast<int>(std::lround(skeletonToPixel.tx));
    const int oy = static_cast<int>(std::lround(skeletonToPixel.ty));
    const int dx = _cacheClipped ? _cacheOriginX : ox;
    const int dy = _cacheClipped ? _cacheOriginY : oy;
    const PixelRect r{dx + _cacheRect.x, dy + _cacheRect.y, _cacheRect.w, _cacheRect.h};
    _drawnRect = r;
    // Local rect (0, 0, w, h) with y up onto the pixel rectangle: an upright, unscaled copy.
    const Affine2D toPixel{1, 0, 0, -1, static_cast<float>(r.x), static_cast<float>(r.y + r.h)};
    renderer.DrawTexture(*_cacheTexture, {0, 0, r.w, r.h}, Rect(0, 0, static_cast<float>(r.w), static_cast<float>(r.h)),
                         toPixel);
}

bool SkeletonDrawer::PlanCached(Renderer& renderer, const Affine2D& skeletonToPixel) {
    // Whole-pixel origin: moving the skeleton by whole pixels keeps the picture.
    const int ox = static_cast<int>(std::lround(skeletonToPixel.tx));
    const int oy = static_cast<int>(std::lround(skeletonToPixel.ty));
    _relative = _parts;
    for (Part& p : _relative) p.regionToPixel = Translate(-static_cast<float>(ox), -static_cast<float>(oy)) * p.regionToPixel;

    // A picture planned or composed but not yet made a texture belongs to _cacheRenderer.
    const bool pictureHere = _composePending || _uploadPending || (_cacheTexture && _cacheTexture->renderer() == &renderer);
    const bool rendererChanged = _cacheRenderer != &renderer || !pictureHere;
    bool same = _cacheValid && !rendererChanged && _relative == _cachedParts;
    if (same && _cacheClipped && (ox != _cacheOriginX || oy != _cacheOriginY)) same = false;
    if (same) return true;

    const double now = Time::unscaledTimeAsDouble();
    const bool due = rendererChanged || !_cacheValid || _maxCacheRate <= 0 ||
                     now - _lastCompose >= 1.0 / _maxCacheRate - 1e-6 || now < _lastCompose;
    // Otherwise the last picture stands in until the budget allows a new one.
    if (!due) return true;
    if (!Plan(renderer, ox, oy)) return false;
    _lastCompose = now;
    return true;
}

bool SkeletonDrawer::Plan(Renderer& renderer, int ox, int oy) {
    // Bounds of every part relative to the origin.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Part& p : _relative) {
        for (Vec2 u : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
            const Vec2 q = p.regionToPixel.Apply(u);
            x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        }
    }
    _composePending = _uploadPending = false;
    if (!std::isfinite(x0 + y0 + x1 + y1)) {
        _cacheValid = false;
        return false;
    }
    // Clamp before converting: a wild transform must not overflow int.
    auto toInt = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
    PixelRect rect{toInt(std::floor(x0)) - 1, toInt(std::floor(y0)) - 1, 0, 0};
    rect.w = toInt(std::ceil(x1)) + 1 - rect.x;
    rect.h = toInt(std::ceil(y1)) + 1 - rect.y;
    bool clipped = false;
    if (static_cast<int64_t>(rect.w) * rect.h > MAX_CACHE_PIXELS) {
        const PixelSize out = renderer.outputSize();
        rect = rect.Intersect({-ox, -oy, out.w, out.h});
        clipped = true;
    }
    _cachedParts = _relative;
    _cacheOriginX = ox, _cacheOriginY = oy;
    _cacheClipped = clipped;
    _cacheRect = rect;
    _cacheRenderer = &renderer;
    _cacheValid = true;
    if (rect.empty()) {
        _cacheTexture.reset();
        return true;
    }
    // The pages are found here: their registry is the main thread's.
    _pages.clear();
    std::shared_ptr<const PremultipliedPage> page;
    const Texture* pageOf = nullptr;
    for (const Part& p : _cachedParts) {
        if (p.texture != pageOf) {
            page = PremultipliedPage::Of(p.attachment->sprite.texture);
            pageOf = p.texture;
        }
        _pages.push_back(page);
    }
    _composePending = true;
    return true;
}

void SkeletonDrawer::ComposePrepared() {
    if (!_composePending) return;
    const int h = _cacheRect.h;
    _canvas.Resize(_cacheRect.w, h);
    _straight.resize(static_cast<size_t>(_cacheRect.w) * h * 4);
    const Affine2D shift = Translate(-static_cast<float>(_cacheRect.x), -static_cast<float>(_cacheRect.y));
    // In bands of rows side by side: each band draws every part clipped to its rows, so the
    // picture is the one drawn whole (each pixel sees the parts in the same order).
    const int bands = std::clamp(h / COMPOSE_BAND_ROWS, 1, MAX_COMPOSE_BANDS);
    // The parts' regions are converted first, side by side: a region spans several bands,
    // which would otherwise wait for the one converting it.
    if (bands > 1) {
        std::vector<size_t> fresh;
        for (size_t i = 0; i < _cachedParts.size(); ++i)
            if (_pages[i] && !_pages[i]->IsPrepared(_cachedParts[i].attachment->sprite.rect)) fresh.push_back(i);
        ParallelFor(fresh.size(), [&](size_t k) {
            const size_t i = fresh[k];
            (void)_pages[i]->Prepare(_cachedParts[i].attachment->sprite.rect);
        });
    }
    ParallelFor(static_cast<size_t>(bands), [&](size_t band) {
        const int begin = static_cast<int>(static_cast<int64_t>(h) * static_cast<int64_t>(band) / bands);
        const int end = static_cast<int>(static_cast<int64_t>(h) * static_cast<int64_t>(band + 1) / bands);
        _canvas.ClearRows(begin, end);
        for (size_t i = 0; i < _cachedParts.size(); ++i) {
            const Part& p = _cachedParts[i];
            if (_pages[i]) _canvas.DrawRegion(*_pages[i], p.attachment->sprite.rect, shift * p.regionToPixel, p.color, begin, end);
        }
        _canvas.ToStraightRGBARows(_straight.data(), begin, end);
    });
    _composePending = false;
    _uploadPending = true;
}

void SkeletonDrawer::Upload(Renderer& renderer) {
    _uploadPending = false;
    _pages.clear();
    _cacheTexture = Texture::FromRGBA(renderer, _cacheRect.w, _cacheRect.h, _straight, "<skeleton cache>");
    ++_compositions;
}

}  // namespace Engine
