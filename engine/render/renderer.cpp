#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/render/asset_cache.h"
#include "engine/render/texture.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

std::vector<Renderer*> s_live;   // creation order; Current() is the newest

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

// Scaled copies unused for this many frames are dropped, and the cache never holds more than
// this many texels (the oldest go first).
constexpr uint64_t SCALED_KEEP_FRAMES = 180;
constexpr size_t SCALED_MAX_TEXELS = size_t{8} << 20;

}  // namespace

// A region of a texture scaled to a fixed pixel size, kept as its own SDL texture.
struct Renderer::ScaledCache {
    struct Key {
        const Texture* texture;
        bool grey;
        int x, y, sw, sh, w, h;
        uint32_t tint;   // 0xRRGGBBAA multiplied into the texels; 0xFFFFFFFF: none
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            size_t h = std::hash<const void*>()(k.texture) ^ (k.grey ? 0x9e3779b97f4a7c15ull : 0);
            for (int v : {k.x, k.y, k.sw, k.sh, k.w, k.h, static_cast<int>(k.tint)}) h = (h ^ static_cast<size_t>(v)) * 0x100000001b3ull;
            return h;
        }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;   // null: seen once, not made yet
        uint64_t lastFrame = 0;
    };
    std::unordered_map<Key, Entry, Hash> entries;
    size_t texels = 0;

    void Drop(std::unordered_map<Key, Entry, Hash>::iterator it) {
        if (it->second.texture) {
            SDL_DestroyTexture(it->second.texture);
            texels -= static_cast<size_t>(it->first.w) * it->first.h;
        }
        entries.erase(it);
    }
    void DropTexture(const Texture* t) {
        for (auto it = entries.begin(); it != entries.end();) {
            auto next = std::next(it);
            if (it->first.texture == t) Drop(it);
            it = next;
        }
    }
    // Drops what went unused too long, then the least recently used while over budget.
    void Trim(uint64_t frame) {
        for (auto it = entries.begin(); it != entries.end();) {
            auto next = std::next(it);
            if (frame - it->second.lastFrame > SCALED_KEEP_FRAMES) Drop(it);
            it = next;
        }
        while (texels > SCALED_MAX_TEXELS) {
            auto oldest = entries.end();
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (it->second.texture && (oldest == entries.end() || it->second.lastFrame < oldest->second.lastFrame))
                    oldest = it;
            if (oldest == entries.end()) break;
            Drop(oldest);
        }
    }
    ~ScaledCache() {
        for (auto& [key, entry] : entries)
            if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
};

Renderer::Renderer(SDL_Renderer* sdl) : _sdl(sdl), _assets(std::make_unique<AssetCache>(*this)) {
    if (_sdl) {
        SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(_sdl, &info) == 0) _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    if (_software) _scaled = std::make_unique<ScaledCache>();
    s_live.push_back(this);
}

Renderer::~Renderer() {
    std::erase(s_live, this);
    _scaled.reset();
    // What only the cache holds goes now, whole; textures that outlive us in other owners'
    // hands give their GPU side back while the SDL renderer still exists, keeping their texels.
    _assets->Clear();
    for (const Texture* t : std::vector<const Texture*>(_textures)) t->ReleaseGpu();
    _textures.clear();
}

Renderer* Renderer::Current() { return s_live.empty() ? nullptr : s_live.back(); }

PixelSize Renderer::outputSize() const {
    PixelSize s;
    if (_sdl) SDL_GetRendererOutputSize(_sdl, &s.w, &s.h);
    return s;
}

void Renderer::RegisterTexture(const Texture* t) { _textures.push_back(t); }

void Renderer::UnregisterTexture(const Texture* t) {
    if (_scaled) _scaled->DropTexture(t);
    auto it = std::find(_textures.rbegin(), _textures.rend(), t);
    if (it != _textures.rend()) _textures.erase(std::next(it).base());
}

const TexturePtr& Renderer::placeholder() {
    if (!_placeholder) {
        std::vector<uint8_t> px(2 * 2 * 4);
        for (size_t i = 0; i < px.size(); i += 4) px[i] = 255, px[i + 1] = 0, px[i + 2] = 255, px[i + 3] = 255;
        _placeholder = Texture::Make(*this, 2, 2, px, "<placeholder>", true);
    }
    return _placeholder;
}

const TexturePtr& Renderer::white() {
    if (!_white) {
        const std::vector<uint8_t> px(4, 255);
        _white = Texture::FromRGBA(*this, 1, 1, px, "<white>");
    }
    return _white;
}

