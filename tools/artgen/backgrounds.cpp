/*
 * Paints the avatar backgrounds with cairo and stores each picture as its own atlas page plus an
 * index. WriteBackgrounds renders the items that have a picture into surfaces in parallel, and
 * DrawBackgroundPicture picks a scene, a white gradient or a decoration overlay by item type and
 * design name. DrawBackgroundThumbnail reuses that same drawing for a square preview and adds the
 * tint and backing that a bare picture lacks. The painters work back to front in one fixed design
 * space, so the order of calls decides what covers what. Scattered details come from a generator
 * seeded by design name, so repeated runs place them alike.
 */
#include "tools/artgen/backgrounds.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/artgen/atlas_pack.h"
#include "tools/artgen/generator.h"
#include "tools/artgen/paint.h"

namespace ArtGen {
namespace fs = std::filesystem;

namespace {

// The scene painters use literal coordinates in this space beside W and H, so changing the size
// moves only the parts written in terms of W and H. Output of another size comes from the scaling
// in DrawBackgroundPicture instead.
constexpr double W = BG_W, H = BG_H;   // design space (pixels, y down)

// A small deterministic generator for scattered decorations.
class Lcg {
public:
    // Folds the seed text into the start state. The cast to unsigned char gives the same state
    // whether plain char is signed or not.
    explicit Lcg(const std::string& seed) {
        for (char c : seed) _s = _s * 131 + static_cast<unsigned char>(c);
    }
    // Advances the state, wrapping modulo 2^64, and answers a value from 0 up to but not including
    // 1. Each call moves the sequence on, so adding or removing one draw in a painter shifts
    // everything it scatters afterwards.
    double Next() {
        _s = _s * 6364136223846793005ULL + 1442695040888963407ULL;
        // Takes 24 bits from the upper part of the state, because the low bits of a generator with
        // a power-of-two modulus repeat after short periods. The largest result is 16777215 /
        // 16777216.
        return static_cast<double>((_s >> 33) & 0xffffff) / static_cast<double>(0x1000000);
    }
    double Range(double a, double b) { return a + (b - a) * Next(); }

private:
    uint64_t _s = 1469598103934665603ULL;
};

// The extra alpha multiplies the colour's own alpha, so a translucent colour stays translucent at
// a = 1.
void Src(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * a); }

// Fills a shape and outlines it in a darker shade of the same colour. The stroke is centred on the
// edge, so a line of 3 reaches 1.5 pixels outside the shape; a line of 0 leaves the outline out.
void Soft(cairo_t* cr, const Path& path, Rgb fill, double line = 3) {
    cairo_new_path(cr);
    path(cr);
    Src(cr, fill);
    // Keeps the path so that the stroke below can follow the same edge; a plain fill would consume
    // it.
    cairo_fill_preserve(cr);
    if (line > 0) {
        cairo_set_line_width(cr, line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Src(cr, Darken(fill, 0.35));
        cairo_stroke(cr);
    }
    // Without an outline the preserved path would still be current, and the next cairo_rectangle
    // in Floor or VerticalGradient would be added to it.
    cairo_new_path(cr);
}

void FlatFill(cairo_t* cr, const Path& path, Rgb fill, double alpha = 1) {
    cairo_new_path(cr);
    path(cr);
    Src(cr, fill, alpha);
    cairo_fill(cr);
}

// Fills only the band from y0 to y1 across the full width, so a scene can stack bands: the beach
// ends its sky at 520 and starts its sea there.
void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr, 0, y0, W, y1 - y0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference while the pattern is its source, so this only gives up
    // the one from the creating call.
    cairo_pattern_destroy(g);
}

// Three discs over a rounded bar that gives the flat underside. At scale 1 the shape runs from 66
// left to 70 right of cx and from 44 above to 32 below cy.
Path Cloud(double cx, double cy, double s) {
    return Join({Circle(cx - 40 * s, cy + 6 * s, 26 * s), Circle(cx, cy - 8 * s, 36 * s), Circle(cx + 42 * s, cy + 4 * s, 28 * s),
                 RRect(cx - 66 * s, cy + 4 * s, cx + 70 * s, cy + 32 * s, 14 * s)});
}

void DrawCloud(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    Cloud(cx, cy, s)(cr);
    // The parts of the cloud overlap. The winding rule merges them when they run in the same
    // direction, where the even-odd rule would punch holes at the overlaps.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Src(cr, Hex(0xffffff), 0.95);
    cairo_fill(cr);
}

// Builds a sine crest closed down to the bottom of the picture. `waves` counts half periods, so 2
// gives one full wave across the width. With baseY 560 and amp 40 the crest stays near 520 to 600;
// positive sine values rise, since y points down.
Path HillPath(double baseY, double amp, double phase, double waves) {
    std::vector<Pt> pts;
    for (int i = 0; i <= 12; ++i) {
        // Thirteen points run from 20 pixels left of the picture to 20 right of it. Together with
        // the bottom edge at H + 20 this keeps the side and bottom outlines that Soft strokes out
        // of view.
        const double x = -20 + (W + 40) * i / 12.0;
        pts.push_back({x, baseY - amp * std::sin(phase + waves * M_PI * i / 12.0)});
    }
    // The points are captured by value because the path is run after this function has returned.
    return [pts](cairo_t* cr) {
        SmoothOpen(pts)(cr);
        cairo_line_to(cr, W + 20, H + 20);
        cairo_line_to(cr, -20, H + 20);
        cairo_close_path(cr);
    };
}

// (x, y) is the foot of the trunk and the crown reaches 132 * s above it. The trunk comes first so
// the crown hides its upper end.
void Tree(cairo_t* cr, double x, double y, double s, Rgb leaf) {
    Soft(cr, RRect(x - 9 * s, y - 60 * s, x + 9 * s, y, 5 * s), Hex(0xa7795a), 2.5);
    Soft(cr, Join({Circle(x, y - 92 * s, 40 * s), Circle(x - 30 * s, y - 66 * s, 28 * s), Circle(x + 30 * s, y - 66 * s, 28 * s)}),
         leaf, 3);
    FlatFill(cr, Ellipse(x - 14 * s, y - 108 * s, 12 * s, 7 * s, -25), Lighten(leaf, 0.45), 0.9);
}

void Pine(cairo_t* cr, double x, double y, double s, Rgb leaf) {
    Soft(cr, RRect(x - 7 * s, y - 26 * s, x + 7 * s, y, 3 * s), Hex(0x9c7058), 2);
    // Stacks three tiers from the bottom up, each overlapping the one below. At s = 1 their half
    // widths are 46, 36 and 26, their lower edges lie 30, 64 and 98 above the foot, and the last
    // tip is at 148.
    for (int i = 0; i < 3; ++i) {
        const double top = y - 30 * s - i * 34 * s, half = (46 - i * 10) * s;
        Soft(cr, Smooth({{x, top - 50 * s}, {x + half, top}, {x, top - 6 * s}, {x - half, top}}, 0.35), leaf, 2.5);
    }
}

void Sparkle(cairo_t* cr, double x, double y, double r, Rgb c, double a = 1) {
    FlatFill(cr, Star(x, y, r, r * 0.28, 4, 0, 0.15), c, a);
}

// Fills everything from y to the bottom, then lays a darker strip 6 pixels high along the upper
// edge. Anything drawn earlier below y disappears, so objects standing on the floor must come
// later.
void Floor(cairo_t* cr, double y, Rgb c) {
    cairo_rectangle(cr, 0, y, W, H - y);
    Src(cr, c);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, y, W, 6);
    Src(cr, Darken(c, 0.2));
    cairo_fill(cr);
}

