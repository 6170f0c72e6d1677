/*
 * Checks the text rasteriser by running one layout through two pipelines and comparing the bytes.
 * Each table case goes through LayoutText once; RasteriseTextPixels and a float twin then
 * composite the same runs at the same offsets, so a difference comes from clipping, blending or
 * rounding, not from layout or glyph shapes. A second test feeds in layouts with nothing to draw.
 */
#include "engine/render/text_block.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/text_layout.h"

namespace Engine {
namespace {

// The rasteriser as first written, in float per channel: the reference the integer one must
// match to within one level per channel. Glyph coverage comes from the same Font::RenderLine.
void ReferenceComposite(std::vector<float>& dst, int dw, int dh, SDL_Surface* glyphs, int x, int y, Color color) {
    // ARGB8888 puts coverage in the top byte of each 32-bit texel, which the shift by 24 below
    // relies on. A converted copy belongs to this function; the original stays with the caller.
    SDL_Surface* s = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? glyphs
                         : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    SDL_LockSurface(s);
    for (int sy = 0; sy < s->h; ++sy) {
        const int ty = y + sy;
        // Clips texel by texel, where Composite works out the visible range beforehand, so the two
        // clipping methods check each other.
        if (ty < 0 || ty >= dh) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + sy * s->pitch);
        for (int sx = 0; sx < s->w; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= dw) continue;
            const float sa = ((row[sx] >> 24) & 0xFF) / 255.0f * color.a;
            // Skipping zero coverage also keeps oa above zero for the division below.
            if (sa <= 0) continue;
            float* d = &dst[(static_cast<size_t>(ty) * dw + tx) * 4];
            const float da = d[3], oa = sa + da * (1 - sa);
            for (int k = 0; k < 3; ++k) {
                const float sc = k == 0 ? color.r : k == 1 ? color.g : color.b;
                // The buffer holds straight colour, so the old channel is weighted by its own
                // alpha and the sum divided by the new one. White at sa 0.5 over black at da 0.5
                // gives oa 0.75 and a channel of 0.5 / 0.75, about 0.67.
                d[k] = (sc * sa + d[k] * da * (1 - sa)) / oa;
            }
            d[3] = oa;
        }
    }
    SDL_UnlockSurface(s);
    if (s != glyphs) SDL_FreeSurface(s);
}

// Has none of RasteriseTextPixels' early returns, so call it only with a layout for which that
// function gave pixels.
TextPixels ReferenceRasterise(const TextLayout& layout, const TextStyle& style) {
    const FontPtr regular = style.font ? style.font : Font::Default(false);
    const FontPtr bold = style.font ? style.font : Font::Default(true);
    const float scale = layout.scale;
    // Bounds are whole pixels divided by scale, and multiplying back can land just above the
    // integer. Taking off 0.01 makes 100.00001 give 100, not 101.
    const int w = static_cast<int>(std::ceil(layout.bounds.width * scale - 0.01f));
    const int h = static_cast<int>(std::ceil(layout.bounds.height * scale - 0.01f));
    const float ox = layout.bounds.x * scale, oy = layout.bounds.y * scale;
    std::vector<float> buffer(static_cast<size_t>(w) * h * 4, 0.0f);
    const int o = layout.outlinePixels;
    for (int pass = o > 0 ? 0 : 1; pass < 2; ++pass) {
        const bool outlinePass = pass == 0;
        for (const TextLine& line : layout.lines) {
            for (const TextRun& run : line.runs) {
                SDL_Surface* glyphs = (run.bold ? *bold : *regular).RenderLine(run.text, layout.pixelSize, outlinePass ? o : 0);
                if (!glyphs) continue;
                // run.x already includes the outline margin while line.y is the outline's top, so
                // the passes shift on opposite axes. With o = 3, the top-left run has its outline
                // at (0, 0) and its fill at (3, 3).
                const int x = static_cast<int>(std::lround(run.x * scale - ox)) - (outlinePass ? o : 0);
                const int y = static_cast<int>(std::lround(line.y * scale - oy)) + (outlinePass ? 0 : o);
                ReferenceComposite(buffer, w, h, glyphs, x, y, outlinePass ? style.outlineColor : run.color);
                SDL_FreeSurface(glyphs);
            }
        }
    }
    TextPixels out{w, h, std::vector<uint8_t>(buffer.size())};
    // No division by alpha here, since the float buffer is already straight colour.
    for (size_t i = 0; i < buffer.size(); ++i) out.rgba[i] = Color::ToByte(buffer[i]);
    return out;
}

class RasteriseTextTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body.
    void SetUp() override { ASSERT_TRUE(Font::Default()) << "fonts-noto-cjk is needed for the text tests"; }
};