void Renderer::BeginFrame() {
    if (_frameStarted) return;
    _frameStarted = true;
    _drawCalls = _triangles = 0;
    _clearPending = _sdl != nullptr;
}

void Renderer::ClearUnlessCovered(const SDL_FRect* cover) {
    if (!_clearPending) return;
    _clearPending = false;
    if (cover && _clips.empty()) {
        const PixelSize out = outputSize();
        if (cover->x <= 0 && cover->y <= 0 && cover->x + cover->w >= static_cast<float>(out.w) &&
            cover->y + cover->h >= static_cast<float>(out.h))
            return;   // every pixel is about to be painted opaque
    }
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_SetRenderDrawColor(_sdl, _clearColor.R8(), _clearColor.G8(), _clearColor.B8(), _clearColor.A8());
    SDL_RenderClear(_sdl);
    ApplyClip();
}

void Renderer::EndFrame() {
    ClearUnlessCovered();   // a frame nobody drew into is still cleared
    if (!_clips.empty()) {
        Platform::Log::Warning("renderer: " + std::to_string(_clips.size()) +
                               " clip rectangle(s) still pushed at the end of the frame");
        _clips.clear();
        ApplyClip();
    }
    if (_sdl) SDL_RenderFlush(_sdl);
    _frameStarted = false;
    if (_scaled) _scaled->Trim(_frameIndex);
    ++_frameIndex;
}

size_t Renderer::scaledCopies() const {
    if (!_scaled) return 0;
    size_t n = 0;
    for (const auto& [key, entry] : _scaled->entries) n += entry.texture != nullptr;
    return n;
}

bool Renderer::InsideClip(const PixelRect& rect) const {
    PixelRect bounds;
    if (_clips.empty()) {
        const PixelSize out = outputSize();
        bounds = {0, 0, out.w, out.h};
    } else {
        bounds = _clips.back();
    }
    return bounds.Intersect(rect) == rect;
}