// --- scenes ---

void SceneBedroom(cairo_t* cr) {
    VerticalGradient(cr, 0, H, Hex(0xf3e6ff), Hex(0xe7d6fb));
    Lcg rnd("bedroom");
    // Odd rows move right by 45, half the column step of 90, which staggers the hearts like a
    // wallpaper print.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 6; ++col)
            FlatFill(cr, Heart(45 + col * 90 + (row % 2) * 45, 40 + row * 78, 10), Hex(0xffffff), 0.55);
    // window with curtains
    Soft(cr, RRect(150, 120, 390, 400, 24), Hex(0xbfe6ff), 4);
    DrawCloud(cr, 230, 230, 0.6);
    DrawCloud(cr, 330, 300, 0.45);
    // The bars cross after the clouds and before the curtains, so the clouds appear behind the
    // window frame and the curtains hang in front of it.
    Soft(cr, RRect(262, 120, 278, 400, 4), Hex(0xffffff), 2);
    Soft(cr, RRect(150, 252, 390, 266, 4), Hex(0xffffff), 2);
    Soft(cr, Smooth({{120, 100}, {215, 100}, {190, 260}, {205, 430}, {120, 440}}, 0.5), Hex(0xff9ec4), 3);
    Soft(cr, Smooth({{420, 100}, {325, 100}, {350, 260}, {335, 430}, {420, 440}}, 0.5), Hex(0xff9ec4), 3);
    Soft(cr, RRect(100, 88, 440, 108, 10), Hex(0xc58fdc), 3);
    Floor(cr, 700, Hex(0xe5b98f));
    for (int i = 0; i < 6; ++i) FlatFill(cr, RRect(0, 730 + i * 40, W, 732 + i * 40, 1), Hex(0xc99a70), 0.6);
    Soft(cr, Ellipse(270, 840, 230, 70), Hex(0xffc7de), 4);
    Soft(cr, Ellipse(270, 840, 170, 46), Hex(0xffe3ef), 0);
    // shelf with a plant and a teddy
    Soft(cr, RRect(20, 520, 120, 700, 10), Hex(0xffffff), 3);
    Soft(cr, RRect(430, 560, 520, 700, 10), Hex(0xffffff), 3);
    Soft(cr, RRect(448, 520, 500, 562, 8), Hex(0xf6a97d), 3);
    Soft(cr, Join({Ellipse(474, 500, 14, 26, -20), Ellipse(462, 505, 12, 22, 30), Ellipse(488, 505, 12, 22, -40)}),
         Hex(0x8fd28a), 2.5);
    Soft(cr, Circle(70, 490, 30), Hex(0xd8a47a), 3);
    Soft(cr, Join({Circle(48, 462, 11), Circle(92, 462, 11)}), Hex(0xd8a47a), 3);
    FlatFill(cr, Join({Circle(60, 486, 3.5), Circle(80, 486, 3.5)}), Hex(0x5a3a52));
    (void)rnd;
}

