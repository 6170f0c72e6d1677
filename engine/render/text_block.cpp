#include "engine/render/text_block.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

// Draws the coverage of a rendered run at (x, y) in `color` over `dst` (straight alpha).
void Composite(std::vector<float>& dst, int dw, int dh, SDL_Surface* glyphs, int x, int y, Color color) {
    SDL_Surface* s = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? glyphs
                         : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    SDL_LockSurface(s);
    for (int sy = 0; sy < s->h; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= dh) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + sy * s->pitch);
        for (int sx = 0; sx < s->w; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= dw) continue;
            const float sa = ((row[sx] >> 24) & 0xFF) / 255.0f * color.a;
            if (sa <= 0) continue;
            float* d = &dst[(static_cast<size_t>(ty) * dw + tx) * 4];
            const float da = d[3], oa = sa + da * (1 - sa);
            for (int k = 0; k < 3; ++k) {
                const float sc = k == 0 ? color.r : k == 1 ? color.g : color.b;
                d[k] = (sc * sa + d[k] * da * (1 - sa)) / oa;
            }
            d[3] = oa;
        }
    }
    SDL_UnlockSurface(s);
    if (s != glyphs) SDL_FreeSurface(s);
}

}  // namespace

TexturePtr RasteriseText(Renderer& renderer, const TextLayout& layout, const TextStyle& style) {
    if (layout.lines.empty() || layout.bounds.width <= 0 || layout.bounds.height <= 0) return nullptr;
    const FontPtr regular = style.font ? style.font : Font::Default(false);
    const FontPtr bold = style.font ? style.font : Font::Default(true);
    if (!regular || !bold) return nullptr;

    const float scale = layout.scale;
    const int w = static_cast<int>(std::ceil(layout.bounds.width * scale - 0.01f));
    const int h = static_cast<int>(std::ceil(layout.bounds.height * scale - 0.01f));
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
    const float ox = layout.bounds.x * scale, oy = layout.bounds.y * scale;
    std::vector<float> buffer(static_cast<size_t>(w) * h * 4, 0.0f);

    // All outlines first, then all fills, so no outline covers a neighbouring run's letters.
    const int o = layout.outlinePixels;
    for (int pass = o > 0 ? 0 : 1; pass < 2; ++pass) {
        const bool outlinePass = pass == 0;
        for (const TextLine& line : layout.lines) {
            for (const TextRun& run : line.runs) {
                if (run.text.empty()) continue;
                TTF_Font* face = (run.bold ? *bold : *regular).Face(layout.pixelSize, outlinePass ? o : 0);
                if (!face) continue;
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, run.text.c_str(), SDL_Color{255, 255, 255, 255});
                if (!glyphs) continue;   // e.g. only zero-width characters
                const int x = static_cast<int>(std::lround(run.x * scale - ox)) - (outlinePass ? o : 0);
                const int y = static_cast<int>(std::lround(line.y * scale - oy)) + (outlinePass ? 0 : o);
                Composite(buffer, w, h, glyphs, x, y, outlinePass ? style.outlineColor : run.color);
                SDL_FreeSurface(glyphs);
            }
        }
    }

    std::vector<uint8_t> rgba(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i) rgba[i] = Color::ToByte(buffer[i]);
    return Texture::FromRGBA(renderer, w, h, rgba, "<text>");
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
