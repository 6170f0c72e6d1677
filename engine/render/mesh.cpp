#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/texture.h"

namespace Engine {
namespace {

// Maps a point of the unit square (0..1 over `local`, y up) to a vertex with matching UV.
Vertex UnitVertex(Vec2 n, const Rect& local, const UvRect& uv, Color color) {
    return {{local.x + n.x * local.width, local.y + n.y * local.height},
            {uv.u0 + n.x * (uv.u1 - uv.u0), uv.v1 + n.y * (uv.v0 - uv.v1)},
            color};
}

void AppendFan(Mesh& mesh, const std::vector<Vec2>& unitPolygon, const Rect& local, const UvRect& uv, Color color) {
    if (unitPolygon.size() < 3) return;
    const int base = static_cast<int>(mesh.vertices.size());
    for (Vec2 p : unitPolygon) mesh.vertices.push_back(UnitVertex(p, local, uv, color));
    for (int i = 1; i + 1 < static_cast<int>(unitPolygon.size()); ++i) {
        mesh.indices.push_back(base);
        mesh.indices.push_back(base + i);
        mesh.indices.push_back(base + i + 1);
    }
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Keeps the part of a convex polygon on the side of the line through `c` along `dir` where
// Cross(dir, p - c) * side >= 0 (Sutherland-Hodgman, one edge).
std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& poly, Vec2 c, Vec2 dir, float side) {
    std::vector<Vec2> out;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % n];
        const float da = Cross(dir, a - c) * side, db = Cross(dir, b - c) * side;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            const float t = da / (da - db);
            out.push_back(Vec2::Lerp(a, b, t));
        }
    }
    return out;
}

// Centre (in the unit square) and counter-clockwise start angle and sweep (degrees) of a
// radial fill method and origin.
void RadialFrame(FillMethod method, int origin, Vec2& centre, float& start, float& sweep) {
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
    case FillMethod::Radial90: {
        static constexpr std::array<Vec2, 4> corners{Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
        static constexpr std::array<float, 4> starts{0, -90, 180, 90};
        centre = corners[origin];
        start = starts[origin];
        sweep = 90;
        break;
    }
    case FillMethod::Radial180: {
        static constexpr std::array<Vec2, 4> mids{Vec2{0.5f, 0}, Vec2{0, 0.5f}, Vec2{0.5f, 1}, Vec2{1, 0.5f}};
        static constexpr std::array<float, 4> starts{0, -90, 180, 90};
        centre = mids[origin];
        start = starts[origin];
        sweep = 180;
        break;
    }
    default: {
        static constexpr std::array<float, 4> starts{-90, 0, 90, 180};
        centre = {0.5f, 0.5f};
        start = starts[origin];
        sweep = 360;
        break;
    }
    }
}

}  // namespace

UvRect SpriteUv(const Sprite& sprite) {
    if (!sprite.texture) return {};
    const float tw = static_cast<float>(std::max(1, sprite.texture->width()));
    const float th = static_cast<float>(std::max(1, sprite.texture->height()));
    const PixelRect& r = sprite.rect;
    return {r.x / tw, r.y / th, (r.x + r.w) / tw, (r.y + r.h) / th};
}

void AppendQuad(Mesh& mesh, const Rect& local, const UvRect& uv, Color color) {
    const int base = static_cast<int>(mesh.vertices.size());
    const Vec2 lo = local.min(), hi = local.max();
    mesh.vertices.push_back({{lo.x, lo.y}, {uv.u0, uv.v1}, color});
    mesh.vertices.push_back({{hi.x, lo.y}, {uv.u1, uv.v1}, color});
    mesh.vertices.push_back({{hi.x, hi.y}, {uv.u1, uv.v0}, color});
    mesh.vertices.push_back({{lo.x, hi.y}, {uv.u0, uv.v0}, color});
    for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + i);
}

void AppendSimple(Mesh& mesh, const Sprite& sprite, const Rect& local, Color color) {
    AppendQuad(mesh, local, SpriteUv(sprite), color);
}