void ScenePark(cairo_t* cr) {
    // The sky can stop at 700 because the first hill, whose crest lies between about 520 and 600,
    // fills from there to the bottom.
    VerticalGradient(cr, 0, 700, Hex(0x9fdcff), Hex(0xe3f6ff));
    FlatFill(cr, Circle(440, 130, 52), Hex(0xfff1a8));
    FlatFill(cr, Circle(440, 130, 72), Hex(0xfff1a8), 0.35);
    DrawCloud(cr, 130, 150, 0.9);
    DrawCloud(cr, 320, 250, 0.6);
    Soft(cr, HillPath(560, 40, 0.5, 2), Hex(0xa8e39b), 3);
    Tree(cr, 70, 600, 1.2, Hex(0x7fcf78));
    Tree(cr, 480, 620, 1.0, Hex(0x6cc38b));
    Soft(cr, HillPath(690, 18, 2.0, 1.5), Hex(0x8fd683), 3);
    Soft(cr, Smooth({{230, 700}, {310, 700}, {420, 960}, {120, 960}}, 0.2), Hex(0xf2dcb0), 3);
    Lcg rnd("park");
    for (int i = 0; i < 26; ++i) {
        const double x = rnd.Range(10, 530), y = rnd.Range(720, 950);
        // Leaves the footpath free of flowers. Both coordinates are drawn before the test, so
        // changing these limits drops or adds flowers without moving the others; fewer than 26 may
        // appear.
        if (x > 150 && x < 400) continue;
        const Rgb c = i % 3 == 0 ? Hex(0xff9ec4) : (i % 3 == 1 ? Hex(0xffffff) : Hex(0xffe27a));
        FlatFill(cr, Star(x, y, 9, 5, 5, -90, 0.6), c);
        FlatFill(cr, Circle(x, y, 3), Hex(0xffc94d));
    }
}

void SceneBeach(cairo_t* cr) {
    VerticalGradient(cr, 0, 520, Hex(0x7fd0ff), Hex(0xd6f3ff));
    FlatFill(cr, Circle(120, 140, 56), Hex(0xffe28a));
    DrawCloud(cr, 380, 120, 0.7);
    VerticalGradient(cr, 520, 700, Hex(0x4fc3e0), Hex(0x8fe0ee));
    // Four short wave crests, 130 apart, with every second one 50 pixels lower.
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        SmoothOpen({{40.0 + i * 130, 560.0 + (i % 2) * 50}, {70.0 + i * 130, 552.0 + (i % 2) * 50}, {100.0 + i * 130, 560.0 + (i % 2) * 50}})(cr);
        cairo_set_line_width(cr, 4);
        Src(cr, Hex(0xffffff), 0.8);
        cairo_stroke(cr);
    }
    Soft(cr, HillPath(690, 12, 1.0, 2), Hex(0xffe6b3), 3);
    Soft(cr, HillPath(720, 10, 0.2, 3), Hex(0xffeec8), 0);
    Lcg rnd("beach");
    for (int i = 0; i < 7; ++i) {
        const double x = rnd.Range(20, 520), y = rnd.Range(760, 940);
        // Keeps starfish off the middle of the sand, again after both draws, so the sequence does
        // not depend on the limits.
        if (x > 160 && x < 380) continue;
        Soft(cr, Star(x, y, 16, 7, 5, -90, 0.5), Hex(0xffa38a), 2.5);
    }
    Soft(cr, Ellipse(460, 860, 34, 22), Hex(0xffb3c8), 3);
    // parasol
    Soft(cr, RRect(76, 640, 84, 860, 3), Hex(0xffffff), 2);
    Soft(cr, Smooth({{0, 650}, {80, 560}, {160, 650}, {120, 640}, {80, 652}, {40, 640}}, 0.4), Hex(0xff7aa8), 3);
}

void SceneNight(cairo_t* cr) {
    VerticalGradient(cr, 0, H, Hex(0x2f2a6b), Hex(0x8a6bc8));
    // One generator serves the stars, sparkles and fireflies in turn, so changing the number of
    // stars also moves the sparkles and fireflies.
    Lcg rnd("night");
    for (int i = 0; i < 70; ++i) {
        const double x = rnd.Range(0, W), y = rnd.Range(0, 600), r = rnd.Range(1.5, 4);
        FlatFill(cr, Circle(x, y, r), Hex(0xfff6d8), rnd.Range(0.5, 1));
    }
    for (int i = 0; i < 8; ++i) Sparkle(cr, rnd.Range(20, 520), rnd.Range(20, 520), rnd.Range(8, 14), Hex(0xfff2b8));
    Soft(cr, Circle(410, 150, 62), Hex(0xfff0b0), 3);
    // Cuts the moon to a crescent by covering it with a disc shifted 30 right and 20 up. It is
    // close to the sky colour and has no outline, and it must follow the stars and the moon to
    // hide both.
    FlatFill(cr, Circle(440, 130, 58), Hex(0x3d357c));
    Soft(cr, HillPath(640, 40, 0.8, 2), Hex(0x5b4f9c), 3);
    Soft(cr, HillPath(730, 22, 2.5, 2), Hex(0x6f5fb3), 3);
    for (int i = 0; i < 5; ++i) Pine(cr, 30 + i * 120 + (i % 2) * 20, 720 + (i % 2) * 12, 0.9, Hex(0x4a4187));
    for (int i = 0; i < 12; ++i) {
        const double x = rnd.Range(10, 530), y = rnd.Range(760, 940);
        // A wide faint disc under a small bright one makes the glow of a firefly.
        FlatFill(cr, Circle(x, y, 12), Hex(0xfff3a0), 0.18);
        FlatFill(cr, Circle(x, y, 4), Hex(0xfff3a0), 0.9);
    }
}