// The region scaled to w x h and multiplied by `tint` (0xRRGGBBAA) as SDL's modulation does,
// made by the first draw of that key after one on this or the previous frame: a key seen only
// once, like a tween's passing frame, is not worth keeping. nullptr: draw through SDL's path.
SDL_Texture* Renderer::ScaledCopy(const Texture& texture, bool grey, const PixelRect& region, int w, int h,
                                  uint32_t tint) {
    const ScaledCache::Key key{&texture, grey, region.x, region.y, region.w, region.h, w, h, tint};
    auto [it, fresh] = _scaled->entries.try_emplace(key);
    ScaledCache::Entry& entry = it->second;
    const uint64_t seen = entry.lastFrame;
    entry.lastFrame = _frameIndex;
    if (entry.texture) return entry.texture;
    // A copy is made for a size seen two frames running (one that changes every frame, as in a
    // tween, would only churn copies), or at once for a texture without its SDL side yet: the
    // copy is made from the texels, where SDL's own path would first copy them all to SDL.
    if ((fresh || seen + 1 < _frameIndex) && !texture._sdlPending) return nullptr;
    // SDL stretches the region linearly and then modulates it; doing the same here once gives
    // the same texels.
    const PixelRect r = region.Intersect(PixelRect{0, 0, texture.width(), texture.height()});
    if (r != region) return nullptr;
    // Texels are ARGB8888 (see texture.h), the format of the copies; the stretch treats the
    // four channels alike. The copy is written straight into the new texture's own memory
    // (a streaming texture of the software renderer is a plain surface), so no scratch
    // picture is made, cleared and copied for it.
    auto toGrey = [](uint32_t v) {
        const uint32_t l = (299 * ((v >> 16) & 255) + 587 * ((v >> 8) & 255) + 114 * (v & 255) + 500) / 1000;
        return (v & 0xFF000000u) | l << 16 | l << 8 | l;
    };
    SDL_Texture* made = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    bool ok = made && SDL_LockTexture(made, nullptr, &pixels, &pitch) == 0;
    auto outRow = [&](int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
    };
    if (ok && (r.w != w || r.h != h)) {
        // The stretch reads the texture's rows where they are; only a grey copy needs texels
        // of its own.
        std::vector<uint32_t> argb;
        void* fromPixels = const_cast<uint32_t*>(texture.Row(r.y) + r.x);
        int fromPitch = static_cast<int>((r.h > 1 ? texture.Row(r.y + 1) - texture.Row(r.y) : r.w) * 4);
        if (grey) {
            argb.resize(static_cast<size_t>(r.w) * r.h);
            for (int y = 0; y < r.h; ++y) {
                const uint32_t* in = texture.Row(r.y + y) + r.x;
                std::transform(in, in + r.w, argb.data() + static_cast<size_t>(y) * r.w, toGrey);
            }
            fromPixels = argb.data();
            fromPitch = r.w * 4;
        }
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(fromPixels, r.w, r.h, 32, fromPitch, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
        if (from) SDL_FreeSurface(from);
        if (to) SDL_FreeSurface(to);
    } else if (ok) {
        for (int y = 0; y < h; ++y) {
            const uint32_t* in = texture.Row(r.y + y) + r.x;
            uint32_t* out = outRow(y);
            if (grey) std::transform(in, in + w, out, toGrey);
            else std::memcpy(out, in, static_cast<size_t>(w) * 4);
        }
    }
    if (ok && tint != 0xFFFFFFFF) {
        // SDL's modulation: each channel times the tint's, divided by 255 (integers).
        const uint32_t tr = tint >> 24, tg = (tint >> 16) & 255, tb = (tint >> 8) & 255, ta = tint & 255;
        for (int y = 0; y < h; ++y) {
            uint32_t* row = outRow(y);
            for (int x = 0; x < w; ++x) {
                const uint32_t p = row[x];
                row[x] = (((p >> 24) * ta / 255) << 24) | ((((p >> 16) & 255) * tr / 255) << 16) |
                         ((((p >> 8) & 255) * tg / 255) << 8) | ((p & 255) * tb / 255);
            }
        }
    }
    if (pixels) SDL_UnlockTexture(made);
    if (made && !ok) {
        SDL_DestroyTexture(made);
        made = nullptr;
    }
    if (!made) return nullptr;   // SDL's own path still draws it
    entry.texture = made;
    _scaled->texels += static_cast<size_t>(w) * h;
    return made;
}

void Renderer::Clear(Color c) {
    BeginFrame();
    if (!_sdl) return;
    _clearPending = false;
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_SetRenderDrawColor(_sdl, c.R8(), c.G8(), c.B8(), c.A8());
    SDL_RenderClear(_sdl);
    ApplyClip();
}

void Renderer::DrawMesh(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                        const Affine2D& transform, Color tint, bool grey) {
    if (!_sdl || indices.empty() || vertices.empty() || tint.a <= 0) return;
    BeginFrame();
    if (!_clips.empty() && _clips.back().empty()) return;   // masked out entirely
    SDL_Texture* tex = nullptr;
    if (texture) {
        if (texture->renderer() != this) {
            if (texture->renderer()) {
                static bool s_reported = false;
                if (!s_reported)
                    Platform::Log::Error("renderer: texture '" + texture->name() +
                                         "' belongs to another renderer; not drawn");
                s_reported = true;
            }
            return;
        }
        // A texture whose SDL side is still to be made may not need it: drawn scaled as
        // rectangles, a scaled copy is made from its texels (see ScaledCopy).
        if (!(_software && texture->_sdlPending)) {
            tex = texture->sdl(grey);
            if (!tex) return;   // its renderer is gone, or it could not be made
        }
    }
    const int n = static_cast<int>(vertices.size());
    if (texture && _software && TryDrawAsRects(*texture, tex, vertices, indices, transform, tint, grey)) return;
    if (texture && !tex && !(tex = texture->sdl(grey))) return;
    for (int i : indices) {
        if (i < 0 || i >= n) {
            Platform::Log::Error("renderer: mesh index " + std::to_string(i) + " outside " + std::to_string(n) +
                                 " vertices; draw skipped");
            return;
        }
    }
    _xy.resize(vertices.size() * 2);
    _uv.resize(vertices.size() * 2);
    _rgba.resize(vertices.size() * 4);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        const Vec2 p = transform.Apply(v.position);
        _xy[2 * i] = p.x;
        _xy[2 * i + 1] = p.y;
        _uv[2 * i] = v.uv.x;
        _uv[2 * i + 1] = v.uv.y;
        Color c = v.color * tint;
        if (grey) {
            const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            c = {l, l, l, c.a};
        }
        _rgba[4 * i] = c.R8();
        _rgba[4 * i + 1] = c.G8();
        _rgba[4 * i + 2] = c.B8();
        _rgba[4 * i + 3] = c.A8();
    }
    static_assert(sizeof(SDL_Color) == 4);
    ClearUnlessCovered();
    if (SDL_RenderGeometryRaw(_sdl, tex, _xy.data(), 2 * sizeof(float), reinterpret_cast<const SDL_Color*>(_rgba.data()),
                              4, tex ? _uv.data() : nullptr, 2 * sizeof(float), n, indices.data(),
                              static_cast<int>(indices.size()), sizeof(int)) != 0) {
        Platform::Log::Error(std::string("renderer: SDL_RenderGeometry failed: ") + SDL_GetError());
        return;
    }
    ++_drawCalls;
    _triangles += static_cast<int>(indices.size() / 3);
}

