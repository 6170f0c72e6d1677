#include "tools/artgen/splash_logo_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/render/font_lookup.h"
#include "sdk/core/splash_logo.h"
#include "tools/artgen/atlas_pack.h"
#include "tools/artgen/generator.h"

namespace ArtGen {
namespace {

using Zintra::Sdk::BuildType;
using Zintra::Sdk::SplashLogo;

// The badge fills the picture: corner radius, the rim inside its edge, and the blur of its
// outer edge (the rim's inner edge is crisp, one pixel).
constexpr double BADGE_RADIUS = 96;
constexpr double BADGE_RIM = 12;
constexpr double BADGE_SOFTNESS = 1.5;
// The word in the bold face at this pixel size, centred across, on a baseline this far down
// (the capitals sit a little below the badge's middle).
constexpr const char* WORD = "Zintra";
constexpr double WORD_SIZE = 150;
constexpr double WORD_BASELINE = 205;

Rgb RgbOf(Engine::Color c) { return {c.r, c.g, c.b, c.a}; }

// Signed distance from (px, py) to a rounded box centred at 0 with half size (hx, hy) and
// corner radius r (negative inside).
double RoundedBoxDistance(double px, double py, double hx, double hy, double r) {
    const double qx = std::fabs(px) - (hx - r), qy = std::fabs(py) - (hy - r);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

// Coverage of a pixel whose centre lies `d` from an edge at `edge`, blurred over `softness`.
double Coverage(double edge, double softness, double d) { return std::clamp(0.5 - (d - edge) / softness, 0.0, 1.0); }

uint32_t Premultiplied(Rgb c) {
    auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return byte(c.a) << 24 | byte(c.r * c.a) << 16 | byte(c.g * c.a) << 8 | byte(c.b * c.a);
}

// The badge from its distance field, so the blur of the outer edge is exact; it is written
// straight into the (empty) surface.
void DrawBadge(cairo_surface_t* surface, const SplashLogo::Look& look) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const double hx = w / 2.0, hy = h / 2.0, r = std::min({BADGE_RADIUS, hx, hy});
    const Rgb fill = RgbOf(look.badge), rim = RgbOf(look.rim);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const double d = RoundedBoxDistance(x + 0.5 - hx, y + 0.5 - hy, hx, hy, r);
            Rgb c = Mix(rim, fill, Coverage(-BADGE_RIM, 1, d));
            c.a *= Coverage(0, BADGE_SOFTNESS, d);
            row[x] = Premultiplied(c);
        }
    }
    cairo_surface_mark_dirty(surface);
}

// The game's bold face at WORD_SIZE, opened once for the tool's run and kept to its end (cairo
// may hold on to a FreeType face after its last use). FreeType faces must not be used by two
// threads at once: drawing with it holds `mutex`.
struct WordFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    std::mutex mutex;
};

WordFont& TheWordFont() {
    static WordFont* const s_font = [] {
        auto* f = new WordFont;
        if (FT_Init_FreeType(&f->library) != 0) throw std::runtime_error("cannot start FreeType");
        // The game's bold face, found as the game finds it (fontconfig, Noto Sans CJK first).
        const auto bold = Engine::FindDefaultFontFace(true);
        if (!bold) throw std::runtime_error("fontconfig finds no font (package fonts-noto-cjk)");
        if (FT_New_Face(f->library, bold->path.c_str(), bold->index, &f->face) != 0)
            throw std::runtime_error("cannot open the font " + bold->path + " (package fonts-noto-cjk)");
        FT_Set_Char_Size(f->face, 0, static_cast<FT_F26Dot6>(WORD_SIZE * 64), 72, 72);
        f->shaper = hb_ft_font_create_referenced(f->face);
        f->cairoFace = cairo_ft_font_face_create_for_ft_face(f->face, 0);
        return f;
    }();
    return *s_font;
}

// The word as the game's text sets it: the game's bold face, shaped by HarfBuzz (so its
// kerning applies), an outline of `outlineWidth` pixels around the letters (round corners),
// then the letters over it.
void DrawWord(cairo_t* cr, const SplashLogo::Look& look) {
    WordFont& font = TheWordFont();
    const std::lock_guard lock(font.mutex);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, WORD, -1, 0, -1);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font.shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<cairo_glyph_t> glyphs(count);
    double x = 0;
    for (unsigned i = 0; i < count; ++i) {
        glyphs[i] = {info[i].codepoint, x + pos[i].x_offset / 64.0, WORD_BASELINE - pos[i].y_offset / 64.0};
        x += pos[i].x_advance / 64.0;
    }
    hb_buffer_destroy(buffer);
    const double left = (SplashLogo::WIDTH - x) / 2;
    for (cairo_glyph_t& g : glyphs) g.x += left;

    cairo_set_font_face(cr, font.cairoFace);
    cairo_set_font_size(cr, WORD_SIZE);
    cairo_new_path(cr);
    cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    if (look.outlineWidth > 0) {
        const Rgb outline = RgbOf(look.outline);
        cairo_set_source_rgba(cr, outline.r, outline.g, outline.b, outline.a);
        cairo_set_line_width(cr, 2.0 * look.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    const Rgb word = RgbOf(look.word);
    cairo_set_source_rgba(cr, word.r, word.g, word.b, word.a);
    cairo_fill(cr);
}

}  // namespace

const std::vector<BuildType>& SplashLogoTypes() {
    static const std::vector<BuildType> types = {BuildType::CASUAL, BuildType::HYPER, BuildType::PUBLISH};
    return types;
}

Surface RenderSplashLogo(BuildType type) {
    const SplashLogo::Look look = SplashLogo::LookOf(type);
    Surface surface = NewSurface(SplashLogo::WIDTH, SplashLogo::HEIGHT);
    DrawBadge(surface.get(), look);
    cairo_t* cr = cairo_create(surface.get());
    DrawWord(cr, look);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("drawing the splash logo ") + look.name + ": " + cairo_status_to_string(status));
    return surface;
}

void WriteSplashLogos(const std::filesystem::path& outDir, int threads) {
    const auto& types = SplashLogoTypes();
    ParallelFor(types.size(), threads, [&](size_t i) {
        Surface s = RenderSplashLogo(types[i]);
        WritePng(outDir / SplashLogo::PicturePath(types[i]), s.get());
    });
}

}  // namespace ArtGen