TEST_F(RasteriseTextTest, MatchesTheFloatReferenceWithinOneLevelForEveryStyle) {
    const Color plum = Color::FromBytes(70, 40, 90);
    struct Case {
        const char* what;
        const char* text;
        float size;
        bool bold;
        Color color;
        float outline;
        Color outlineColor;
        Vec2 box;
        // Multiplies size and outline before rounding to pixels: 36 at 0.75 is 27 pixels, and an
        // outline of 1.5 becomes 1.125, so 1.
        float scale;
    };
    const Color white = Color::White();
    const Case cases[] = {
        {"plain", "Cosplay Closet", 28, false, white, 0, plum, {0, 0}, 1},
        {"bold, small", "Wardrobe 12,500", 14, true, white, 0, plum, {0, 0}, 1},
        {"outline", "Play", 48, true, white, 3, plum, {0, 0}, 1},
        {"thick outline, translucent", "Ready?", 40, false, Color(1, 0.8f, 0.2f, 0.6f), 5, Color(0.1f, 0.2f, 0.7f, 0.5f),
         {0, 0}, 1},
        {"coloured", "Sale!", 36, false, Color::FromBytes(255, 105, 180), 0, plum, {0, 0}, 1},
        {"rich text over an outline",
         "Win <color=orange>3</color> contests for <color=#00FF0080>200</color> <b>gems</b>", 30, false, plum, 2,
         white, {0, 0}, 1},
        {"wrapped", "Pick an outfit that suits the theme of the stage tonight", 24, false, plum, 0, plum, {220, 0}, 1},
        {"scaled", "Tủ đồ hóa trang của bạn", 36, false, white, 1.5f, plum, {0, 0}, 0.75f},
        {"Vietnamese", "Ưu đãi: 50 xu! Hãy chọn trang phục", 26, false, Color::FromBytes(30, 30, 30), 0, plum,
         {260, 0}, 1},
        {"Korean", "오늘의 테마에 맞는 의상을 골라 보세요", 30, true, Color::FromBytes(20, 90, 200), 2,
         Color::FromBytes(255, 255, 255, 200), {300, 0}, 1},
        {"Japanese", "きょうのテーマにぴったりのいしょうをえらんで。", 22, false, white, 2, plum, {200, 0}, 1},
        {"large", "衣装", 96, false, Color::FromBytes(200, 40, 40), 4, Color::FromBytes(20, 10, 5), {0, 0}, 1},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.size = c.size;
        style.bold = c.bold;
        style.color = c.color;
        style.outlineWidth = c.outline;
        style.outlineColor = c.outlineColor;
        const TextLayout layout = LayoutText(c.text, style, c.box, c.scale);
        const std::optional<TextPixels> got = RasteriseTextPixels(layout, style);
        // Must come before the reference, which doesn't check for an empty layout. An ASSERT ends
        // the whole test, while the EXPECTs below let later cases run.
        ASSERT_TRUE(got) << c.what;
        const TextPixels want = ReferenceRasterise(layout, style);
        ASSERT_EQ(got->w, want.w) << c.what;
        ASSERT_EQ(got->h, want.h) << c.what;
        // The loop below indexes both arrays by the reference's size.
        ASSERT_EQ(got->rgba.size(), want.rgba.size()) << c.what;
        int worst = 0, inked = 0;
        size_t worstAt = 0;
        for (size_t i = 0; i < want.rgba.size(); ++i) {
            const int d = std::abs(int{got->rgba[i]} - int{want.rgba[i]});
            if (d > worst) worst = d, worstAt = i;
            // Every fourth byte is alpha, so this counts texels the reference drew on.
            inked += i % 4 == 3 && want.rgba[i] > 0;
        }
        EXPECT_LE(worst, 1) << c.what << ": texel " << worstAt / 4 << " channel " << worstAt % 4 << " is "
                            << int{got->rgba[worstAt]} << ", the reference " << int{want.rgba[worstAt]};
        // Two blank images would match perfectly and prove nothing.
        EXPECT_GT(inked, 50) << c.what << ": the comparison needs ink";
    }
}

TEST_F(RasteriseTextTest, EmptyLayoutsGiveNoPixels) {
    TextStyle style;
    EXPECT_FALSE(RasteriseTextPixels(LayoutText("", style, {100, 100}), style));
    EXPECT_FALSE(RasteriseTextPixels(TextLayout{}, style));
    // Only a zero-width character: a line with no glyphs to draw, and no crash.
    const TextLayout zw = LayoutText("\u200B", style, {0, 0});
    // Either outcome passes: no pixels at all, or a texture whose alpha bytes are all zero.
    if (const auto p = RasteriseTextPixels(zw, style)) {
        for (size_t i = 3; i < p->rgba.size(); i += 4) EXPECT_EQ(p->rgba[i], 0);
    }
}

}  // namespace
}  // namespace Engine