// Draws the mesh as rectangle copies when it is made only of AppendQuad quads that stay
// axis-aligned in pixels with one colour each; answers false (nothing drawn) otherwise.
bool Renderer::TryDrawAsRects(const Texture& texture, SDL_Texture* tex, std::span<const Vertex> vertices,
                              std::span<const int> indices, const Affine2D& transform, Color tint, bool grey) {
    if (indices.size() % 6 != 0) return false;
    constexpr float EPS = 1e-3f;
    auto same = [](float a, float b) { return std::fabs(a - b) < EPS; };
    struct Copy {
        SDL_Rect src;
        SDL_FRect dst;
        SDL_RendererFlip flip;
        Color color;
    };
    std::vector<Copy> copies;
    copies.reserve(indices.size() / 6);
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    for (size_t g = 0; g < indices.size(); g += 6) {
        const int b = indices[g];
        if (b < 0 || static_cast<size_t>(b) + 3 >= vertices.size() || indices[g + 1] != b + 1 ||
            indices[g + 2] != b + 2 || indices[g + 3] != b || indices[g + 4] != b + 2 || indices[g + 5] != b + 3)
            return false;
        const Vertex* v = &vertices[b];
        const Vec2 p0 = transform.Apply(v[0].position), p1 = transform.Apply(v[1].position);
        const Vec2 p2 = transform.Apply(v[2].position), p3 = transform.Apply(v[3].position);
        // Edge 0-1 horizontal on screen and along u in the texture; 1-2 vertical and along v.
        if (!same(p0.y, p1.y) || !same(p1.x, p2.x) || !same(p2.y, p3.y) || !same(p3.x, p0.x)) return false;
        if (!same(v[0].uv.y, v[1].uv.y) || !same(v[1].uv.x, v[2].uv.x) || !same(v[2].uv.y, v[3].uv.y) ||
            !same(v[3].uv.x, v[0].uv.x))
            return false;
        if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
        const float dx = p1.x - p0.x, dy = p3.y - p0.y;
        const float du = v[1].uv.x - v[0].uv.x, dv = v[3].uv.y - v[0].uv.y;
        if (same(dx, 0) || same(dy, 0)) continue;   // nothing to cover
        if (same(du, 0) || same(dv, 0)) return false;
        int flip = SDL_FLIP_NONE;
        if ((dx > 0) != (du > 0)) flip |= SDL_FLIP_HORIZONTAL;
        if ((dy > 0) != (dv > 0)) flip |= SDL_FLIP_VERTICAL;
        const float u0 = std::min(v[0].uv.x, v[1].uv.x) * tw, u1 = std::max(v[0].uv.x, v[1].uv.x) * tw;
        const float v0 = std::min(v[0].uv.y, v[3].uv.y) * th, v1 = std::max(v[0].uv.y, v[3].uv.y) * th;
        const int sx = static_cast<int>(std::lround(u0)), sy = static_cast<int>(std::lround(v0));
        SDL_Rect src{sx, sy, std::max(1, static_cast<int>(std::lround(u1)) - sx),
                     std::max(1, static_cast<int>(std::lround(v1)) - sy)};
        // Whole-pixel edges: SDL's software renderer truncates x and w separately, which leaves
        // cracks between neighbouring slices (9-slice, text) at fractional positions.
        const float x0 = std::round(std::min(p0.x, p1.x)), x1 = std::round(std::max(p0.x, p1.x));
        const float y0 = std::round(std::min(p0.y, p3.y)), y1 = std::round(std::max(p0.y, p3.y));
        if (x1 <= x0 || y1 <= y0) continue;
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        Color c = v[0].color * tint;
        if (grey) {
            const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            c = {l, l, l, c.a};
        }
        copies.push_back({src, dst, static_cast<SDL_RendererFlip>(flip), c});
    }
    for (const Copy& c : copies) {
        SDL_Texture* from = tex;
        SDL_Rect src = c.src;
        const int w = static_cast<int>(c.dst.w), h = static_cast<int>(c.dst.h);
        const PixelRect region{src.x, src.y, src.w, src.h};
        // Blending opaque texels under an opaque tint gives the (tinted) texels themselves, so
        // those copies skip blending. Scaled or tinted copies use a cached copy with the
        // scale and tint applied (SDL scales before it tints, as the cache does); a scaled
        // copy the clip cuts samples differently in SDL, so it keeps SDL's path.
        const bool opaque = c.color.A8() == 255 && texture.IsOpaque(region);
        const uint32_t rgba = (uint32_t{c.color.R8()} << 24) | (uint32_t{c.color.G8()} << 16) |
                              (uint32_t{c.color.B8()} << 8) | c.color.A8();
        const bool scaled = src.w != w || src.h != h;
        const bool tinted = rgba != 0xFFFFFFFF;
        bool baked = false;
        if (c.flip == SDL_FLIP_NONE && (scaled || tinted) &&
            (!scaled || InsideClip(PixelRect{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), w, h}))) {
            if (SDL_Texture* copy = ScaledCopy(texture, grey, region, w, h, rgba)) {
                from = copy;
                src = {0, 0, w, h};
                baked = true;
            } else if (scaled && tinted) {
                // A tint that changes every frame (a fade) never repeats, but the stretched
                // texels without it do; SDL modulates those as it does its own stretch.
                if (SDL_Texture* copy = ScaledCopy(texture, grey, region, w, h, 0xFFFFFFFF)) {
                    from = copy;
                    src = {0, 0, w, h};
                }
            }
        }
        if (!from && !(from = tex = texture.sdl(grey))) return true;   // the renderer is gone: nothing can draw
        ClearUnlessCovered(opaque ? &c.dst : nullptr);
        SDL_SetTextureBlendMode(from, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (baked) {   // the tint is in the texels
            SDL_SetTextureColorMod(from, 255, 255, 255);
            SDL_SetTextureAlphaMod(from, 255);
        } else {
            SDL_SetTextureColorMod(from, c.color.R8(), c.color.G8(), c.color.B8());
            SDL_SetTextureAlphaMod(from, c.color.A8());
        }
        SDL_RenderCopyExF(_sdl, from, &src, &c.dst, 0, nullptr, c.flip);
        ++_drawCalls;
        _triangles += 2;
    }
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    return true;
}