void SceneStage(cairo_t* cr) {
    VerticalGradient(cr, 0, H, Hex(0x5a2a6e), Hex(0x2e1a45));
    // Light beams, 40 wide at the top and 280 at y = 760. Each is filled on its own, so the
    // translucent light adds up where neighbours cross: at the bottom the first spans -40 to 240
    // and the second 130 to 410.
    for (int i = 0; i < 3; ++i) {
        const double x = 100 + i * 170;
        cairo_new_path(cr);
        Poly({{x - 20, 0}, {x + 20, 0}, {x + 140, 760}, {x - 140, 760}})(cr);
        Src(cr, Hex(0xfff6c0), 0.14);
        cairo_fill(cr);
    }
    for (double s : {-1.0, 1.0}) {
        const double x0 = s < 0 ? 0 : W;
        Soft(cr, Smooth({{x0, 0}, {x0 + s * 150, 0}, {x0 + s * 110, 300}, {x0 + s * 140, 740}, {x0, 760}}, 0.5), Hex(0xe0446e), 4);
        for (int k = 1; k < 4; ++k)
            FlatFill(cr, RRect(x0 + s * (k * 32) - 3, 40, x0 + s * (k * 32) + 3, 720, 3), Hex(0xb52f58), 0.7);
    }
    Soft(cr, Smooth({{0, 0}, {W, 0}, {W, 70}, {405, 110}, {270, 80}, {135, 110}, {0, 70}}, 0.3), Hex(0xf05a82), 4);
    // Comes after the beams and covers whatever reaches below 760.
    Floor(cr, 760, Hex(0xc98b5a));
    for (int i = 0; i < 9; ++i) FlatFill(cr, RRect(i * 64, 766, i * 64 + 2, H, 1), Hex(0xa86e45), 0.7);
    Soft(cr, Ellipse(270, 860, 210, 50), Hex(0xfff2c4), 0);
    FlatFill(cr, Ellipse(270, 860, 210, 50), Hex(0xffffff), 0.25);
    Lcg rnd("stage");
    for (int i = 0; i < 14; ++i) Sparkle(cr, rnd.Range(150, 390), rnd.Range(60, 500), rnd.Range(5, 11), Hex(0xfff6c0), 0.8);
}

void SceneCastle(cairo_t* cr) {
    VerticalGradient(cr, 0, H, Hex(0xffd6ec), Hex(0xfff3dd));
    DrawCloud(cr, 110, 120, 0.8);
    DrawCloud(cr, 430, 210, 0.6);
    Soft(cr, HillPath(600, 30, 1.2, 1.5), Hex(0xc6ecb2), 3);
    const Rgb wall = Hex(0xfff6fb), roof = Hex(0xb48cf0);
    // The two side towers stand at 116 to 184 and 356 to 424, leaving 6 pixels on either side of
    // the main wall at 190 to 350.
    for (double x : {150.0, 390.0}) {
        Soft(cr, RRect(x - 34, 330, x + 34, 560, 6), wall, 3);
        Soft(cr, Poly({{x - 46, 336}, {x, 230}, {x + 46, 336}}), roof, 3);
        Soft(cr, RRect(x - 10, 380, x + 10, 420, 10), Hex(0xbfe6ff), 2);
    }
    Soft(cr, RRect(190, 380, 350, 580, 8), wall, 3);
    Soft(cr, RRect(236, 250, 304, 400, 6), wall, 3);
    Soft(cr, Poly({{222, 256}, {270, 150}, {318, 256}}), roof, 3);
    Soft(cr, Smooth({{240, 580}, {240, 500}, {270, 470}, {300, 500}, {300, 580}}, 0.5), Hex(0xf4a6c9), 3);
    // The flagpole ends at 152, two pixels below the roof tip at 150, so no gap shows between
    // them.
    Soft(cr, RRect(268, 100, 272, 152, 2), Hex(0xb07a5a), 1.5);
    Soft(cr, Poly({{272, 100}, {304, 112}, {272, 124}}), Hex(0xff7aa8), 2);
    Soft(cr, HillPath(700, 16, 0.2, 2), Hex(0xa9e09a), 3);
    Soft(cr, Smooth({{240, 700}, {300, 700}, {400, 960}, {140, 960}}, 0.2), Hex(0xf7e3c4), 3);
}

void SceneCandy(cairo_t* cr) {
    VerticalGradient(cr, 0, H, Hex(0xd4f1ff), Hex(0xffe4f3));
    DrawCloud(cr, 140, 140, 0.8);
    DrawCloud(cr, 420, 230, 0.55);
    Soft(cr, HillPath(600, 36, 0.2, 2), Hex(0xffc0de), 3);
    Soft(cr, HillPath(690, 26, 1.7, 2), Hex(0xbdf0d8), 3);
    // Lollipops at x = 60, 270 and 480, the middle one 30 pixels higher and in the other colour.
    // The stick is drawn first so the disc covers its top.
    for (int i = 0; i < 3; ++i) {
        const double x = 60 + i * 210, y = 600 - (i % 2) * 30;
        Soft(cr, RRect(x - 4, y - 110, x + 4, y + 20, 3), Hex(0xffffff), 2);
        Soft(cr, Circle(x, y - 140, 38), i % 2 ? Hex(0x9fd8ff) : Hex(0xffa2c8), 3);
        cairo_new_path(cr);
        // Collects the rings in one path and strokes them together. Their radii are 10, 19 and 28,
        // so even with a line of 4 they stay inside the disc of 38.
        for (int k = 0; k < 3; ++k) Arc(x, y - 140, 10.0 + k * 9, 0, 300)(cr);
        cairo_set_line_width(cr, 4);
        Src(cr, Hex(0xffffff), 0.9);
        cairo_stroke(cr);
    }
    Lcg rnd("candy");
    for (int i = 0; i < 18; ++i) {
        const double x = rnd.Range(10, 530), y = rnd.Range(720, 950);
        if (x > 160 && x < 380) continue;
        const Rgb c = i % 2 ? Hex(0xff9ec4) : Hex(0xfff0a0);
        Soft(cr, RRect(x - 14, y - 8, x + 14, y + 8, 8), c, 2.5);
    }
    for (int i = 0; i < 20; ++i) FlatFill(cr, Circle(rnd.Range(0, W), rnd.Range(300, 560), 4), Hex(0xffffff), 0.8);
}