void AppendSliced(Mesh& mesh, const Sprite& sprite, const Rect& local, Color color, float borderScale,
                  bool fillCenter) {
    const SpriteBorder& b = sprite.border;
    if (!b.any() || !sprite.texture) {
        AppendSimple(mesh, sprite, local, color);
        return;
    }
    const UvRect uv = SpriteUv(sprite);
    const float tw = static_cast<float>(std::max(1, sprite.texture->width()));
    const float th = static_cast<float>(std::max(1, sprite.texture->height()));
    borderScale = std::max(0.0f, borderScale);

    float l = b.left * borderScale, r = b.right * borderScale;
    float bo = b.bottom * borderScale, t = b.top * borderScale;
    const float w = std::fabs(local.width), h = std::fabs(local.height);
    if (l + r > w && l + r > 0) {
        const float k = w / (l + r);
        l *= k, r *= k;
    }
    if (bo + t > h && bo + t > 0) {
        const float k = h / (bo + t);
        bo *= k, t *= k;
    }
    const float xs[4] = {local.x, local.x + l, local.x + local.width - r, local.x + local.width};
    const float ys[4] = {local.y, local.y + bo, local.y + local.height - t, local.y + local.height};
    const float us[4] = {uv.u0, uv.u0 + b.left / tw, uv.u1 - b.right / tw, uv.u1};
    // v runs top-down in the texture: the local bottom row maps to the region's bottom (v1).
    const float vs[4] = {uv.v1, uv.v1 - b.bottom / th, uv.v0 + b.top / th, uv.v0};

    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            if (!fillCenter && ix == 1 && iy == 1) continue;
            const float cw = xs[ix + 1] - xs[ix], ch = ys[iy + 1] - ys[iy];
            if (cw == 0 || ch == 0) continue;
            AppendQuad(mesh, {xs[ix], ys[iy], cw, ch}, {us[ix], vs[iy + 1], us[ix + 1], vs[iy]}, color);
        }
    }
}

void AppendFilled(Mesh& mesh, const Sprite& sprite, const Rect& local, const FillSettings& fill, Color color) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const UvRect uv = SpriteUv(sprite);
    if (amount >= 1) {
        AppendQuad(mesh, local, uv, color);
        return;
    }
    switch (fill.method) {
    case FillMethod::Horizontal: {
        const bool fromRight = fill.origin == 1;
        const float x0 = fromRight ? 1 - amount : 0, x1 = fromRight ? 1 : amount;
        AppendFan(mesh, {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}}, local, uv, color);
        return;
    }
    case FillMethod::Vertical: {
        const bool fromTop = fill.origin == 1;
        const float y0 = fromTop ? 1 - amount : 0, y1 = fromTop ? 1 : amount;
        AppendFan(mesh, {{0, y0}, {1, y0}, {1, y1}, {0, y1}}, local, uv, color);
        return;
    }
    default: break;
    }

    // Radial: the unit square cut by the wedge of the sweep, in pieces of at most 90 degrees so
    // each piece is convex. Angles are measured in the unit square, so a quarter of a Radial360
    // always reaches a corner whatever the rect's aspect.
    Vec2 centre;
    float start, sweep;
    RadialFrame(fill.method, fill.origin, centre, start, sweep);
    const float span = sweep * amount;
    // Counter-clockwise from `start`; on screen, clockwise starts at the far end of the range
    // for the corner and edge fans, and runs backwards from `start` for the full circle.
    float from = start, to = start + span;
    if (fill.clockwise) {
        if (fill.method == FillMethod::Radial360) from = start - span, to = start;
        else from = start + sweep - span, to = start + sweep;
    }
    const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int pieces = std::max(1, static_cast<int>(std::ceil(span / 90.0f - 1e-4f)));
    for (int i = 0; i < pieces; ++i) {
        const float a0 = (from + (to - from) * i / pieces) * DEG2RAD;
        const float a1 = (from + (to - from) * (i + 1) / pieces) * DEG2RAD;
        std::vector<Vec2> poly = ClipHalfPlane(square, centre, {std::cos(a0), std::sin(a0)}, 1);
        poly = ClipHalfPlane(poly, centre, {std::cos(a1), std::sin(a1)}, -1);
        AppendFan(mesh, poly, local, uv, color);
    }
}

}  // namespace Engine