void Renderer::DrawSprite(const Sprite& sprite, const Rect& local, const Affine2D& transform, Color tint, bool grey) {
    if (!sprite) return;
    _scratch.Clear();
    AppendSimple(_scratch, sprite, local);
    DrawMesh(sprite.texture.get(), _scratch, transform, tint, grey);
}

void Renderer::DrawSliced(const Sprite& sprite, const Rect& local, const Affine2D& transform, Color tint,
                          float borderScale, bool fillCenter, bool grey) {
    if (!sprite) return;
    _scratch.Clear();
    AppendSliced(_scratch, sprite, local, Color::White(), borderScale, fillCenter);
    DrawMesh(sprite.texture.get(), _scratch, transform, tint, grey);
}

void Renderer::DrawFilled(const Sprite& sprite, const Rect& local, const Affine2D& transform,
                          const FillSettings& fill, Color tint, bool grey) {
    if (!sprite) return;
    _scratch.Clear();
    AppendFilled(_scratch, sprite, local, fill);
    DrawMesh(sprite.texture.get(), _scratch, transform, tint, grey);
}

void Renderer::DrawTexture(const Texture& texture, const PixelRect& region, const Rect& local,
                           const Affine2D& transform, Color tint, bool grey) {
    const float tw = static_cast<float>(std::max(1, texture.width()));
    const float th = static_cast<float>(std::max(1, texture.height()));
    const UvRect uv{region.x / tw, region.y / th, (region.x + region.w) / tw, (region.y + region.h) / th};
    _scratch.Clear();
    AppendQuad(_scratch, local, uv);
    DrawMesh(&texture, _scratch, transform, tint, grey);
}

