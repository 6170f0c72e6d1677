#include "engine/render/text_block.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

// Coverage times colour alpha, both bytes: the fixed-point unit of alpha while compositing.
constexpr uint32_t ONE = 255 * 255;

// One texel while compositing: alpha in [0, ONE] and colour premultiplied by it, so each
// channel is a byte value times alpha (at most 255 * ONE, which fits 32 bits).
struct Accum {
    uint32_t r, g, b, a;
};

// Draws the coverage of a rendered run at (x, y) in `color` over `dst` ("over", integer).
void Composite(std::vector<Accum>& dst, int dw, int dh, SDL_Surface* glyphs, int x, int y, Color color) {
    SDL_Surface* s = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? glyphs
                         : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    const uint32_t cr = color.R8(), cg = color.G8(), cb = color.B8(), ca = color.A8();
    // Only the part of the run inside the texture.
    const int x0 = std::max(0, -x), x1 = std::min(s->w, dw - x);
    const int y0 = std::max(0, -y), y1 = std::min(s->h, dh - y);
    if (ca > 0 && x0 < x1 && y0 < y1) {
        SDL_LockSurface(s);
        for (int sy = y0; sy < y1; ++sy) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + sy * s->pitch);
            Accum* d = &dst[static_cast<size_t>(y + sy) * dw + x];
            for (int sx = x0; sx < x1; ++sx) {
                const uint32_t sa = (row[sx] >> 24) * ca;
                if (sa == 0) continue;
                Accum& t = d[sx];
                if (t.a == 0 || sa == ONE) {
                    t = {cr * sa, cg * sa, cb * sa, sa};
                    continue;
                }
                // dst' = src + dst * (1 - src alpha), rounded to nearest.
                const uint64_t keep = ONE - sa;
                auto over = [&](uint32_t src, uint32_t old) {
                    return src + static_cast<uint32_t>((static_cast<uint64_t>(old) * keep + ONE / 2) / ONE);
                };
                t = {over(cr * sa, t.r), over(cg * sa, t.g), over(cb * sa, t.b), over(sa, t.a)};
            }
        }
        SDL_UnlockSurface(s);
    }
    if (s != glyphs) SDL_FreeSurface(s);
}

}  // namespace

std::optional<TextPixels> RasteriseTextPixels(const TextLayout& layout, const TextStyle& style) {
    if (layout.lines.empty() || layout.bounds.width <= 0 || layout.bounds.height <= 0) return std::nullopt;
    const FontPtr regular = style.font ? style.font : Font::Default(false);
    if (!regular) return std::nullopt;
    // The bold face only when a run is bold: the default one may still be opening.
    bool anyBold = false;
    for (const TextLine& line : layout.lines)
        for (const TextRun& run : line.runs) anyBold |= run.bold;
    const FontPtr bold = style.font || !anyBold ? regular : Font::Default(true);
    if (!bold) return std::nullopt;

    const float scale = layout.scale;
    const int w = static_cast<int>(std::ceil(layout.bounds.width * scale - 0.01f));
    const int h = static_cast<int>(std::ceil(layout.bounds.height * scale - 0.01f));
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return std::nullopt;
    const float ox = layout.bounds.x * scale, oy = layout.bounds.y * scale;
    std::vector<Accum> buffer(static_cast<size_t>(w) * h, Accum{0, 0, 0, 0});

    // All outlines first, then all fills, so no outline covers a neighbouring run's letters.
    const int o = layout.outlinePixels;
    for (int pass = o > 0 ? 0 : 1; pass < 2; ++pass) {
        const bool outlinePass = pass == 0;
        for (const TextLine& line : layout.lines) {
            for (const TextRun& run : line.runs) {
                SDL_Surface* glyphs = (run.bold ? *bold : *regular).RenderLine(run.text, layout.pixelSize, outlinePass ? o : 0);
                if (!glyphs) continue;   // e.g. only zero-width characters
                const int x = static_cast<int>(std::lround(run.x * scale - ox)) - (outlinePass ? o : 0);
                const int y = static_cast<int>(std::lround(line.y * scale - oy)) + (outlinePass ? 0 : o);
                Composite(buffer, w, h, glyphs, x, y, outlinePass ? style.outlineColor : run.color);
                SDL_FreeSurface(glyphs);
            }
        }
    }

    TextPixels out{w, h, std::vector<uint8_t>(buffer.size() * 4)};
    uint8_t* p = out.rgba.data();
    for (const Accum& t : buffer) {
        if (t.a != 0) {
            // Back to straight colour, rounded: channel = premultiplied / alpha.
            p[0] = static_cast<uint8_t>((t.r + t.a / 2) / t.a);
            p[1] = static_cast<uint8_t>((t.g + t.a / 2) / t.a);
            p[2] = static_cast<uint8_t>((t.b + t.a / 2) / t.a);
            p[3] = static_cast<uint8_t>((t.a + 127) / 255);
        }
        p += 4;
    }
    return out;
}

TexturePtr RasteriseText(Renderer& renderer, const TextLayout& layout, const TextStyle& style) {
    const std::optional<TextPixels> pixels = RasteriseTextPixels(layout, style);
    return pixels ? Texture::FromRGBA(renderer, pixels->w, pixels->h, pixels->rgba, "<text>") : nullptr;
}

bool TextBlock::Update(Renderer& renderer, std::string_view text, const TextStyle& style, Vec2 box, float scale) {
    if (_valid && _renderer == &renderer && _text == text && _style == style && _box == box && _scale == scale)
        return false;
    _valid = true;
    _renderer = &renderer;
    _text.assign(text);
    _style = style;
    _box = box;
    _scale = scale;
    _layout = LayoutText(text, style, box, scale);
    _texture = RasteriseText(renderer, _layout, style);
    ++_rebuilds;
    return true;
}

void TextBlock::Draw(Renderer& renderer, const Rect& box, const Affine2D& transform, Color tint) const {
    if (!_texture) return;
    const Rect& b = _layout.bounds;
    // Layout space runs down from the box's top-left; local space runs up from its bottom-left.
    const float boxTop = box.y + box.height;
    const float texW = _texture->width() / _layout.scale, texH = _texture->height() / _layout.scale;
    const Rect local{box.x + b.x, boxTop - b.y - texH, texW, texH};
    renderer.DrawTexture(*_texture, {0, 0, _texture->width(), _texture->height()}, local, transform, tint);
}

}  // namespace Engine