void SceneSpace(cairo_t* cr) {
    VerticalGradient(cr, 0, H, Hex(0x1f1b4d), Hex(0x5b3c9a));
    Lcg rnd("space");
    for (int i = 0; i < 90; ++i) FlatFill(cr, Circle(rnd.Range(0, W), rnd.Range(0, H), rnd.Range(1, 3.2)), Hex(0xffffff), rnd.Range(0.4, 1));
    for (int i = 0; i < 10; ++i) Sparkle(cr, rnd.Range(0, W), rnd.Range(0, 700), rnd.Range(7, 13), Hex(0xd9f2ff));
    Soft(cr, Circle(420, 190, 70), Hex(0xff9fb9), 4);
    FlatFill(cr, Ellipse(400, 170, 26, 12, -20), Hex(0xffd1dd));
    // The ring is stroked after the planet and therefore passes wholly in front of it.
    cairo_new_path(cr);
    Ellipse(420, 195, 120, 22, -12)(cr);
    cairo_set_line_width(cr, 8);
    Src(cr, Hex(0xffe08a));
    cairo_stroke(cr);
    Soft(cr, Circle(100, 420, 36), Hex(0x8fe3d0), 3);
    Soft(cr, Circle(470, 520, 18), Hex(0xffd27a), 3);
    Soft(cr, HillPath(760, 24, 0.6, 2), Hex(0xb9b1d8), 3);
    for (int i = 0; i < 5; ++i) {
        const double x = 60 + i * 110, y = 820 + (i % 2) * 50;
        // The craters fall at x = 60, 170, 280, 390 and 500. The comparison is strict, so 170
        // stays and only the one at 280 is left out.
        if (x > 170 && x < 370) continue;
        FlatFill(cr, Ellipse(x, y, 28, 10), Hex(0x968dbf));
    }
}

void SceneForest(cairo_t* cr) {
    VerticalGradient(cr, 0, H, Hex(0xd9f4d2), Hex(0xf4f8dc));
    for (int i = 0; i < 5; ++i) Pine(cr, 20 + i * 125, 560, 1.5, Hex(0xa5d9a0));
    Soft(cr, HillPath(620, 20, 0.4, 2), Hex(0x9fd48a), 3);
    Tree(cr, 60, 700, 1.5, Hex(0x6fbf6a));
    Tree(cr, 490, 710, 1.3, Hex(0x5fb47a));
    Soft(cr, HillPath(720, 10, 1.5, 2), Hex(0x8ccc78), 3);
    // The caps are 52 wide, so the mushrooms at 440 and 470 overlap into a small group while the
    // one at 110 stands alone.
    for (double x : {110.0, 440.0, 470.0}) {
        Soft(cr, RRect(x - 7, 800, x + 7, 840, 5), Hex(0xfff3e3), 2);
        Soft(cr, Smooth({{x - 26, 806}, {x, 770}, {x + 26, 806}}, 0.6), Hex(0xff7b7b), 2.5);
        FlatFill(cr, Join({Circle(x - 8, 795, 4), Circle(x + 9, 798, 3)}), Hex(0xffffff));
    }
    Lcg rnd("forest");
    for (int i = 0; i < 14; ++i) {
        const double x = rnd.Range(0, W), y = rnd.Range(100, 500);
        FlatFill(cr, Circle(x, y, 10), Hex(0xfff7b0), 0.25);
        FlatFill(cr, Circle(x, y, 3.5), Hex(0xfff7b0), 0.95);
    }
}

void SceneSnow(cairo_t* cr) {
    VerticalGradient(cr, 0, H, Hex(0xbfe0ff), Hex(0xeef7ff));
    DrawCloud(cr, 150, 120, 0.8);
    for (int i = 0; i < 4; ++i) Pine(cr, 40 + i * 150, 640, 1.3, Hex(0x8ac7b8));
    Soft(cr, HillPath(650, 26, 0.4, 2), Hex(0xffffff), 3);
    Soft(cr, HillPath(740, 18, 1.9, 2), Hex(0xf4f9ff), 3);
    // snowman
    Soft(cr, Circle(470, 800, 40), Hex(0xffffff), 3);
    Soft(cr, Circle(470, 740, 28), Hex(0xffffff), 3);
    FlatFill(cr, Join({Circle(462, 735, 3), Circle(478, 735, 3)}), Hex(0x5a3a52));
    Soft(cr, Poly({{470, 742}, {492, 746}, {470, 750}}), Hex(0xffa35c), 1.5);
    // The body begins at 760 and the head ends at 768, so the scarf covers exactly the height
    // where they overlap.
    Soft(cr, RRect(446, 760, 494, 768, 4), Hex(0xff7a9a), 2);
    Lcg rnd("snow");
    // The flakes come last so that they also fall in front of the trees and the snowman.
    for (int i = 0; i < 60; ++i) FlatFill(cr, Circle(rnd.Range(0, W), rnd.Range(0, H), rnd.Range(2, 5)), Hex(0xffffff), 0.9);
}