void Renderer::FillRect(const Rect& local, const Affine2D& transform, Color color) {
    // The software renderer fills an upright rectangle many times faster than it rasterises
    // the same two triangles; the pixels covered are the same (those whose centres fall inside).
    if (_software && _sdl && transform.b == 0 && transform.c == 0 && color.a > 0) {
        const Vec2 p0 = transform.Apply(local.min()), p1 = transform.Apply(local.max());
        const float x0 = std::min(p0.x, p1.x), x1 = std::max(p0.x, p1.x);
        const float y0 = std::min(p0.y, p1.y), y1 = std::max(p0.y, p1.y);
        if (std::isfinite(x0 + x1 + y0 + y1) && x1 - x0 < 1e6f && y1 - y0 < 1e6f) {
            const int px0 = static_cast<int>(std::ceil(x0 - 0.5f)), px1 = static_cast<int>(std::ceil(x1 - 0.5f));
            const int py0 = static_cast<int>(std::ceil(y0 - 0.5f)), py1 = static_cast<int>(std::ceil(y1 - 0.5f));
            if (px1 > px0 && py1 > py0) FillPixelRect({px0, py0, px1 - px0, py1 - py0}, color);
            return;
        }
    }
    _scratch.Clear();
    AppendQuad(_scratch, local, {});
    DrawMesh(nullptr, _scratch, transform, color);
}

void Renderer::FillPixelRect(const PixelRect& rect, Color color) {
    if (!_sdl || rect.empty() || color.a <= 0) return;
    BeginFrame();
    if (!_clips.empty() && _clips.back().empty()) return;
    // An opaque fill replaces the pixels: the same result as blending, without the blend.
    const bool opaque = color.A8() == 255;
    const SDL_Rect r = ToSdl(rect);
    const SDL_FRect area{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
    ClearUnlessCovered(opaque ? &area : nullptr);   // sets the draw colour: first
    if (opaque) SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_sdl, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_RenderFillRect(_sdl, &r);
    if (opaque) SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
    ++_drawCalls;
    _triangles += 2;
}

void Renderer::PushClip(const PixelRect& rect) {
    PixelRect r = rect;
    if (r.w < 0) r.w = 0;
    if (r.h < 0) r.h = 0;
    if (!_clips.empty()) r = _clips.back().Intersect(r);
    _clips.push_back(r);
    ApplyClip();
}

void Renderer::PushClip(const Rect& local, const Affine2D& transform) {
    const Vec2 corners[4] = {transform.Apply(local.min()), transform.Apply(local.max()),
                             transform.Apply({local.x, local.y + local.height}),
                             transform.Apply({local.x + local.width, local.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    const int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    PushClip(PixelRect{ix0, iy0, static_cast<int>(std::lround(x1)) - ix0, static_cast<int>(std::lround(y1)) - iy0});
}

void Renderer::PopClip() {
    if (_clips.empty()) {
        Platform::Log::Warning("renderer: PopClip without a matching PushClip");
        return;
    }
    _clips.pop_back();
    ApplyClip();
}

std::optional<PixelRect> Renderer::currentClip() const {
    if (_clips.empty()) return std::nullopt;
    return _clips.back();
}

void Renderer::ApplyClip() {
    if (!_sdl) return;
    if (_clips.empty() || _clips.back().empty()) {
        // An empty clip is enforced by skipping draws; SDL would read it as "no clip".
        SDL_RenderSetClipRect(_sdl, nullptr);
        return;
    }
    const SDL_Rect r = ToSdl(_clips.back());
    SDL_RenderSetClipRect(_sdl, &r);
}

std::optional<Image> Renderer::ReadPixels(std::optional<PixelRect> rect) const {
    if (!_sdl) return std::nullopt;
    const PixelSize out = outputSize();
    const PixelRect full{0, 0, out.w, out.h};
    const PixelRect r = rect ? rect->Intersect(full) : full;
    if (r.empty()) {
        Platform::Log::Error("renderer: read-back rectangle is empty or outside the frame");
        return std::nullopt;
    }
    Image image{r.w, r.h, std::vector<uint8_t>(static_cast<size_t>(r.w) * r.h * 3)};
    const SDL_Rect sr = ToSdl(r);
    if (SDL_RenderReadPixels(_sdl, &sr, SDL_PIXELFORMAT_RGB24, image.rgb.data(), r.w * 3) != 0) {
        Platform::Log::Error(std::string("renderer: read-back failed: ") + SDL_GetError());
        return std::nullopt;
    }
    return image;
}

}  // namespace Engine
