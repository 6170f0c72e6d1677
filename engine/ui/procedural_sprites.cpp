/*
 * Turns shape parameters into RGBA bytes in plain memory and then into sprites. Rounded shapes,
 * circles and shadows take their alpha from a signed distance measured at each pixel centre, while
 * stars count sample points inside a polygon. A job carries its parameters by value in a closure,
 * so the drawing half touches no renderer and can run on a worker; uploading happens afterwards,
 * one sprite at a time. Single-sprite calls take the same route with a one-element span, except
 * the gradient, which draws and uploads directly. Nothing is kept between calls.
 */
#include "engine/ui/procedural_sprites.h"

#include <algorithm>
#include <cstring>
#include <cmath>

#include "engine/core/jobs.h"

namespace Engine::UI {
namespace {

// Signed distance from `p` to a rounded box centred at 0 with half size `h` and radius `r`
// (negative inside).
float RoundedBoxDistance(Vec2 p, Vec2 h, float r) {
    // The box is folded into one quadrant and shrunk by r, so q is measured from the corner arc's
    // centre. With h = (32, 32) and r = 16, p = (32, 0) gives q = (16, -16) and distance 16 + 0 -
    // 16 = 0, on the edge; the centre gives 0 - 16 - 16 = -32.
    const float qx = std::fabs(p.x) - (h.x - r), qy = std::fabs(p.y) - (h.y - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A pixel centred on the edge gets 0.5; with softness 1 it reaches 1 half a pixel inside and 0
// half a pixel outside. The floor on softness keeps a zero from dividing by zero and gives a
// nearly hard edge instead.
float Smooth(float edge, float softness, float d) {
    // Coverage of a pixel whose centre lies `d` from the edge, over `softness` pixels.
    return std::clamp(0.5f - (d - edge) / std::max(softness, 1e-3f), 0.0f, 1.0f);
}

// `i` is a byte offset, not a pixel index, so callers multiply by 4 first.
void Put(std::vector<uint8_t>& out, size_t i, Color c) {
    out[i] = Color::ToByte(c.r);
    out[i + 1] = Color::ToByte(c.g);
    out[i + 2] = Color::ToByte(c.b);
    out[i + 3] = Color::ToByte(c.a);
}

Sprite Upload(Renderer& renderer, int w, int h, const std::vector<uint8_t>& rgba, std::string name, float border) {
    Sprite s = Sprite::FromTexture(Texture::FromRGBA(renderer, w, h, rgba, name));
    // Moved only here because the texture creation above still reads the name.
    s.name = std::move(name);
    // The cap keeps a stretchable middle between opposite borders: a 64 pixel side allows at most
    // 31, leaving 2 pixels. When nothing positive remains, the sprite keeps its default border.
    const float b = std::min({border, w / 2.0f - 1, h / 2.0f - 1});
    if (b > 0) s.border = {b, b, b, b};
    return s;
}

}  // namespace

void ProceduralSprites::MakeAll(Renderer& renderer, std::span<Job> jobs) {
    // One slot per job, sized up front and never resized while workers run, so each call writes
    // its own element without a lock.
    std::vector<std::vector<uint8_t>> pixels(jobs.size());
    ParallelFor(jobs.size(), [&](size_t i) {
        if (jobs[i].draw) pixels[i] = jobs[i].draw();
    });
    // Reads the slots the workers filled, so it must stay after the parallel loop. A job with a
    // null `out` is drawn but not uploaded.
    for (size_t i = 0; i < jobs.size(); ++i)
        if (jobs[i].out) *jobs[i].out = Upload(renderer, jobs[i].width, jobs[i].height, pixels[i], jobs[i].name, jobs[i].border);
}

namespace {
// One job made at once, on this thread.
Sprite MakeOne(Renderer& renderer, ProceduralSprites::Job job) {
    Sprite sprite;
    // Replaces whatever `out` the job came with, which is why the callers below pass nullptr.
    job.out = &sprite;
    ProceduralSprites::MakeAll(renderer, std::span<ProceduralSprites::Job>(&job, 1));
    return sprite;
}
}  // namespace

ProceduralSprites::Job ProceduralSprites::RoundedRectJob(const Shape& shape, std::string name, Sprite* out) {
    // Capped the same way as in the drawing, so the slice border matches the corner really drawn.
    // Radius 16 with softness 1 gives a border of 17.
    const float r = std::min(shape.radius, std::min(shape.width, shape.height) / 2.0f);
    return {shape.width, shape.height, [shape] { return RoundedRectPixels(shape); }, std::move(name),
            std::ceil(std::max(r, shape.borderWidth) + shape.softness), out};
}

ProceduralSprites::Job ProceduralSprites::CircleJob(int diameter, Color fill, float borderWidth, Color border,
                                                    std::string name, Sprite* out) {
    Shape s;
    s.width = s.height = diameter;
    // With the radius at half the side, the straight edges vanish and the box distance becomes the
    // plain distance to a circle. The slice border stays 0, since a circle has no straight part to
    // stretch.
    s.radius = diameter / 2.0f;
    s.fill = fill;
    s.borderWidth = borderWidth;
    s.border = border;
    return {diameter, diameter, [s] { return RoundedRectPixels(s); }, std::move(name), 0, out};
}

ProceduralSprites::Job ProceduralSprites::SoftShadowJob(int width, int height, float radius, float blur, Color colour,
                                                        std::string name, Sprite* out) {
    return {width, height, [=] { return SoftShadowPixels(width, height, radius, blur, colour); }, std::move(name),
            std::ceil(radius + blur), out};
}

ProceduralSprites::Job ProceduralSprites::StarJob(int size, int points, float innerRatio, Color fill, std::string name,
                                                  Sprite* out) {
    return {size, size, [=] { return StarPixels(size, points, innerRatio, fill); }, std::move(name), 0, out};
}

std::vector<uint8_t> ProceduralSprites::RoundedRectPixels(const Shape& s) {
    const int w = std::max(1, s.width), h = std::max(1, s.height);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    const Vec2 half{w / 2.0f, h / 2.0f};
    const float r = std::clamp(s.radius, 0.0f, std::min(half.x, half.y));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres keeps the shape symmetric: for w = 64, x runs from -31.5
            // to 31.5.
            const Vec2 p{x + 0.5f - half.x, y + 0.5f - half.y};
            const float d = RoundedBoxDistance(p, half, r);
            const float outer = Smooth(0, s.softness, d);
            Color c = s.fill;
            if (s.borderWidth > 0) {
                // Inside the border's inner edge: fill; between: border colour.
                const float inner = Smooth(-s.borderWidth, 1, d);
                // With a border of 3, d = -10 gives pure fill, d = -3 an even mix and d = -1 pure
                // border colour.
                c = Color::Lerp(s.border, s.fill, inner);
            }
            // Only alpha is scaled, after the mix, so the colour stays straight and a translucent
            // border or fill keeps its own alpha.
            c.a *= outer;
            Put(out, (static_cast<size_t>(y) * w + x) * 4, c);
        }
    return out;
}

Sprite ProceduralSprites::RoundedRect(Renderer& renderer, const Shape& shape, std::string name) {
    return MakeOne(renderer, RoundedRectJob(shape, std::move(name), nullptr));
}

Sprite ProceduralSprites::Circle(Renderer& renderer, int diameter, Color fill, float borderWidth, Color border,
                                 std::string name) {
    return MakeOne(renderer, CircleJob(diameter, fill, borderWidth, border, std::move(name), nullptr));
}

std::vector<uint8_t> ProceduralSprites::GradientPixels(int width, int height, Color top, Color bottom, float radius) {
    const int w = std::max(1, width), h = std::max(1, height);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    const Vec2 half{w / 2.0f, h / 2.0f};
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    for (int y = 0; y < h; ++y) {
        // The last row reaches `bottom` exactly; a picture one row high uses `top` and avoids
        // dividing by zero.
        const Color row = Color::Lerp(top, bottom, h > 1 ? static_cast<float>(y) / (h - 1) : 0);
        if (r <= 0) {
            // No rounded corners: every texel of the row alike (a frame-sized picture has many).
            const size_t at = static_cast<size_t>(y) * w * 4;
            Put(out, at, row);
            for (int x = 1; x < w; ++x) std::memcpy(&out[at + static_cast<size_t>(x) * 4], &out[at], 4);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            // A fresh copy per pixel, so one corner's fading does not carry over to the next
            // pixel.
            Color c = row;
            if (r > 0) c.a *= Smooth(0, 1, RoundedBoxDistance({x + 0.5f - half.x, y + 0.5f - half.y}, half, r));
            Put(out, (static_cast<size_t>(y) * w + x) * 4, c);
        }
    }
    return out;
}

Sprite ProceduralSprites::VerticalGradient(Renderer& renderer, int width, int height, Color top, Color bottom,
                                           float radius, std::string name) {
    return Upload(renderer, width, height, GradientPixels(width, height, top, bottom, radius), std::move(name),
                  radius > 0 ? std::ceil(radius + 1) : 0);
}

std::vector<uint8_t> ProceduralSprites::SoftShadowPixels(int width, int height, float radius, float blur, Color colour) {
    width = std::max(1, width);
    height = std::max(1, height);
    // The solid core sits `blur / 2` inside the edge; the falloff spans `blur` around it.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    const Vec2 half{width / 2.0f, height / 2.0f};
    // For a width of 64 and a blur of 12 the core's half width is 26, so alpha is full 12 pixels
    // inside the picture's edge and reaches 0 at the edge itself.
    const Vec2 core{half.x - blur / 2, half.y - blur / 2};
    const float r = std::clamp(radius, 0.0f, std::min(core.x, core.y));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float d = RoundedBoxDistance({x + 0.5f - half.x, y + 0.5f - half.y}, core, r);
            const float t = std::clamp(0.5f - d / std::max(blur, 1.0f), 0.0f, 1.0f);
            Color c = colour;
            // Smoothstep flattens both ends of the ramp, so no line shows where the falloff starts
            // or stops: t = 0.25 becomes about 0.16, while 0.5 stays 0.5.
            c.a *= t * t * (3 - 2 * t);
            Put(rgba, (static_cast<size_t>(y) * width + x) * 4, c);
        }
    return rgba;
}

Sprite ProceduralSprites::SoftShadow(Renderer& renderer, int width, int height, float radius, float blur, Color colour,
                                     std::string name) {
    return MakeOne(renderer, SoftShadowJob(width, height, radius, blur, colour, std::move(name), nullptr));
}

std::vector<uint8_t> ProceduralSprites::StarPixels(int size, int points, float innerRatio, Color fill) {
    size = std::max(1, size);
    points = std::max(3, points);
    std::vector<Vec2> poly;
    // The tips stay one pixel clear of the picture's edge, leaving room for their smoothed
    // outline.
    const float outer = size / 2.0f - 1, inner = outer * innerRatio;
    for (int i = 0; i < points * 2; ++i) {
        const float a = PI / 2 + i * PI / points;   // first point straight up
        const float r = i % 2 == 0 ? outer : inner;
        // Outer and inner corners alternate, 36 degrees apart for five points. The sine is
        // subtracted because row 0 is the top; at size 64 the first tip lands at (32, 1).
        poly.push_back({size / 2.0f + r * std::cos(a), size / 2.0f - r * std::sin(a)});
    }
    auto inside = [&](Vec2 p) {
        bool in = false;
        for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            const Vec2 a = poly[i], b = poly[j];
            // Even-odd test: each edge crossed to the right of p flips the answer, which also
            // handles the star's notches. The first condition skips horizontal edges, so the
            // division never meets a zero height.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
    constexpr int SAMPLES = 4;   // per axis, for smooth edges
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx)
                    hits += inside({x + (sx + 0.5f) / SAMPLES, y + (sy + 0.5f) / SAMPLES});
            Color c = fill;
            // Coverage is the share of 16 samples that hit, so 4 hits give a quarter of the fill's
            // alpha. Every sample walks all the edges, so cost grows with the area times the
            // number of points.
            c.a *= static_cast<float>(hits) / (SAMPLES * SAMPLES);
            Put(out, (static_cast<size_t>(y) * size + x) * 4, c);
        }
    return out;
}

Sprite ProceduralSprites::Star(Renderer& renderer, int size, int points, float innerRatio, Color fill, std::string name) {
    return MakeOne(renderer, StarJob(size, points, innerRatio, fill, std::move(name), nullptr));
}

}  // namespace Engine::UI