void SceneGarden(cairo_t* cr) {
    VerticalGradient(cr, 0, H, Hex(0xfff0c8), Hex(0xffe1ea));
    FlatFill(cr, Circle(270, 260, 120), Hex(0xfff6d6), 0.8);
    Soft(cr, HillPath(640, 14, 0.0, 2), Hex(0xb6e8a4), 3);
    for (int i = 0; i < 10; ++i) {
        const double x = 10 + i * 58;
        Soft(cr, Poly({{x, 640}, {x + 20, 610}, {x + 40, 640}, {x + 40, 720}, {x, 720}}), Hex(0xffffff), 2.5);
    }
    Soft(cr, RRect(0, 660, W, 672, 4), Hex(0xffffff), 2.5);
    Soft(cr, HillPath(730, 8, 1.0, 3), Hex(0x9fdc8e), 3);
    Lcg rnd("garden");
    for (int i = 0; i < 22; ++i) {
        const double x = rnd.Range(10, 530), y = rnd.Range(700, 950);
        // Clears the middle only below y = 760; flowers nearer to the fence may stand anywhere
        // across the width.
        if (x > 150 && x < 390 && y > 760) continue;
        const Rgb c = i % 3 == 0 ? Hex(0xff8fb8) : (i % 3 == 1 ? Hex(0xc7a2ff) : Hex(0xffd36e));
        Soft(cr, Join({Circle(x - 8, y, 8), Circle(x + 8, y, 8), Circle(x, y - 8, 8), Circle(x, y + 8, 8)}), c, 2);
        FlatFill(cr, Circle(x, y, 5), Hex(0xfff3b0));
    }
}

// --- gradients (white; the game tints them) ---

void Gradient(cairo_t* cr, const std::string& design) {
    cairo_pattern_t* g = nullptr;
    if (design == "rise") {
        // Opaque at the bottom, fading to clear at a quarter of the height from the top. Cairo
        // extends the end colours of a gradient by default, so everything above that stays clear.
        g = cairo_pattern_create_linear(0, H, 0, H * 0.25);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    } else if (design == "fall") {
        g = cairo_pattern_create_linear(0, 0, 0, H * 0.75);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    } else if (design == "halo") {
        g = cairo_pattern_create_radial(W / 2, H * 0.5, 0, W / 2, H * 0.5, H * 0.55);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    } else if (design == "diagonal") {
        g = cairo_pattern_create_linear(0, 0, W, H);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        // The fade ends at 0.7 of the diagonal, which leaves the lower right corner fully clear.
        cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 0);
    } else if (design == "vignette") {
        // The inner circle has a radius of its own, so the middle stays clear out to 0.25 * H
        // before the white sets in.
        g = cairo_pattern_create_radial(W / 2, H / 2, H * 0.25, W / 2, H / 2, H * 0.7);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 1);
    } else if (design == "bands") {
        g = cairo_pattern_create_linear(0, 0, 0, H);
        // Seven stops alternate between strong and weak: 0.8 at 0, 1/3, 2/3 and 1, and 0.15 at
        // 1/6, 1/2 and 5/6. Cairo blends between them, so the bands have soft edges.
        for (int i = 0; i <= 6; ++i) cairo_pattern_add_color_stop_rgba(g, i / 6.0, 1, 1, 1, i % 2 ? 0.15 : 0.8);
    } else if (design == "rays") {
        // Steps by 2 to leave every second sector empty: eight wedges of 22.5 degrees with equal
        // gaps. The radius H takes them past the corners of the portrait picture.
        for (int i = 0; i < 16; i += 2) {
            const double a0 = i * M_PI / 8, a1 = (i + 1) * M_PI / 8, r = H;
            cairo_move_to(cr, W / 2, H * 0.45);
            cairo_line_to(cr, W / 2 + r * std::cos(a0), H * 0.45 + r * std::sin(a0));
            cairo_line_to(cr, W / 2 + r * std::cos(a1), H * 0.45 + r * std::sin(a1));
            cairo_close_path(cr);
        }
        // One fade covers all wedges, from 0.9 at the centre to 0.1 at 0.6 * H, and it stays at
        // 0.1 beyond that.
        cairo_pattern_t* fade = cairo_pattern_create_radial(W / 2, H * 0.45, 0, W / 2, H * 0.45, H * 0.6);
        cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0.1);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
        return;
    } else if (design == "waves") {
        // Each wave reaches down to the bottom, so their opacity builds up: one layer gives 0.35,
        // and where all four overlap it is 1 - 0.65^4, about 0.82.
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(cr);
            HillPath(H * 0.55 + i * 110, 30, i * 1.3, 2)(cr);
            Src(cr, Hex(0xffffff), 0.35);
            cairo_fill(cr);
        }
        return;
    } else {
        throw std::runtime_error("unknown gradient design " + design);
    }
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// --- decorations (transparent overlays in their own colours) ---

void Decor(cairo_t* cr, const std::string& design) {
    // The prefix gives the overlay a sequence of its own, so the snow decoration does not repeat
    // the positions of the snow scene.
    Lcg rnd("decor-" + design);
    // Sets x and y to a random position at least 15 pixels from the edges. Every painter below
    // must call it before using them, as they start without a value.
    auto spot = [&](double& x, double& y) {
        // Keep the middle, where the character stands, mostly clear.
        do {
            // A position in the middle is drawn again with a chance of 0.85: at (300, 500) a
            // Next() of 0.3 retries and 0.9 keeps it. Outside the middle the test stops early and
            // makes no extra draw, so the number of draws per position varies.
            x = rnd.Range(15, W - 15), y = rnd.Range(15, H - 15);
        } while (x > 140 && x < 400 && y > 260 && y < 900 && rnd.Next() < 0.85);
    };
    double x, y;
    if (design == "sparkles") {
        for (int i = 0; i < 34; ++i) {
            spot(x, y);
            Sparkle(cr, x, y, rnd.Range(8, 22), i % 3 ? Hex(0xffffff) : Hex(0xfff1a6), 0.95);
        }
    } else if (design == "hearts") {
        for (int i = 0; i < 26; ++i) {
            spot(x, y);
            Soft(cr, Heart(x, y, rnd.Range(10, 22), rnd.Range(-25, 25)), i % 2 ? Hex(0xff8fb8) : Hex(0xffc2d9), 2.5);
        }
    } else if (design == "bubbles") {
        for (int i = 0; i < 28; ++i) {
            spot(x, y);
            const double r = rnd.Range(8, 30);
            cairo_new_path(cr);
            Circle(x, y, r)(cr);
            Src(cr, Hex(0xd8f6ff), 0.35);
            // Keeps the circle for the rim stroked below, which uses a colour and alpha of its own
            // instead of the darkened fill that Soft would give.
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 2.5);
            Src(cr, Hex(0x8fd8f0), 0.9);
            cairo_stroke(cr);
            FlatFill(cr, Ellipse(x - r * 0.35, y - r * 0.4, r * 0.25, r * 0.14, -30), Hex(0xffffff), 0.9);
        }
    } else if (design == "confetti") {
        const Rgb colours[] = {Hex(0xff7aa8), Hex(0xffd36e), Hex(0x7fd4ff), Hex(0x9be58a), Hex(0xc7a2ff)};
        for (int i = 0; i < 60; ++i) {
            spot(x, y);
            const double a = rnd.Range(0, 180);
            // The colours cycle by index, so the 60 pieces hold 12 of each of the five.
            FlatFill(cr, Ellipse(x, y, rnd.Range(5, 9), 3.2, a), colours[i % 5]);
        }
    } else if (design == "stars") {
        for (int i = 0; i < 24; ++i) {
            spot(x, y);
            Soft(cr, Star(x, y, rnd.Range(10, 22), 0, 5, -90, 0.3), i % 2 ? Hex(0xffe07a) : Hex(0xfff3c0), 2.5);
        }
    } else if (design == "petals") {
        for (int i = 0; i < 36; ++i) {
            spot(x, y);
            Soft(cr, Ellipse(x, y, rnd.Range(8, 13), rnd.Range(5, 7), rnd.Range(0, 180)), i % 2 ? Hex(0xffc6dc) : Hex(0xffe3ee), 1.5);
        }
    } else if (design == "snow") {
        for (int i = 0; i < 60; ++i) {
            spot(x, y);
            const double r = rnd.Range(2, 7);
            FlatFill(cr, Circle(x, y, r), Hex(0xffffff), 0.95);
        }
        for (int i = 0; i < 10; ++i) {
            spot(x, y);
            cairo_new_path(cr);
            // Three lines through the centre, 60 degrees apart and 24 long, form the six arms of a
            // crystal. They share one path, so a single stroke draws them all.
            for (int k = 0; k < 3; ++k) {
                const double a = k * M_PI / 3;
                Line({x - 12 * std::cos(a), y - 12 * std::sin(a)}, {x + 12 * std::cos(a), y + 12 * std::sin(a)})(cr);
            }
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            Src(cr, Hex(0xffffff));
            cairo_stroke(cr);
        }
    } else if (design == "notes") {
        for (int i = 0; i < 18; ++i) {
            spot(x, y);
            const Rgb c = i % 2 ? Hex(0xb48cf0) : Hex(0xff8fb8);
            Soft(cr, Ellipse(x, y, 10, 7.5, -20), c, 2);
            // Stem and flag have no outline, as the stem is only 4 pixels wide. Every third note
            // gets a flag, which makes 6 of 18.
            Soft(cr, RRect(x + 7, y - 34, x + 11, y - 2, 2), c, 0);
            if (i % 3 == 0) Soft(cr, Poly({{x + 9, y - 34}, {x + 24, y - 26}, {x + 24, y - 20}, {x + 9, y - 26}}), c, 0);
        }
    } else {
        throw std::runtime_error("unknown decoration design " + design);
    }
}

void Scene(cairo_t* cr, const std::string& design) {
    // Built once on first use; the language makes that initialisation safe across the worker
    // threads, and afterwards the map is only read. A new scene needs an entry here and its name
    // in SceneDesigns().
    static const std::map<std::string, std::function<void(cairo_t*)>> scenes{
        {"bedroom", SceneBedroom}, {"park", ScenePark},     {"beach", SceneBeach},   {"night", SceneNight},
        {"stage", SceneStage},     {"castle", SceneCastle}, {"candy", SceneCandy},   {"space", SceneSpace},
        {"forest", SceneForest},   {"snow", SceneSnow},     {"garden", SceneGarden},
    };
    auto it = scenes.find(design);
    if (it == scenes.end()) throw std::runtime_error("unknown scene design " + design);
    it->second(cr);
}

}  // namespace

const std::vector<std::string>& SceneDesigns() {
    static const std::vector<std::string> d{"bedroom", "park", "beach", "night", "stage", "castle",
                                            "candy",   "space", "forest", "snow", "garden"};
    return d;
}
// These names must match the branches in Gradient(), which throws for others. DecorDesigns() is
// tied to Decor() in the same way.
const std::vector<std::string>& GradientDesigns() {
    static const std::vector<std::string> d{"rise", "fall", "halo", "diagonal", "vignette", "bands", "rays", "waves"};
    return d;
}
const std::vector<std::string>& DecorDesigns() {
    static const std::vector<std::string> d{"sparkles", "hearts", "bubbles", "confetti", "stars", "petals", "snow", "notes"};
    return d;
}

// Draws the item's picture stretched to w by h at the current origin. Types other than the three
// below draw nothing, a solid colour among them. The save and restore also keep the scale, line
// and fill settings of the painters from reaching the caller.
void DrawBackgroundPicture(cairo_t* cr, const Item& item, double w, double h) {
    cairo_save(cr);
    cairo_scale(cr, w / W, h / H);
    if (item.type == "Background") Scene(cr, item.picture);
    else if (item.type == "BackgroundGradient") Gradient(cr, item.picture);
    else if (item.type == "BackgroundDecor") Decor(cr, item.picture);
    cairo_restore(cr);
}

// Draws a preview in the square of side s at (x, y). No clip is set here, so whatever extends past
// the square is held back only by a clip already on `cr`.
void DrawBackgroundThumbnail(cairo_t* cr, const Item& item, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (item.type == "BackgroundSolid") {
        const Rgb c = item.main;
        cairo_rectangle(cr, 0, 0, s, s);
        Src(cr, c);
        cairo_fill(cr);
        // A soft white highlight up and left of the centre, so the solid colour looks like a
        // swatch. It fades to nothing at 0.7 * s.
        cairo_pattern_t* g = cairo_pattern_create_radial(s * 0.3, s * 0.25, 0, s * 0.3, s * 0.25, s * 0.7);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    } else {
        // Portrait picture scaled to cover the square, showing its middle.
        const double scale = s / W, ph = H * scale;
        // Gradients and decorations are partly transparent, so they get a backing first: near
        // white under the tinted gradient, violet under decorations, whose white parts would
        // vanish on a light card. It is painted before the shift so that it fills the square
        // itself.
        if (item.type == "BackgroundGradient") {
            cairo_rectangle(cr, 0, 0, s, s);
            Src(cr, Hex(0xfbf8ff));
            cairo_fill(cr);
        } else if (item.type == "BackgroundDecor") {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, s);
            cairo_pattern_add_color_stop_rgb(g, 0, 0x9a / 255.0, 0x86 / 255.0, 0xd6 / 255.0);
            cairo_pattern_add_color_stop_rgb(g, 1, 0x6f / 255.0, 0x5f / 255.0, 0xb0 / 255.0);
            cairo_rectangle(cr, 0, 0, s, s);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        // Scenes and gradients show their middle; decorations their busier top.
        if (item.type != "BackgroundDecor") cairo_translate(cr, 0, -(ph - s) * 0.5);
        if (item.type == "BackgroundGradient") {
            // The game tints the white gradient with the item colour; show it tinted.
            cairo_push_group(cr);
            DrawBackgroundPicture(cr, item, s, ph);
            cairo_pattern_t* mask = cairo_pop_group(cr);
            Src(cr, item.main);
            // Paints the item colour through the alpha of the group, so the white of the gradient
            // no longer shows. The group keeps its position, and the popped pattern belongs to
            // this code until it is destroyed.
            cairo_mask(cr, mask);
            cairo_pattern_destroy(mask);
        } else {
            DrawBackgroundPicture(cr, item, s, ph);
        }
    }
    cairo_restore(cr);
}

// Renders, indexes and writes the pages in that order. Every surface stays in memory until the
// function returns, since the atlas entries only borrow them.
void WriteBackgrounds(const fs::path& dir, const Content& content, int threads) {
    // Points into content.items, which must not change while this runs. Items without a picture
    // get no page and no index entry.
    std::vector<const Item*> pictured;
    for (const Item& it : content.items)
        if (!it.picture.empty()) pictured.push_back(&it);
    // Sized before the workers start, so each one fills only its own slot and no lock is needed.
    std::vector<Surface> pictures(pictured.size());
    ParallelFor(pictured.size(), threads, [&](size_t i) {
        pictures[i] = NewSurface(BG_W, BG_H);
        cairo_t* cr = cairo_create(pictures[i].get());
        DrawBackgroundPicture(cr, *pictured[i], BG_W, BG_H);
        cairo_destroy(cr);
        cairo_surface_flush(pictures[i].get());
    });
    // One picture a page: the stage shows one background (and perhaps one decoration) at a
    // time, so only the pictures worn are in memory.
    nlohmann::json index = {{"pages", nlohmann::json::array()}, {"items", nlohmann::json::object()}};
    std::vector<std::string> stems;
    for (size_t i = 0; i < pictured.size(); ++i) {
        // Maps the skin to the position of its page in "pages", which is also the number in the
        // file name. Two items with the same skin would share one key, and the later one would
        // win.
        index["items"][pictured[i]->skin] = i;
        stems.push_back("backgrounds_" + std::to_string(i));
        index["pages"].push_back(stems.back() + ".json");
    }
    // Adds the gap on both sides and rounds up to a multiple of 4: a picture width of 540 gives
    // 544, and 541 gives 548.
    const int pageWidth = (BG_W + 2 * REGION_GAP + 3) / 4 * 4;
    ParallelFor(pictured.size(), threads, [&](size_t i) {
        // The entry is placed by hand, one gap in from the left and the top, so no packing is
        // needed. PAGE_SIZE is only the upper limit for the height, as WritePage crops the page to
        // the used part.
        WritePage(dir, stems[i], {{pictured[i]->skin, pictures[i].get(), BG_W, BG_H, REGION_GAP, REGION_GAP}}, pageWidth, PAGE_SIZE);
    });
    WriteJson(dir / "backgrounds_index.json", index);
    // Runs after the new index is written, so pages left from a longer list are removed only once
    // the index has stopped naming them.
    RemoveOtherPages(dir, "backgrounds_", {stems.begin(), stems.end()});
}

}  // namespace ArtGen
