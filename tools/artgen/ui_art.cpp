/*
 * Draws the interface pictures and the app icon as cairo vectors. Three tables map a picture name
 * to its drawing function; UiPictures walks them to list names and sizes, and RenderUiPicture
 * searches the same tables, so a new entry is listed and drawn without further wiring. The
 * remaining pictures are listed by hand and need a matching branch in RenderUiPicture. Drawings
 * hand Path functions, which add an outline to the current cairo path, to a few helpers that fill,
 * shade and stroke it. Pictures get their own surface and context, so parallel writers share just
 * the tables and the content, which they read.
 */
#include "tools/artgen/ui_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>

#include "tools/artgen/atlas_pack.h"
#include "tools/artgen/generator.h"
#include "tools/artgen/rig.h"
#include "tools/artgen/shapes.h"

namespace ArtGen {
namespace fs = std::filesystem;

namespace {

// Interface drawings use pixel coordinates with y down (cairo's own), unlike the rig.
constexpr double PI = M_PI;

// Changing a colour here also moves the shadow, highlight and outline shades that ToneOf derives
// from it wherever it is used as a fill.
const Rgb PLUM = Hex(0x46285a);
const Rgb WHITE = Hex(0xffffff);
const Rgb PINK = Hex(0xffc4dc);
const Rgb HOT_PINK = Hex(0xff80aa);
const Rgb LILAC = Hex(0xdccbf7);
const Rgb PURPLE = Hex(0x9b7be0);
const Rgb MINT = Hex(0xbff0dc);
const Rgb SKY = Hex(0xc6e2ff);
const Rgb LEMON = Hex(0xfff0a0);
const Rgb PEACH = Hex(0xffe4d2);
const Rgb GOLD = Hex(0xffc440);
const Rgb CORAL = Hex(0xff7864);
const Rgb GREEN = Hex(0x60c878);
const Rgb TEAL = Hex(0x40c8d2);

void SetColour(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha); }

// Drawings fill this by position, as in {4, 0.6, 0}, so the field order must stay as it is. The
// shadow and light values are strengths: they multiply sizes that Blob works out from the shape's
// bounding box, whereas the line is an absolute width in drawing units.
struct Style {
    double line = 5;          // outline width; 0: none
    double shadow = 1;        // crescent along the lower right; 0: none
    double light = 1;         // highlight at the upper left; 0: none
    bool plumLine = false;    // outline in plum instead of a darker shade of the fill
};

// A shape in the house style: flat fill, one soft shadow crescent, one small highlight and an
// outline in a darker shade of the fill (or plum for the tab glyphs).
void Blob(cairo_t* cr, const Path& path, Rgb fill, const Style& s = {}) {
    // The path function runs up to three times here, because clipping and filling use up the
    // current path. It must therefore add the same outline on each call. A path the caller has
    // begun but not yet painted is lost.
    const Tone t = ToneOf(fill);
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    const double w = x1 - x0, h = y1 - y0;
    SetColour(cr, t.fill);
    // With no shadow this fill is what stays visible. The path is preserved because the clip below
    // still needs it.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    if (s.shadow > 0) {
        // The offset is 12 percent of the shorter side, held between 2 and 12 and then multiplied
        // by the strength. A circle of radius 36 in the TAB style gives 72 * 0.12 = 8.64, times
        // 0.8 = 6.91, so the copy below moves 5.53 left and 6.91 up. The limits apply before the
        // strength, so a weak shadow can end below 2.
        const double d = std::clamp(std::min(w, h) * 0.12, 2.0, 12.0) * s.shadow;
        SetColour(cr, t.shadow);
        // The clip is flooded with the shadow shade and then covered by a copy of the shape
        // shifted to the upper left. What the copy leaves bare is the crescent at the lower right.
        cairo_paint(cr);
        cairo_save(cr);
        cairo_translate(cr, -d * 0.8, -d);
        cairo_new_path(cr);
        path(cr);
        SetColour(cr, t.fill);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (s.light > 0) {
        // The radii follow the bounding box, with limits that keep the spot visible on tiny shapes
        // and small on large ones. For the same circle of radius 36 with light 0.9 they are 7.78
        // and 4.54, centred 30 percent across and 24 percent down. The clip cuts off whatever
        // falls outside the shape.
        const double rx = std::clamp(w * 0.12, 1.5, 16.0) * s.light, ry = std::clamp(h * 0.07, 1.2, 9.0) * s.light;
        cairo_new_path(cr);
        Ellipse(x0 + w * 0.3, y0 + h * 0.24, rx, ry, -25)(cr);
        SetColour(cr, t.light, 0.95);
        cairo_fill(cr);
    }
    // The clip has to go before the outline is stroked, since half of the line lies outside the
    // path and would be cut away.
    cairo_restore(cr);
    if (s.line > 0) {
        cairo_new_path(cr);
        path(cr);
        cairo_set_line_width(cr, s.line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColour(cr, s.plumLine ? PLUM : t.line);
        cairo_stroke(cr);
    }
    // The current path is not part of what cairo_save and cairo_restore cover, so it is emptied by
    // hand. Callers that append a path straight after a Blob rely on this.
    cairo_new_path(cr);
    cairo_restore(cr);
}

// A plain fill without shading or outline. It respects the caller's clip and transform, and like
// Blob it discards a pending path and leaves an empty one behind.
void Flat(cairo_t* cr, const Path& path, Rgb fill, double alpha = 1) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    SetColour(cr, fill, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// No dash is set here, so a dash pattern the caller has put on the context applies to the line;
// DrawStage uses that for the stitched ring. Caps and joins are round, so an open line reaches
// half its width beyond its end points.
void Stroke(cairo_t* cr, const Path& path, Rgb colour, double width, double alpha = 1) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, colour, alpha);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A thick open line with an outline: the outline colour under a narrower fill.
void Tube(cairo_t* cr, const Path& path, Rgb fill, double width, double line, Rgb lineColour) {
    // In this overload the outline is counted per side: a width of 8 with a line of 4.5 strokes 17
    // wide underneath and leaves 4.5 showing on either edge. A path made of several pieces gets
    // its outlines first and its fills after, so crossings stay open.
    Stroke(cr, path, lineColour, width + 2 * line);
    Stroke(cr, path, fill, width);
}
// Here the line is given as for Blob, whose stroke shows just its outer half beyond the shape. A
// value of 5 becomes 3 per side, so a tube 16 wide is stroked 22 wide underneath. The same number
// passed to the overload with a line colour gives a much heavier outline.
void Tube(cairo_t* cr, const Path& path, Rgb fill, double width, double line = 5) {
    Tube(cr, path, fill, width, line / 2 + 0.5, ToneOf(fill).line);
}

// Runs `draw` with the drawing turned about (cx, cy) and scaled.
void Turned(cairo_t* cr, double cx, double cy, double deg, double scale, const std::function<void()>& draw) {
    // The calls act on points in reverse order: the pivot moves to the origin, then scaling,
    // turning and moving back follow. With y down, positive degrees turn clockwise on screen. Line
    // widths are scaled too, so a 4.5 outline at scale 0.95 comes out 4.28 wide. Saves and
    // restores inside the callback must balance.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg * PI / 180);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -cx, -cy);
    draw();
    cairo_restore(cr);
}

// The inner radius is 28 percent of the outer one, for example 3.92 for a sparkle of radius 14,
// which gives thin points.
void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1) {
    Flat(cr, Star(cx, cy, r, r * 0.28, 4, -90, 0.15), c, alpha);
}

// The points are moved into the closure, so a temporary list is fine. The line stays open, and an
// empty list adds no segment. The new sub-path keeps it from being joined to whatever was on the
// path before.
Path Polyline(std::vector<Pt> pts) {
    return [pts = std::move(pts)](cairo_t* cr) {
        cairo_new_sub_path(cr);
        for (size_t i = 0; i < pts.size(); ++i) {
            if (i == 0) cairo_move_to(cr, pts[i].x, pts[i].y);
            else cairo_line_to(cr, pts[i].x, pts[i].y);
        }
    };
}

// Adds part of an ellipse by drawing a unit circle arc under a scaled matrix. The matrix is
// restored before anything is stroked, so the line keeps an even width, while the points stay
// because the path survives the restore. Angles run clockwise from the right with y down: 200 to
// 340 is an upper arc, 20 to 160 a lower one. Both radii must be nonzero, as cairo rejects a
// matrix that cannot be inverted.
Path Ellipsed(double cx, double cy, double rx, double ry, double a0, double a1) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, a0 * PI / 180, a1 * PI / 180);
        cairo_restore(cr);
    };
}

// Fills with a vertical blend between y0 and y1, given in the same coordinates as the path. Beyond
// those two heights the end colours simply continue.
void Gradient(cairo_t* cr, const Path& path, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the source, so giving up this one right after use is
    // correct and prevents a leak.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// --- slot tab glyphs (96 x 96, plum outlines, white and pastel fills) ---

const Style TAB{4.5, 0.8, 0.9, true};
// A thinner line and weaker shading for small parts laid over a main shape drawn in TAB.
const Style TAB_THIN{3.5, 0.6, 0.6, true};

// Offsets count from the centre line and from the top edge and are multiplied by s, while the
// outline widths in the style are not. At top 12 and scale 1.05 the dress ends at y 85.5 and its
// hem runs from 10.2 to 85.8 around x 48. The wardrobe card uses it too, so changes to the shape
// show there as well.
void TabDress(cairo_t* cr, double cx, double top, double s, Rgb fill, const Style& st) {
    auto P = [&](double x, double y) { return Pt{cx + x * s, top + y * s}; };
    Blob(cr, Poly({P(-10, 0), P(10, 0), P(13, 26), P(36, 70), P(-36, 70), P(-13, 26)}), fill, st);
    Blob(cr, RRect(cx - 15 * s, top + 22 * s, cx + 15 * s, top + 30 * s, 3 * s), WHITE, st);
}

using Drawer = std::function<void(cairo_t*, const Content&)>;

// The key is at once the picture's name, its file name and, through the prefix before the
// underscore, its group on the contact sheets. The map keeps keys sorted, which fixes the order in
// UiPictures. The table is built on the first call, and the language makes that first build safe
// across threads. The card and icon tables follow the same rules.
const std::map<std::string, Drawer>& TabDrawers() {
    static const std::map<std::string, Drawer> m = {
        {"tab_bodycolor", [](cairo_t* cr, const Content&) {
             // The hole is part of the path, so Blob's clip and outline follow it as well.
             Blob(cr, WithHoles(Smooth({{14, 52}, {20, 28}, {44, 15}, {72, 19}, {86, 40}, {80, 62}, {62, 70}, {50, 66}, {44, 80}, {24, 80}}, 0.8),
                               {Circle(34, 64, 7)}),
                  WHITE, TAB);
             Blob(cr, Circle(30, 40, 8), HOT_PINK, TAB_THIN);
             Blob(cr, Circle(49, 30, 8), Hex(0x8fc4ff), TAB_THIN);
             Blob(cr, Circle(68, 38, 8), Hex(0x7fdcb0), TAB_THIN);
             Blob(cr, Circle(66, 58, 7), GOLD, TAB_THIN);
         }},
        {"tab_background", [](cairo_t* cr, const Content&) {
             const Path frame = RRect(10, 16, 86, 80, 10);
             Blob(cr, frame, SKY, TAB);
             cairo_save(cr);
             // Appended directly, without a new path, which works because Blob leaves the path
             // empty. The clip then trims the hills, whose corners reach x 4 and 92 and y 84, to
             // the frame ending at 86 and 80.
             frame(cr);
             cairo_clip(cr);
             Blob(cr, Poly({{4, 84}, {32, 46}, {48, 64}, {64, 48}, {92, 84}}), MINT, TAB_THIN);
             cairo_restore(cr);
             Blob(cr, Circle(66, 34, 8), LEMON, TAB_THIN);
             // The hills were painted over the inner half of the frame's outline, so it is stroked
             // once more on top, after the clip is gone.
             Stroke(cr, frame, PLUM, 4.5);
         }},
        {"tab_backgroundsolid", [](cairo_t* cr, const Content&) {
             Blob(cr, RRect(14, 14, 82, 82, 14), LILAC, TAB);
             Blob(cr, Circle(48, 48, 14), WHITE, TAB_THIN);
             Flat(cr, Circle(48, 48, 8), HOT_PINK);
         }},
        {"tab_backgroundgradient", [](cairo_t* cr, const Content&) {
             // Blob knows flat fills only, so the blend, the highlight and the outline are put
             // together by hand here.
             const Path p = RRect(14, 14, 82, 82, 14);
             Gradient(cr, p, 14, 82, Hex(0xffb4d2), Hex(0xa9d4ff));
             Flat(cr, Ellipse(32, 28, 9, 4, -25), WHITE, 0.8);
             Stroke(cr, p, PLUM, 4.5);
         }},
        {"tab_backgrounddecor", [](cairo_t* cr, const Content&) {
             // The string comes first and the flags cover it. Their top edges follow its sag, at y
             // 25 on the sides and 32 in the middle, where the string reaches 34.
             Stroke(cr, SmoothOpen({{8, 20}, {48, 34}, {88, 20}}), PLUM, 3.5);
             const Rgb flags[] = {PINK, LEMON, MINT};
             const double xs[] = {22, 48, 74}, ys[] = {25, 32, 25};
             for (int i = 0; i < 3; ++i)
                 Blob(cr, Poly({{xs[i] - 11, ys[i]}, {xs[i] + 11, ys[i]}, {xs[i], ys[i] + 22}}), flags[i], TAB_THIN);
             Blob(cr, Star(48, 70, 18, 8, 5, -90, 0.3), LEMON, TAB);
             Sparkle(cr, 20, 68, 8, PLUM);
             Sparkle(cr, 78, 62, 6, PLUM);
         }},
        {"tab_socks", [](cairo_t* cr, const Content&) {
             Blob(cr, Smooth({{34, 12}, {60, 12}, {60, 56}, {80, 64}, {82, 80}, {62, 86}, {40, 82}, {34, 70}}, 0.5), WHITE, TAB);
             Blob(cr, RRect(31, 10, 63, 24, 5), PINK, TAB_THIN);
             Flat(cr, Circle(46, 44, 4), HOT_PINK);
             Flat(cr, Circle(54, 58, 4), HOT_PINK);
         }},
        {"tab_shoes", [](cairo_t* cr, const Content&) {
             Blob(cr, Smooth({{12, 70}, {16, 54}, {34, 50}, {50, 58}, {72, 58}, {88, 68}, {86, 78}, {14, 78}}, 0.6), PINK, TAB);
             Blob(cr, RRect(10, 72, 90, 84, 6), WHITE, TAB_THIN);
             Stroke(cr, Line({36, 52}, {56, 42}), PLUM, 5);
             Blob(cr, Circle(56, 42, 5), LEMON, TAB_THIN);
         }},
        {"tab_hat", [](cairo_t* cr, const Content&) {
             Blob(cr, Ellipse(48, 66, 40, 13), LILAC, TAB);
             Blob(cr, Smooth({{22, 66}, {26, 38}, {48, 24}, {70, 38}, {74, 66}}, 0.8), LILAC, TAB);
             Blob(cr, RRect(24, 54, 72, 64, 3), HOT_PINK, TAB_THIN);
             Blob(cr, Circle(64, 52, 7), LEMON, TAB_THIN);
         }},
        {"tab_dress", [](cairo_t* cr, const Content&) {
             // The straps are drawn first and run down to y 14, so the dress, which starts at 12,
             // hides their lower ends.
             Stroke(cr, Line({38, 14}, {38, 6}), PLUM, 4);
             Stroke(cr, Line({58, 14}, {58, 6}), PLUM, 4);
             TabDress(cr, 48, 12, 1.05, PINK, TAB);
         }},
        {"tab_accessory", [](cairo_t* cr, const Content&) {
             Blob(cr, Smooth({{46, 48}, {24, 26}, {10, 32}, {10, 64}, {24, 70}}, 0.7), PINK, TAB);
             Blob(cr, Smooth({{50, 48}, {72, 26}, {86, 32}, {86, 64}, {72, 70}}, 0.7), PINK, TAB);
             Blob(cr, Poly({{42, 54}, {32, 84}, {42, 80}, {46, 58}}), HOT_PINK, TAB_THIN);
             Blob(cr, Poly({{54, 54}, {64, 84}, {54, 80}, {50, 58}}), HOT_PINK, TAB_THIN);
             // The knot goes last because it covers the inner ends of both loops and both ribbons.
             Blob(cr, RRect(38, 36, 58, 60, 8), HOT_PINK, TAB);
         }},
        {"tab_cheekbone", [](cairo_t* cr, const Content&) {
             Blob(cr, Circle(48, 50, 36), PEACH, TAB);
             Flat(cr, Ellipse(26, 60, 10, 6), Hex(0xff8fb4), 0.9);
             Flat(cr, Ellipse(70, 60, 10, 6), Hex(0xff8fb4), 0.9);
             for (double x : {30.0, 66.0}) Stroke(cr, Ellipsed(x, 46, 7, 6, 200, 340), PLUM, 4.5);
             Stroke(cr, Ellipsed(48, 62, 6, 5, 20, 160), PLUM, 3.5);
         }},
        {"tab_shirt", [](cairo_t* cr, const Content&) {
             Blob(cr, Poly({{30, 14}, {40, 14}, {48, 22}, {56, 14}, {66, 14}, {88, 32}, {78, 46}, {68, 40}, {68, 84},
                            {28, 84}, {28, 40}, {18, 46}, {8, 32}}),
                  SKY, TAB);
             Blob(cr, Star(48, 54, 11, 5, 5, -90, 0.3), WHITE, TAB_THIN);
         }},
        {"tab_pants", [](cairo_t* cr, const Content&) {
             Blob(cr, Poly({{24, 14}, {72, 14}, {78, 86}, {56, 86}, {48, 40}, {40, 86}, {18, 86}}), Hex(0xb4cdf7), TAB);
             Blob(cr, RRect(24, 12, 72, 22, 3), WHITE, TAB_THIN);
             Stroke(cr, Line({48, 22}, {48, 34}), PLUM, 3);
         }},
        {"tab_mouth", [](cairo_t* cr, const Content&) {
             const Path mouth = [](cairo_t* c) {
                 cairo_move_to(c, 14, 38);
                 cairo_curve_to(c, 36, 46, 60, 46, 82, 38);
                 cairo_curve_to(c, 78, 66, 64, 80, 48, 80);
                 cairo_curve_to(c, 32, 80, 18, 66, 14, 38);
                 cairo_close_path(c);
             };
             Blob(cr, mouth, Hex(0xff9ab4), TAB);
             // The tongue reaches y 92 and the teeth start at y 30, both beyond the lips, so they
             // are clipped to the mouth. They also paint over the inner half of its outline, hence
             // the second stroke after the restore.
             cairo_save(cr);
             mouth(cr);
             cairo_clip(cr);
             Flat(cr, Ellipse(48, 80, 20, 12), Hex(0xff6f93));
             Flat(cr, RRect(26, 30, 70, 48, 4), WHITE);
             cairo_restore(cr);
             Stroke(cr, mouth, PLUM, 4.5);
         }},
        {"tab_jacket", [](cairo_t* cr, const Content&) {
             Blob(cr, Poly({{30, 12}, {66, 12}, {84, 24}, {90, 78}, {74, 80}, {70, 44}, {70, 86}, {26, 86}, {26, 44},
                            {22, 80}, {6, 78}, {12, 24}}),
                  MINT, TAB);
             Blob(cr, Poly({{34, 12}, {48, 46}, {62, 12}}), WHITE, TAB_THIN);
             Stroke(cr, Line({48, 46}, {48, 86}), PLUM, 3.5);
             Flat(cr, Circle(42, 60, 3.5), PLUM);
             Flat(cr, Circle(42, 72, 3.5), PLUM);
         }},
        {"tab_hair", [](cairo_t* cr, const Content&) {
             const Rgb hair = Hex(0xf7b8d4);
             // Painted from back to front: the mass of hair, the face over it, then the fringe,
             // whose lower edge cuts across the forehead.
             Blob(cr, RRect(16, 30, 80, 88, 22), hair, TAB);
             Blob(cr, Circle(48, 54, 25), PEACH, TAB_THIN);
             Blob(cr, PathBuilder({18, 58}).SmoothTo({{20, 30}, {48, 12}, {76, 30}, {78, 58}}).BulgeTo({66, 40}, -0.25)
                          .BulgeTo({48, 46}, -0.2).BulgeTo({34, 38}, -0.2).BulgeTo({18, 58}, -0.25).Close(),
                  hair, TAB);
             Blob(cr, Circle(74, 22, 7), LEMON, TAB_THIN);
         }},
        {"tab_eyes", [](cairo_t* cr, const Content&) {
             // Shadow and highlight are switched off, since the two white dots below serve as
             // reflections.
             Blob(cr, Ellipse(48, 52, 36, 26), WHITE, {4.5, 0, 0, true});
             Blob(cr, Ellipse(48, 54, 17, 20), Hex(0xa98be8), TAB_THIN);
             Flat(cr, Ellipse(48, 56, 8, 10), PLUM);
             Flat(cr, Circle(42, 46, 6), WHITE);
             Flat(cr, Circle(54, 62, 3), WHITE);
             Stroke(cr, Ellipsed(48, 52, 36, 26, 190, 350), PLUM, 8);
             Stroke(cr, Line({80, 36}, {88, 28}), PLUM, 5);
             Stroke(cr, Line({74, 30}, {79, 21}), PLUM, 5);
         }},
        {"tab_mask", [](cairo_t* cr, const Content&) {
             Blob(cr, WithHoles(Smooth({{8, 40}, {26, 28}, {48, 38}, {70, 28}, {88, 40}, {84, 60}, {66, 68}, {48, 58}, {30, 68}, {12, 60}}, 0.8),
                               {Ellipse(30, 48, 10, 7, 10), Ellipse(66, 48, 10, 7, -10)}),
                  LILAC, TAB);
             Blob(cr, Ellipse(82, 22, 6, 16, 30), PINK, TAB_THIN);
             Sparkle(cr, 48, 50, 6, HOT_PINK);
         }},
        {"tab_weapon", [](cairo_t* cr, const Content&) {
             // The sword is laid out upright from y 4 to 96 and then turned by 45 degrees. Its tip
             // at (48, 4) is 44 above the pivot, 41.8 after scaling, and lands near (77.6, 18.4),
             // which keeps the long shape inside the 96 pixel square.
             Turned(cr, 48, 48, 45, 0.95, [&] {
                 Blob(cr, Poly({{42, 62}, {42, 16}, {48, 4}, {54, 16}, {54, 62}}), SKY, TAB);
                 Blob(cr, RRect(30, 60, 66, 70, 5), GOLD, TAB_THIN);
                 Blob(cr, RRect(43, 70, 53, 86, 3), PURPLE, TAB_THIN);
                 Blob(cr, Circle(48, 90, 6), GOLD, TAB_THIN);
             });
         }},
        {"tab_blindfold", [](cairo_t* cr, const Content&) {
             Blob(cr, Circle(44, 52, 32), PEACH, TAB);
             Blob(cr, Poly({{74, 46}, {92, 40}, {86, 56}}), Hex(0xb58fe8), TAB_THIN);
             Blob(cr, Poly({{74, 50}, {90, 66}, {78, 70}}), Hex(0xb58fe8), TAB_THIN);
             Blob(cr, Smooth({{8, 42}, {44, 34}, {80, 42}, {80, 58}, {44, 52}, {8, 58}}, 0.4), Hex(0xb58fe8), TAB);
             Stroke(cr, Ellipsed(44, 68, 6, 5, 20, 160), PLUM, 3.5);
         }},
        {"tab_choker", [](cairo_t* cr, const Content&) {
             Tube(cr, Ellipsed(48, 36, 34, 16, 0, 180), Hex(0x9b7be0), 9, 2.5, PLUM);
             Tube(cr, Ellipsed(48, 36, 34, 16, 180, 360), Hex(0x9b7be0), 9, 2.5, PLUM);
             Stroke(cr, Line({48, 52}, {48, 60}), PLUM, 3.5);
             Blob(cr, Heart(48, 72, 14, 180), HOT_PINK, TAB);
         }},
        {"tab_earring_r", [](cairo_t* cr, const Content&) {
             Blob(cr, Smooth({{36, 14}, {60, 12}, {72, 30}, {66, 52}, {52, 62}, {42, 56}, {34, 40}}, 0.8), PEACH, TAB);
             Stroke(cr, SmoothOpen({{48, 24}, {60, 30}, {56, 44}, {48, 46}}), PLUM, 3.5);
             Stroke(cr, Circle(50, 68, 8), GOLD, 5);
             Stroke(cr, Circle(50, 68, 8), PLUM, 1.5, 0.8);
             Blob(cr, Heart(50, 84, 9, 0), HOT_PINK, TAB_THIN);
         }},
        {"tab_earring_l", [](cairo_t* cr, const Content&) {
             // Mirrors the drawing within the 96 pixel width: x becomes 96 - x, so 36 goes to 60.
             // Shadow and highlight are mirrored along with it and change sides. The ear and ring
             // repeat the numbers of tab_earring_r, so a change to one has to be made in the other
             // to keep the pair matching.
             cairo_save(cr);
             cairo_translate(cr, 96, 0);
             cairo_scale(cr, -1, 1);
             Blob(cr, Smooth({{36, 14}, {60, 12}, {72, 30}, {66, 52}, {52, 62}, {42, 56}, {34, 40}}, 0.8), PEACH, TAB);
             Stroke(cr, SmoothOpen({{48, 24}, {60, 30}, {56, 44}, {48, 46}}), PLUM, 3.5);
             Stroke(cr, Circle(50, 68, 8), GOLD, 5);
             Stroke(cr, Circle(50, 68, 8), PLUM, 1.5, 0.8);
             Blob(cr, Star(50, 84, 10, 4.5, 5, -90, 0.3), Hex(0x8fc4ff), TAB_THIN);
             cairo_restore(cr);
         }},
        {"tab_glasses", [](cairo_t* cr, const Content&) {
             Stroke(cr, Line({12, 44}, {4, 36}), PLUM, 4.5);
             Stroke(cr, Line({84, 44}, {92, 36}), PLUM, 4.5);
             Stroke(cr, Ellipsed(48, 50, 9, 7, 200, 340), PLUM, 5);
             for (double x : {27.0, 69.0}) {
                 Flat(cr, Circle(x, 52, 17), SKY, 0.9);
                 Flat(cr, Ellipse(x - 6, 45, 5, 3, -30), WHITE);
                 Stroke(cr, Circle(x, 52, 17), PLUM, 5.5);
             }
         }},
        {"tab_necklace", [](cairo_t* cr, const Content&) {
             Stroke(cr, Ellipsed(48, 20, 32, 40, 0, 180), PLUM, 2.5);
             // Eleven pearls sit every 15 degrees on the same half ellipse as the string; the two
             // ends are left out. For i = 3 the angle is 45 degrees and the pearl lands at about
             // (70.6, 48.3). The pendant drawn afterwards covers part of the middle one at (48,
             // 60).
             for (int i = 1; i < 12; ++i) {
                 const double a = PI * i / 12;
                 Blob(cr, Circle(48 + 32 * std::cos(a), 20 + 40 * std::sin(a), 5), WHITE, {2.5, 0.5, 0.5, true});
             }
             Blob(cr, Smooth({{48, 58}, {58, 72}, {48, 90}, {38, 72}}, 0.5), Hex(0xb58fe8), TAB);
         }},
        {"tab_wing", [](cairo_t* cr, const Content&) {
             Blob(cr, Smooth({{18, 78}, {14, 46}, {30, 20}, {58, 10}, {86, 14}, {78, 28}, {86, 38}, {72, 46}, {80, 58}, {62, 64}, {66, 74}, {40, 82}}, 0.7),
                  WHITE, TAB);
             Stroke(cr, SmoothOpen({{28, 60}, {44, 40}, {70, 22}}), PLUM, 3);
             Stroke(cr, SmoothOpen({{34, 70}, {52, 56}, {70, 46}}), PLUM, 3);
         }},
        {"tab_tail", [](cairo_t* cr, const Content&) {
             // A fluffy fox tail curling up, with a white tip.
             const Path tail = Smooth({{22, 88}, {14, 64}, {24, 38}, {46, 18}, {72, 10}, {86, 22}, {76, 40}, {56, 50}, {44, 66}, {40, 88}}, 0.8);
             Blob(cr, tail, Hex(0xffb58a), TAB);
             // The white tip is a plain circle cut to the tail by the clip. It covers part of the
             // outline, which is why the tail is stroked again below.
             cairo_save(cr);
             tail(cr);
             cairo_clip(cr);
             Flat(cr, Circle(80, 16, 20), WHITE);
             cairo_restore(cr);
             Stroke(cr, tail, PLUM, 4.5);
             Stroke(cr, SmoothOpen({{30, 74}, {32, 54}, {44, 38}}), PLUM, 3);
         }},
        {"tab_headphone", [](cairo_t* cr, const Content&) {
             // The band ends at (16, 56) and (80, 56), inside the areas of the ear cups, which are
             // drawn later and hide its round ends.
             Tube(cr, Arc(48, 56, 32, 180, 360), PINK, 8, 4.5, PLUM);
             Blob(cr, RRect(8, 46, 28, 82, 9), HOT_PINK, TAB);
             Blob(cr, RRect(68, 46, 88, 82, 9), HOT_PINK, TAB);
             Blob(cr, RRect(22, 52, 30, 76, 3), WHITE, TAB_THIN);
             Blob(cr, RRect(66, 52, 74, 76, 3), WHITE, TAB_THIN);
         }},
        {"tab_bag", [](cairo_t* cr, const Content&) {
             Tube(cr, Arc(48, 38, 18, 180, 360), WHITE, 6, 4.5, PLUM);
             Blob(cr, RRect(12, 36, 84, 86, 14), PINK, TAB);
             Blob(cr, Smooth({{12, 42}, {84, 42}, {48, 62}}, 0.3), HOT_PINK, TAB_THIN);
             Blob(cr, Circle(48, 58, 6), LEMON, TAB_THIN);
         }},
        {"tab_cloak", [](cairo_t* cr, const Content&) {
             Blob(cr, Poly({{36, 14}, {60, 14}, {72, 36}, {88, 84}, {48, 78}, {8, 84}, {24, 36}}), Hex(0xc9b0f5), TAB);
             Blob(cr, Poly({{40, 18}, {56, 18}, {60, 50}, {48, 74}, {36, 50}}), PINK, TAB_THIN);
             Blob(cr, Circle(48, 20, 7), GOLD, TAB_THIN);
         }},
        {"tab_boots", [](cairo_t* cr, const Content&) {
             Blob(cr, Smooth({{30, 12}, {58, 12}, {60, 56}, {80, 64}, {86, 82}, {30, 84}, {28, 48}}, 0.35), Hex(0xf5cfa8), TAB);
             Blob(cr, RRect(26, 10, 62, 24, 6), WHITE, TAB_THIN);
             Blob(cr, RRect(28, 78, 88, 88, 4), Hex(0xc9b0f5), TAB_THIN);
         }},
        {"tab_skirt", [](cairo_t* cr, const Content&) {
             Blob(cr, Poly({{30, 24}, {66, 24}, {88, 78}, {72, 84}, {60, 78}, {48, 84}, {36, 78}, {24, 84}, {8, 78}}), PINK, TAB);
             Blob(cr, RRect(28, 14, 68, 26, 4), HOT_PINK, TAB_THIN);
             // The pleats fan out from the centre at x 48: the one starting at 38 ends at 30, the
             // one starting at 58 ends at 66.
             for (double x : {38.0, 58.0}) Stroke(cr, Line({x, 30}, {x + (x - 48) * 0.8, 74}), PLUM, 3);
         }},
    };
    return m;
}

// --- hub mode cards (460 x 300; the bottom band is left for the game's label) ---

void CardBase(cairo_t* cr, Rgb top, Rgb bottom, Rgb rim) {
    // The card is inset by 5 because half of the 7 wide rim falls outside the path; 3.5 of the 5
    // are used, so the rim is not cut at the picture's edge.
    const Path card = RRect(5, 5, 455, 295, 42);
    Gradient(cr, card, 5, 295, top, bottom);
    // The pale discs reach past the rounded card and are clipped to it. The clip is dropped before
    // the rim is stroked, or the rim would lose its outer half.
    cairo_save(cr);
    card(cr);
    cairo_clip(cr);
    Flat(cr, Circle(70, 40, 90), WHITE, 0.16);
    Flat(cr, Circle(420, 250, 110), WHITE, 0.10);
    Flat(cr, Ellipse(150, 24, 110, 12), WHITE, 0.35);
    cairo_restore(cr);
    Stroke(cr, card, rim, 7);
    Stroke(cr, RRect(14, 14, 446, 286, 34), WHITE, 3, 0.45);
}

// Shapes scale with s around the point (cx, top), but the outline widths in the styles stay fixed.
// The dress is painted after the hook and the wire and hides the middle of the wire, leaving the
// two shoulder ends in view. Counted from top, the drawing spans roughly -4 to 150 units.
void Hanger(cairo_t* cr, double cx, double top, double s, Rgb dress, Rgb trim) {
    auto P = [&](double x, double y) { return Pt{cx + x * s, top + y * s}; };
    const Rgb metal = Hex(0xb9a7d6);
    Stroke(cr, SmoothOpen({P(-6, 10), P(-7, 2), P(0, -4), P(6, 2), P(0, 12)}), ToneOf(metal).line, 6 * s);
    Tube(cr, Poly({P(-34, 34), P(0, 12), P(34, 34)}), metal, 5 * s, 4);
    Blob(cr, Poly({P(-18, 22), P(18, 22), P(22, 56), P(58, 140), P(-58, 140), P(-22, 56)}), dress, {5, 1, 1.2});
    Blob(cr, Smooth({P(-58, 140), P(-30, 150), P(0, 142), P(30, 150), P(58, 140), P(0, 128)}, 0.6), trim, {4, 0.5, 0});
    Blob(cr, RRect(cx - 24 * s, top + 50 * s, cx + 24 * s, top + 62 * s, 5 * s), trim, {4, 0.5, 0.6});
    Blob(cr, Heart(cx, top + 90 * s, 10 * s, 180), WHITE, {3, 0, 0});
}

// Reaches 46 * s above and below the centre. On the battle card, at height 112 and scale 1.25,
// that is from 54.5 to 169.5.
Path Bolt(double cx, double cy, double s) {
    return Poly({{cx + 8 * s, cy - 46 * s}, {cx - 20 * s, cy + 6 * s}, {cx - 2 * s, cy + 6 * s}, {cx - 10 * s, cy + 46 * s},
                 {cx + 22 * s, cy - 8 * s}, {cx + 4 * s, cy - 8 * s}});
}

// The outline points span 80 * s, so the 2.6 of the cosplay card makes the mask about 208 wide.
// The eye holes tilt by opposite angles to keep the two halves symmetrical.
Path MaskPath(double cx, double cy, double s) {
    auto P = [&](double x, double y) { return Pt{cx + x * s, cy + y * s}; };
    return WithHoles(Smooth({P(-40, -8), P(-22, -20), P(0, -10), P(22, -20), P(40, -8), P(36, 12), P(18, 20), P(0, 10), P(-18, 20), P(-36, 12)}, 0.8),
                     {Ellipse(cx - 18 * s, cy, 10 * s, 7 * s, 10), Ellipse(cx + 18 * s, cy, 10 * s, 7 * s, -10)});
}

// The drawers start with CardBase, which fills the whole card and would hide whatever came before
// it. The motifs end at about y 221 of 300, clear of the band kept for the label.
const std::map<std::string, Drawer>& CardDrawers() {
    static const std::map<std::string, Drawer> m = {
        {"card_battle", [](cairo_t* cr, const Content&) {
             CardBase(cr, Hex(0xffc6d6), Hex(0xff8f8a), Hex(0xe05a70));
             // The pivot is the hanger's own anchor point, so the dress swings as if from its
             // hook. Ten degrees moves a point 140 below the pivot sideways by about 24 pixels,
             // and the opposite signs swing both hems towards the bolt in the middle.
             Turned(cr, 128, 40, -10, 1, [&] { Hanger(cr, 128, 40, 1.0, Hex(0xff8fba), WHITE); });
             Turned(cr, 332, 40, 10, 1, [&] { Hanger(cr, 332, 40, 1.0, Hex(0xa9c4ff), LEMON); });
             Blob(cr, Bolt(230, 112, 1.25), GOLD, {6, 1, 1.2});
             Sparkle(cr, 196, 52, 14, WHITE);
             Sparkle(cr, 268, 176, 12, WHITE);
             Sparkle(cr, 272, 60, 8, LEMON);
             Sparkle(cr, 188, 170, 8, LEMON);
         }},
        {"card_cosplay", [](cairo_t* cr, const Content&) {
             CardBase(cr, Hex(0xe6d2ff), Hex(0xa884ea), Hex(0x7d58c8));
             Turned(cr, 186, 112, -8, 1, [&] {
                 // The feather is painted first so that the mask covers its root.
                 Blob(cr, Ellipse(226, 58, 12, 34, 35), PINK, {4, 0.6, 0.8});
                 Blob(cr, MaskPath(186, 112, 2.6), Hex(0xff9ec8), {6, 1, 1.4});
                 Flat(cr, Circle(186, 96, 6), WHITE, 0.9);
                 Sparkle(cr, 186, 130, 10, GOLD);
             });
             Turned(cr, 340, 110, 25, 1, [&] {
                 Blob(cr, RRect(334, 108, 346, 214, 6), WHITE, {5, 0.6, 0.6});
                 for (double y : {130.0, 160.0, 190.0}) Flat(cr, RRect(334, y, 346, y + 10, 2), HOT_PINK);
                 Blob(cr, Star(340, 84, 40, 18, 5, -90, 0.3), GOLD, {6, 1, 1.2});
             });
             Sparkle(cr, 300, 36, 12, WHITE);
             Sparkle(cr, 400, 60, 9, WHITE);
             Sparkle(cr, 90, 190, 10, WHITE);
             Sparkle(cr, 70, 60, 8, LEMON);
         }},
        {"card_wardrobe", [](cairo_t* cr, const Content&) {
             CardBase(cr, Hex(0xc8f7e8), Hex(0x5ccdc0), Hex(0x2f9c94));
             const Rgb wood = Hex(0xfff6ea);
             Blob(cr, RRect(146, 26, 314, 218, 16), wood, {6, 1, 0.8});
             Flat(cr, RRect(160, 40, 300, 206, 8), Hex(0xd6c4f0));
             Tube(cr, Line({166, 58}, {294, 58}), Hex(0xb9a7d6), 5, 3);
             const Rgb dresses[] = {HOT_PINK, GOLD, Hex(0x8fc4ff)};
             // The dresses stand 38 apart, but at scale 0.95 a hem is about 68 wide, so a later
             // dress overlaps the one before it. The short hook line ends at y 68 and is covered
             // by the dress, which starts at 66.
             for (int i = 0; i < 3; ++i) {
                 const double x = 192 + 38 * i;
                 Stroke(cr, Line({x, 58}, {x, 68}), PLUM, 3);
                 TabDress(cr, x, 66, 0.95, dresses[i], {4, 0.8, 0.8});
             }
             Blob(cr, Smooth({{176, 196}, {180, 184}, {194, 182}, {206, 190}, {206, 198}}, 0.5), HOT_PINK, {4, 0.6, 0.6});
             Blob(cr, Smooth({{254, 196}, {254, 188}, {266, 182}, {280, 184}, {284, 196}}, 0.5), HOT_PINK, {4, 0.6, 0.6});
             // the open doors
             Blob(cr, Poly({{146, 30}, {96, 50}, {96, 196}, {146, 214}}), Hex(0xffe9d6), {6, 1, 0.8});
             Blob(cr, Poly({{314, 30}, {364, 50}, {364, 196}, {314, 214}}), Hex(0xffe9d6), {6, 1, 0.8});
             Flat(cr, Circle(132, 124, 5), Hex(0xc08a5a));
             Flat(cr, Circle(328, 124, 5), Hex(0xc08a5a));
             Blob(cr, Heart(120, 86, 10, 180), PINK, {3, 0, 0});
             Blob(cr, Heart(340, 86, 10, 180), PINK, {3, 0, 0});
             Sparkle(cr, 60, 50, 12, WHITE);
             Sparkle(cr, 400, 44, 10, WHITE);
             Sparkle(cr, 404, 180, 8, WHITE);
         }},
        {"card_gacha", [](cairo_t* cr, const Content&) {
             CardBase(cr, Hex(0xfff0b0), Hex(0xffa850), Hex(0xe07a28));
             // body
             Blob(cr, RRect(170, 120, 290, 218, 18), Hex(0xff6f8f), {6, 1, 1});
             Blob(cr, RRect(196, 174, 236, 206, 8), Hex(0x8a5aa8), {4, 0.5, 0});
             Blob(cr, Circle(262, 150, 14), GOLD, {4, 0.8, 1});
             Flat(cr, RRect(256, 146, 268, 154, 3), ToneOf(GOLD).line);
             // dome
             cairo_save(cr);
             const Path dome = Circle(230, 80, 64);
             dome(cr);
             // Keeps the capsules inside the glass. The one at (196, 112) is 46.7 from the dome's
             // centre and has radius 19, so it would reach 65.7 where the dome ends at 64.
             cairo_clip(cr);
             Flat(cr, dome, Hex(0xe8f6ff), 0.9);
             const Rgb caps[] = {HOT_PINK, Hex(0x8fc4ff), Hex(0x7fdcb0), Hex(0xb58fe8), GOLD, Hex(0xff9a7a)};
             const double px[] = {196, 232, 268, 212, 252, 230}, py[] = {112, 118, 110, 84, 86, 56};
             for (int i = 0; i < 6; ++i) {
                 Blob(cr, Circle(px[i], py[i], 19), caps[i], {4, 0.6, 0.8});
                 // A nested clip turns the capsule's upper half white: the rectangle ends at the
                 // centre height and the circle trims its corners. The inner restore brings back
                 // the dome's clip alone, and the outline is stroked again because the white
                 // covered part of it.
                 cairo_save(cr);
                 Circle(px[i], py[i], 19)(cr);
                 cairo_clip(cr);
                 Flat(cr, RRect(px[i] - 20, py[i] - 20, px[i] + 20, py[i], 0), WHITE, 0.85);
                 cairo_restore(cr);
                 Stroke(cr, Circle(px[i], py[i], 19), ToneOf(caps[i]).line, 4);
             }
             cairo_restore(cr);
             Flat(cr, Ellipse(204, 46, 16, 8, -35), WHITE, 0.9);
             // Stroked after the clip is dropped, so the rim keeps its full width and covers the
             // cut edges of the capsules.
             Stroke(cr, dome, Hex(0x7fa4c8), 6);
             Blob(cr, RRect(214, 8, 246, 22, 6), Hex(0xff6f8f), {5, 0.5, 0.5});
             Sparkle(cr, 110, 60, 14, WHITE);
             Sparkle(cr, 350, 70, 12, WHITE);
             Sparkle(cr, 340, 190, 9, WHITE);
             Sparkle(cr, 124, 180, 9, WHITE);
         }},
    };
    return m;
}

// --- round icons (120 x 120, full colour) ---

Path Gear(double cx, double cy, double rOut, double rIn, int teeth) {
    // Uses four corners per tooth, two on the outer radius and two on the inner. With 8 teeth
    // there are 32 corners, 11.25 degrees apart. The half step back puts the first two at -5.625
    // and 5.625 degrees, which centres a tooth exactly on the right-hand side.
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        for (int i = 0; i < teeth * 4; ++i) {
            const double a = 2 * PI * (i - 0.5) / (teeth * 4);
            const double r = (i % 4 == 0 || i % 4 == 1) ? rOut : rIn;
            const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    };
}

const std::map<std::string, Drawer>& IconDrawers() {
    static const std::map<std::string, Drawer> m = {
        {"icon_archive", [](cairo_t* cr, const Content&) {
             Blob(cr, RRect(20, 14, 104, 106, 12), Hex(0xb58fe8));
             Blob(cr, RRect(14, 14, 34, 106, 8), Hex(0x9b7be0));
             // The pivot (66, 58) is the centre of the photo's rectangle, so it tilts in place.
             // Its shapes are given upright.
             Turned(cr, 66, 58, -8, 1, [&] {
                 Blob(cr, RRect(42, 30, 90, 86, 4), WHITE, {4, 0.6, 0});
                 Flat(cr, RRect(48, 36, 84, 70, 2), SKY);
                 Flat(cr, Poly({{48, 70}, {60, 54}, {70, 64}, {76, 58}, {84, 70}}), Hex(0x7fdcb0));
                 Flat(cr, Circle(76, 44, 5), GOLD);
             });
             Blob(cr, Heart(92, 94, 11, 180), HOT_PINK, {4, 0.5, 0.8});
         }},
        {"icon_reset", [](cairo_t* cr, const Content&) {
             // A circular arrow: the line runs clockwise from the lower right round to the left,
             // where the head continues it.
             const double cx = 60, cy = 62, r = 34, a0 = 240, a1 = 530;
             // The arc starts at 240 degrees, the upper left, and sweeps 290 degrees clockwise
             // over the top, the right and the bottom to 530, the same direction as 170. That
             // leaves a gap of 70 degrees for the arrow head.
             Tube(cr, Arc(cx, cy, r, a0, a1), PURPLE, 16, 5);
             const double e = a1 * PI / 180;
             const Pt at{cx + r * std::cos(e), cy + r * std::sin(e)};
             // The travel vector is the derivative of the circle point by the angle, so it points
             // the way the arc was running. At 530 degrees the end lies near (26.5, 67.9) and the
             // vector is about (-0.17, -0.98), almost straight up.
             const Pt t{-std::sin(e), std::cos(e)}, n{std::cos(e), std::sin(e)};   // travel, outwards
             // The tip is 24 ahead of the arc's end, and the base lies 4 behind it and 20 to
             // either side. The 40 wide base stands out well from the line, which is 22 wide with
             // its outline. Changing the arc's angles or radius moves the head along.
             Blob(cr, Poly({{at.x + t.x * 24, at.y + t.y * 24}, {at.x - n.x * 20 - t.x * 4, at.y - n.y * 20 - t.y * 4},
                            {at.x + n.x * 20 - t.x * 4, at.y + n.y * 20 - t.y * 4}}),
                  PURPLE, {5, 0.6, 0.8});
             Flat(cr, Ellipse(80, 84, 6, 4, -40), WHITE, 0.8);
         }},
        {"icon_shuffle", [](cairo_t* cr, const Content&) {
             // Both dice turn about their own centres, (76, 48) and (48, 74). The white one comes
             // second and overlaps the pink one.
             Turned(cr, 76, 48, 14, 1, [&] {
                 Blob(cr, RRect(50, 22, 102, 74, 12), HOT_PINK);
                 for (Pt p : {Pt{64, 36}, Pt{88, 60}, Pt{76, 48}}) Flat(cr, Circle(p.x, p.y, 5), WHITE);
             });
             Turned(cr, 48, 74, -10, 1, [&] {
                 Blob(cr, RRect(16, 42, 80, 106, 14), WHITE);
                 for (Pt p : {Pt{32, 58}, Pt{64, 58}, Pt{32, 90}, Pt{64, 90}, Pt{48, 74}}) Flat(cr, Circle(p.x, p.y, 6), PURPLE);
             });
         }},
        {"icon_photo", [](cairo_t* cr, const Content&) {
             Blob(cr, RRect(36, 20, 72, 40, 6), Hex(0xff9ab8));
             Blob(cr, RRect(10, 32, 110, 100, 16), HOT_PINK);
             Blob(cr, Circle(60, 66, 25), WHITE, {5, 0.5, 0});
             Blob(cr, Circle(60, 66, 16), Hex(0x7f6fd0), {4, 0.8, 1.4});
             Blob(cr, RRect(84, 42, 100, 52, 3), LEMON, {3, 0, 0});
         }},
        {"icon_confirm", [](cairo_t* cr, const Content&) {
             const Path check = Polyline({{24, 62}, {50, 88}, {98, 34}});
             // The darker stroke is 32 wide under a green one of 22, so 5 shows on either side.
             Stroke(cr, check, ToneOf(GREEN).line, 32);
             Stroke(cr, check, GREEN, 22);
             Stroke(cr, Line({28, 62}, {42, 76}), Lighten(GREEN, 0.6), 6);
         }},
        {"icon_home", [](cairo_t* cr, const Content&) {
             Blob(cr, RRect(78, 18, 92, 48, 3), Hex(0xd08a6a));
             Blob(cr, RRect(24, 52, 96, 106, 8), Hex(0xfff3e2));
             Blob(cr, Poly({{60, 12}, {112, 58}, {8, 58}}), CORAL);
             Blob(cr, RRect(50, 72, 70, 106, 9), Hex(0xb58fe8), {4, 0.6, 0.6});
             // With line, shadow and light at zero, Blob reduces to a flat fill in ToneOf's fill
             // colour.
             Blob(cr, Heart(60, 40, 8, 180), WHITE, {0, 0, 0});
         }},
        {"icon_video", [](cairo_t* cr, const Content&) {
             Blob(cr, RRect(10, 20, 110, 94, 20), HOT_PINK);
             Blob(cr, Smooth({{48, 38}, {82, 57}, {48, 76}}, 0.25), WHITE, {4, 0, 0});
             Blob(cr, RRect(42, 96, 78, 106, 5), Hex(0xff9ab8), {4, 0, 0});
         }},
        {"icon_lock", [](cairo_t* cr, const Content&) {
             Tube(cr, Arc(60, 50, 24, 180, 360), Hex(0xb9a7d6), 12, 5);
             // The legs continue the arc from its ends at x 36 and 84 down to y 56. The body is
             // drawn later from y 52 and hides where they stop.
             Tube(cr, Line({36, 50}, {36, 56}), Hex(0xb9a7d6), 12, 5);
             Tube(cr, Line({84, 50}, {84, 56}), Hex(0xb9a7d6), 12, 5);
             Blob(cr, RRect(20, 52, 100, 108, 14), GOLD);
             Flat(cr, Circle(60, 74, 8), ToneOf(GOLD).line);
             Flat(cr, RRect(56, 76, 64, 94, 3), ToneOf(GOLD).line);
         }},
        {"icon_close", [](cairo_t* cr, const Content&) {
             // Both bars are one path so that the whole outline lies under the whole fill. Drawn
             // one after the other, the second bar's outline would cut across the first.
             const Path x = Join({Line({30, 30}, {90, 90}), Line({90, 30}, {30, 90})});
             Stroke(cr, x, ToneOf(CORAL).line, 30);
             Stroke(cr, x, CORAL, 20);
             Stroke(cr, Line({34, 34}, {44, 44}), Lighten(CORAL, 0.6), 6);
         }},
        {"icon_zoom", [](cairo_t* cr, const Content&) {
             Tube(cr, Line({76, 76}, {104, 104}), HOT_PINK, 18, 5);
             // The handle is already drawn, so the glass and the ring above it hide its upper end.
             Flat(cr, Circle(50, 50, 32), SKY, 0.85);
             Flat(cr, Ellipse(38, 38, 9, 5, -40), WHITE, 0.9);
             Tube(cr, Circle(50, 50, 32), PURPLE, 10, 5);
         }},
        {"icon_quest", [](cairo_t* cr, const Content&) {
             Blob(cr, RRect(24, 22, 96, 98, 6), Hex(0xfff3d6));
             for (double y : {42.0, 58.0, 74.0}) Stroke(cr, Line({38, y}, {82, y}), Hex(0xd6b8e8), 5);
             Blob(cr, RRect(14, 12, 106, 32, 10), Hex(0xf0c98c));
             Blob(cr, RRect(14, 90, 106, 110, 10), Hex(0xf0c98c));
             Blob(cr, Star(84, 80, 16, 7, 5, -90, 0.3), GOLD, {4, 0.6, 0.8});
         }},
        {"icon_shop", [](cairo_t* cr, const Content&) {
             Tube(cr, Arc(60, 42, 20, 180, 360), HOT_PINK, 8, 5);
             Blob(cr, Poly({{20, 40}, {100, 40}, {106, 108}, {14, 108}}), HOT_PINK);
             Blob(cr, Heart(60, 74, 14, 180), WHITE, {0, 0, 0});
         }},
        {"icon_ranking", [](cairo_t* cr, const Content&) {
             Tube(cr, Ellipsed(30, 44, 16, 18, 90, 270), GOLD, 7, 5);
             Tube(cr, Ellipsed(90, 44, 16, 18, -90, 90), GOLD, 7, 5);
             Blob(cr, RRect(48, 78, 72, 96, 4), Hex(0xf0a830));
             Blob(cr, RRect(30, 92, 90, 110, 6), Hex(0xb58fe8));
             Blob(cr, Smooth({{26, 16}, {94, 16}, {88, 56}, {60, 82}, {32, 56}}, 0.5), GOLD);
             Blob(cr, Star(60, 44, 15, 7, 5, -90, 0.3), WHITE, {0, 0, 0});
         }},
        {"icon_gift", [](cairo_t* cr, const Content&) {
             Blob(cr, Ellipse(42, 30, 18, 12, 25), GOLD, {5, 0.6, 0.6});
             Blob(cr, Ellipse(78, 30, 18, 12, -25), GOLD, {5, 0.6, 0.6});
             Blob(cr, RRect(20, 54, 100, 108, 8), HOT_PINK);
             Blob(cr, RRect(12, 38, 108, 60, 8), Hex(0xff9ab8));
             Blob(cr, RRect(52, 38, 68, 108, 2), GOLD, {4, 0, 0});
             Blob(cr, Circle(60, 38, 9), GOLD, {4, 0.5, 0});
         }},
        {"icon_settings", [](cairo_t* cr, const Content&) {
             Blob(cr, WithHoles(Gear(60, 60, 50, 38, 8), {Circle(60, 60, 16)}), PURPLE);
             Stroke(cr, Circle(60, 60, 25), WHITE, 4, 0.6);
         }},
    };
    return m;
}

// --- the rest ---

void DrawHalo(cairo_t* cr) {
    const double c = 256;
    // Rays and glow are composed in a group and faded once as a single layer. Fading them
    // separately would let the rays show through the glow.
    cairo_push_group(cr);
    const int rays = 18;
    for (int i = 0; i < rays; ++i) {
        // The 18 rays start 20 degrees apart and are 9 degrees wide, which leaves gaps of 11. An
        // even number lets the two colours alternate all the way round.
        const double a0 = 2 * PI * i / rays, a1 = a0 + PI / rays * 0.9;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, 260, a0, a1);
        cairo_close_path(cr);
        SetColour(cr, i % 2 ? Hex(0xffd25a) : Hex(0xff9ec8));
        cairo_fill(cr);
    }
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, 150);
    // The glow is strongest in the middle and reaches full transparency at radius 150; beyond that
    // the last stop continues, so painting the whole group adds nothing there.
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.92, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, 1, 0.93, 0.6, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.8, 0.85, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_pop_group_to_source(cr);
    // Only the alpha of this pattern counts, as it serves as a mask. It stays at 0.95 up to radius
    // 20, drops to 0.55 at about 149 and reaches zero at 254, just inside the picture's half width
    // of 256, so the rays end without a hard edge.
    cairo_pattern_t* fade = cairo_pattern_create_radial(c, c, 20, c, c, 254);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0.95);
    cairo_pattern_add_color_stop_rgba(fade, 0.55, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

// Two lines, "Cosplay" over "Closet", each letter with its own little hop and tilt.
void DrawLogo(cairo_t* cr) {
    struct Row {
        std::string text;
        double baseline, shift;
    };
    const Row rows[] = {{"Cosplay", 128, -60}, {"Closet", 262, 70}};
    // The measuring functions below read the font from the context, so face and size must be set
    // before they run. Letters and ornaments are placed from measured widths and move together if
    // the font changes.
    cairo_select_font_face(cr, "Noto Sans CJK JP", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    const double size = 132;
    cairo_set_font_size(cr, size);
    auto advance = [&](const std::string& t) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, t.c_str(), &e);
        return e.x_advance;
    };
    // Centres the row in the 900 wide picture and then shifts it. A row 500 wide with shift -60
    // would start at (900 - 500) / 2 - 60 = 140.
    auto startOf = [&](const Row& r) { return (900 - advance(r.text)) / 2 + r.shift; };
    const Path letters = [&](cairo_t* c) {
        // The counter runs on across both rows but restarts on each call, so the drop and the face
        // place the letters identically. Letter 0 sits 4 lower and tilts by -4 degrees, letter 1
        // sits 6 higher and tilts by 3. The first letter of the second row is number 7 and gets
        // the same as letter 1.
        int k = 0;
        for (const Row& r : rows) {
            double x = startOf(r);
            for (char ch : r.text) {
                // The text is cut byte by byte, so the rows must stay plain ASCII; a character of
                // several bytes would be torn apart.
                const char one[2] = {ch, 0};
                cairo_text_extents_t e;
                cairo_text_extents(c, one, &e);
                const double hop = (k % 2 ? -6.0 : 4.0), tilt = (k % 3 == 0 ? -4.0 : k % 3 == 1 ? 3.0 : -1.0);
                cairo_save(c);
                // The origin moves to the middle of the letter on its baseline, so the tilt turns
                // the letter about that point. The advance to the next letter uses the untilted
                // width and is not affected by hop or tilt.
                cairo_translate(c, x + e.x_advance / 2, r.baseline + hop);
                cairo_rotate(c, tilt * PI / 180);
                cairo_move_to(c, -e.x_advance / 2, 0);
                cairo_text_path(c, one);
                cairo_restore(c);
                x += e.x_advance;
                ++k;
            }
        }
    };
    // the drop
    cairo_save(cr);
    // The drop's stroke reaches 12 beyond the letters and the plum one 8. With the shift by (4,
    // 10) about 14 of the drop shows below and 8 on the right, while the left and the top are
    // covered.
    cairo_translate(cr, 4, 10);
    cairo_new_path(cr);
    letters(cr);
    cairo_pattern_t* drop = cairo_pattern_create_linear(0, 40, 0, 280);
    cairo_pattern_add_color_stop_rgb(drop, 0, 1.0, 0.55, 0.75);
    cairo_pattern_add_color_stop_rgb(drop, 1, 0.66, 0.52, 0.92);
    cairo_set_source(cr, drop);
    cairo_set_line_width(cr, 24);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(drop);
    cairo_restore(cr);
    // the plum outline, then the white letters with a faint lilac foot on each row
    cairo_new_path(cr);
    letters(cr);
    cairo_set_line_width(cr, 16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, PLUM);
    // The path is kept for the fill that follows, which covers the inner half of the 16 wide line
    // and leaves an outline of 8 outside the letters.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 0, 0, 300);
    // One gradient serves both rows, with positions as fractions of the 300 high picture. The
    // first row, on baseline 128, is white from 0.11 to 0.32 and lilac at 0.44; the second is
    // white again from 0.56. If the baselines move closer, these ranges must not overlap, or the
    // rows would tint each other.
    for (const Row& r : rows) {
        cairo_pattern_add_color_stop_rgb(face, (r.baseline - size * 0.72) / 300, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(face, (r.baseline - size * 0.25) / 300, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(face, (r.baseline + 4) / 300, 0.92, 0.86, 1);
    }
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // ornaments: a hanger before "Closet", a star after "Cosplay", sparkles
    const double hx = startOf(rows[1]) - 58, hy = rows[1].baseline - 74;
    Stroke(cr, SmoothOpen({{hx - 6, hy - 4}, {hx - 6, hy - 14}, {hx + 2, hy - 20}, {hx + 9, hy - 12}, {hx, hy}}), PLUM, 6);
    // The first point is repeated at the end to close the triangle, since Polyline leaves its line
    // open; the round caps hide the seam.
    Tube(cr, Polyline({{hx - 38, hy + 22}, {hx, hy}, {hx + 38, hy + 22}, {hx - 38, hy + 22}}), HOT_PINK, 7, 2.5, PLUM);
    // Placed from the measured right end of the first row, so the star stays clear of the last
    // letter whatever its width.
    const double sx = startOf(rows[0]) + advance(rows[0].text) + 40;
    Blob(cr, Star(sx, rows[0].baseline - 70, 32, 14, 5, -90, 0.3), GOLD, {6, 1, 1.2});
    Sparkle(cr, sx + 30, rows[0].baseline - 18, 12, HOT_PINK);
    Sparkle(cr, startOf(rows[0]) - 30, rows[0].baseline - 80, 13, Hex(0xb58fe8));
    Sparkle(cr, startOf(rows[1]) + advance(rows[1].text) + 30, rows[1].baseline - 30, 12, Hex(0xb58fe8));
}

void DrawStage(cairo_t* cr) {
    // The shadow lies 14 lower than the rug and ends at y 154, still inside the 160 high picture.
    Flat(cr, Ellipse(350, 92, 340, 62), PLUM, 0.14);
    const Path rug = Ellipse(350, 78, 336, 66);
    cairo_save(cr);
    rug(cr);
    // The bright inner circle is centred 18 above the rug's middle, which moves the light towards
    // the back. The outer radius of 340 is slightly larger than the rug's half width of 336, so
    // the blend lasts to its edges.
    cairo_pattern_t* g = cairo_pattern_create_radial(350, 60, 20, 350, 78, 340);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.94, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.90, 0.83, 0.99);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.84, 0.74, 0.97);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    Stroke(cr, rug, Hex(0xa88ad8), 6);
    cairo_save(cr);
    const double dash[] = {14, 12};
    // Stroke works on a saved copy of the state and so inherits this dash. The surrounding save
    // and restore keep later lines solid. Round caps add 2.5 at each end of a dash, so 14 on and
    // 12 off appears as about 19 and 7.
    cairo_set_dash(cr, dash, 2, 0);
    Stroke(cr, Ellipse(350, 78, 300, 50), WHITE, 5, 0.85);
    cairo_restore(cr);
    Flat(cr, Ellipse(300, 58, 150, 16), WHITE, 0.4);
    // Nine dots sit every 18 degrees from 18 to 162 on the front half of the rug. The first is
    // near (47.6, 95.9) and the fifth, at 90 degrees, at (350, 136).
    for (int i = 0; i < 9; ++i) {
        const double a = PI * (0.1 + 0.1 * i);
        Flat(cr, Circle(350 - 318 * std::cos(a), 78 + 58 * std::sin(a), 5), WHITE, 0.9);
    }
    for (double x : {110.0, 590.0}) Sparkle(cr, x, 78, 10, WHITE);
    Sparkle(cr, 350, 132, 9, WHITE);
}

// Pastel discs behind the rival portraits.
const Rgb AVATAR_DISCS[] = {Hex(0xffd3e2), Hex(0xd9ccff), Hex(0xc8f0e0), Hex(0xfff0b8), Hex(0xcfe6ff), Hex(0xffdcc8),
                            Hex(0xe8d0ff), Hex(0xd0f4f4)};

// The index must lie from 0 up to but not including UI_AVATAR_COUNT, and the content must hold at
// least two characters, since the first is left out and the pick below is not checked.
void DrawAvatar(cairo_t* cr, cairo_surface_t* target, int index, const Content& content) {
    const Rgb disc = AVATAR_DISCS[index % 8];
    const Path round = Circle(128, 128, 120);
    Blob(cr, round, disc, {0, 0, 0});
    cairo_save(cr);
    round(cr);
    cairo_clip(cr);
    Flat(cr, Circle(70, 60, 70), WHITE, 0.25);
    // Cosplay characters spread over the whole list, each dressed without its background.
    const size_t count = content.characters.size() - 1;
    // Multiplying before dividing spreads the picks evenly. With 41 characters and, say, 8
    // avatars, index 3 gives 1 + 3 * 40 / 8 = 16. The highest index stays within the list, and
    // with fewer characters than avatars some appear more than once.
    const Character& who = content.characters[1 + (static_cast<size_t>(index) * count) / UI_AVATAR_COUNT];
    std::vector<std::string> skins;
    bool ownSkinTone = false;
    // Skins the content does not know are skipped, as are weapons and types whose name begins with
    // Background. The loop also notes whether a BodyColor was kept, which decides on the fallback
    // below.
    for (const std::string& s : who.skins)
        if (const Item* it = content.Find(s); it && it->type.rfind("Background", 0) != 0 && it->type != "Weapon") {
            skins.push_back(s);
            ownSkinTone = ownSkinTone || it->type == "BodyColor";
        }
    // A rival without a costume skin colour gets one of the natural tones, so a list varies.
    static const char* const TONES[] = {"body/peach", "body/caramel", "body/honey", "body/espresso", "body/porcelain", "body/cocoa"};
    // Discs repeat every 8 and tones every 6, so a pairing of the two returns after 24 avatars. If
    // the content lacks the tone, none is added.
    if (!ownSkinTone && content.Find(TONES[index % 6])) skins.push_back(TONES[index % 6]);
    const std::vector<const Item*> worn = ResolveOutfit(content, skins);
    // The bare body's head is measured, not the dressed figure, so a large hat or wide hair does
    // not shrink the face or push it off centre.
    Box head;
    for (const PartDraw& part : ShapeNamed(BODY_SKIN).parts)
        if (part.group == "head")
            if (auto box = MeasurePart(part, Layer::Body, RIG_LINE)) head.Add(*box);
    // Scales the head to 150 wide. The lower limit of 1 avoids a division by zero if no head part
    // could be measured.
    const double s = 150.0 / std::max(head.width(), 1.0);
    const double hx = (head.x0 + head.x1) / 2, hy = (head.y0 + head.y1) / 2;
    // DrawFigure draws on a surface, not through this context, so it would ignore the round clip.
    // Drawing apart and painting the result here lets the clip cut off the body.
    Surface figure = NewSurface(256, 256);
    cairo_matrix_t m;
    // The rig has y up, so the vertical scale is negative. The offsets place the middle of the
    // head at (128, 116): for y = hy the terms -s * hy and hy * s cancel and 116 remains.
    cairo_matrix_init(&m, s, 0, 0, -s, 128 - hx * s, 116 + hy * s);
    DrawFigure(figure.get(), m, worn, RIG_LINE * 1.3);
    cairo_set_source_surface(cr, figure.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    (void)target;
    // Drawn after the clip is gone. The line reaches radius 123.5, within the half width of 128.
    Stroke(cr, Circle(128, 128, 120), ToneOf(disc).line, 7);
    Stroke(cr, Circle(128, 128, 113), WHITE, 3, 0.7);
}

// The game's icon in a 256 x 256 design space: a rounded pink-to-lilac badge with a soft shine,
// the character of the default outfit from the shoulders up, a hanger hook above its head and a
// sparkle. Drawn as vectors at every size, so small icons stay crisp.
void DrawAppIcon(cairo_t* cr, int size, const Content& content) {
    cairo_save(cr);
    // Everything below is given in units of 256, line widths included, so the 8 wide rim is half a
    // pixel at size 16.
    cairo_scale(cr, size / 256.0, size / 256.0);
    const Path badge = RRect(10, 10, 246, 246, 56);
    Gradient(cr, badge, 10, 246, Hex(0xffc2da), Hex(0xc9b2ff));
    cairo_save(cr);
    badge(cr);
    cairo_clip(cr);
    Flat(cr, Circle(64, 50, 82), WHITE, 0.28);
    Flat(cr, Circle(214, 220, 70), WHITE, 0.14);
    // The default outfit, head and shoulders filling the badge's lower part.
    std::vector<std::string> skins;
    // With no characters the list stays empty and ResolveOutfit is given no skins. The filter
    // matches DrawAvatar's, but no fallback skin tone is added here.
    if (!content.characters.empty())
        for (const std::string& sk : content.characters.front().skins)
            if (const Item* it = content.Find(sk); it && it->type.rfind("Background", 0) != 0 && it->type != "Weapon")
                skins.push_back(sk);
    const std::vector<const Item*> worn = ResolveOutfit(content, skins);
    Box head;
    for (const PartDraw& part : ShapeNamed(BODY_SKIN).parts)
        if (part.group == "head")
            if (auto box = MeasurePart(part, Layer::Body, RIG_LINE)) head.Add(*box);
    const double k = 150.0 / std::max(head.width(), 1.0);
    const double hx = (head.x0 + head.x1) / 2, hy = (head.y0 + head.y1) / 2;
    cairo_matrix_t m;
    // The same framing as in DrawAvatar, with the head's middle lower, at (128, 140).
    cairo_matrix_init(&m, k, 0, 0, -k, 128 - hx * k, 140 + hy * k);
    cairo_matrix_t device;
    cairo_get_matrix(cr, &device);
    // DrawFigure does not see this context's scale, so the matrix has to go from rig units
    // straight to pixels: first rig to design, then design to device. At size 64 the head's middle
    // goes from (128, 140) to (32, 35).
    cairo_matrix_multiply(&m, &m, &device);
    // Drawn apart and painted through the badge's clip (the figure draws on a surface directly).
    Surface figure = NewSurface(size, size);
    DrawFigure(figure.get(), m, worn, RIG_LINE * 1.3);
    cairo_save(cr);
    // The figure is already in pixels and would be scaled twice under the design matrix. The
    // badge's clip still applies, because changing the matrix does not move a clip that is already
    // set.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, figure.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_restore(cr);
    Stroke(cr, badge, Hex(0x9c7fd6), 8);
    Stroke(cr, RRect(20, 20, 236, 236, 47), WHITE, 4, 0.6);
    Sparkle(cr, 210, 54, 16, WHITE);
    Sparkle(cr, 46, 200, 9, WHITE, 0.9);
    cairo_restore(cr);
}

}  // namespace

const std::vector<int>& AppIconSizes() {
    static const std::vector<int> sizes{16, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

// The path is relative to the output directory and follows the hicolor icon theme: size 48 gives
// icons/hicolor/48x48/apps and the icon's name with .png.
std::filesystem::path AppIconPath(int size) {
    const std::string px = std::to_string(size);
    return fs::path("icons") / "hicolor" / (px + "x" + px) / "apps" / (std::string(APP_ICON_NAME) + ".png");
}

Surface RenderAppIcon(int size, const Content& content) {
    Surface surface = NewSurface(size, size);
    cairo_t* cr = cairo_create(surface.get());
    DrawAppIcon(cr, size, content);
    // A cairo context keeps its first error and ignores later drawing calls, so one check at the
    // end covers the whole drawing. It has to be read before the context is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(std::string("drawing the icon: ") + cairo_status_to_string(status));
    return surface;
}

void WriteAppIcons(const fs::path& outDir, const Content& content, int threads) {
    const auto& sizes = AppIconSizes();
    // Each index has its own size, surface and file, so the tasks need no lock.
    ParallelFor(sizes.size(), threads, [&](size_t i) {
        Surface s = RenderAppIcon(sizes[i], content);
        WritePng(outDir / AppIconPath(sizes[i]), s.get());
    });
}

// The sizes here are the canvases the drawings were laid out for; nothing rescales them, so
// changing a size alone crops or leaves space. The list is built once and not changed afterwards,
// which lets WriteUiSheets keep pointers into it.
const std::vector<UiPicture>& UiPictures() {
    static const std::vector<UiPicture> list = [] {
        std::vector<UiPicture> l;
        for (const auto& [name, draw] : TabDrawers()) l.push_back({name, 96, 96});
        for (const auto& [name, draw] : CardDrawers()) l.push_back({name, 460, 300});
        for (const auto& [name, draw] : IconDrawers()) l.push_back({name, 120, 120});
        l.push_back({"halo", 512, 512});
        l.push_back({"logo_title", 900, 300});
        l.push_back({"hub_stage", 700, 160});
        for (int i = 0; i < UI_AVATAR_COUNT; ++i) {
            // Two digits keep the names in numeric order when sorted. The buffer has room for the
            // seven letters of the prefix, up to eight digits and the end mark.
            char name[16];
            std::snprintf(name, sizeof name, "avatar_%02d", i);
            l.push_back({name, 256, 256});
        }
        return l;
    }();
    return list;
}

Surface RenderUiPicture(const UiPicture& picture, const Content& content) {
    Surface surface = NewSurface(picture.width, picture.height);
    cairo_t* cr = cairo_create(surface.get());
    const std::string& n = picture.name;
    // Draws and returns true if the table has the name; otherwise it leaves the canvas untouched,
    // so the chain below moves on to the next table.
    auto drawWith = [&](const std::map<std::string, Drawer>& m) {
        auto it = m.find(n);
        if (it == m.end()) return false;
        it->second(cr, content);
        return true;
    };
    bool drawn = drawWith(TabDrawers()) || drawWith(CardDrawers()) || drawWith(IconDrawers());
    if (!drawn) {
        drawn = true;
        // The avatar branch reads its number after the seven characters of the prefix, so
        // avatar_07 gives index 7.
        if (n == "halo") DrawHalo(cr);
        else if (n == "logo_title") DrawLogo(cr);
        else if (n == "hub_stage") DrawStage(cr);
        else if (n.rfind("avatar_", 0) == 0) DrawAvatar(cr, surface.get(), std::atoi(n.c_str() + 7), content);
        else drawn = false;
    }
    // The status is saved before the context goes, and the context is destroyed before either
    // throw. An unknown name is reported first, since its canvas is merely empty and cairo would
    // show no error.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (!drawn) throw std::runtime_error("no drawing for the interface picture " + n);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("drawing " + n + ": " + cairo_status_to_string(status));
    return surface;
}

void WriteUiPictures(const fs::path& outDir, const Content& content, int threads) {
    const auto& list = UiPictures();
    ParallelFor(list.size(), threads, [&](size_t i) {
        Surface s = RenderUiPicture(list[i], content);
        WritePng(outDir / "ui" / (list[i].name + ".png"), s.get());
    });
}

namespace {

// A name belongs to a group if it starts with the group's word and an underscore. The halo,
// logo_title and hub_stage match none and go to "other". WriteUiSheets spells out the same group
// words, so a new group must be added in both places.
std::string GroupOf(const std::string& name) {
    for (const char* g : {"tab", "card", "icon", "avatar"})
        if (name.rfind(std::string(g) + "_", 0) == 0) return g;
    return "other";
}

// Entry i of the list describes entry i of the pictures. Positions are worked out in a first pass,
// because the sheet's height must be known before its surface can be made.
void WriteSheet(const fs::path& path, const std::vector<const UiPicture*>& list, const std::vector<const Surface*>& pictures) {
    // Flow layout, full size; tabs sit on alternating active / inactive tab chips.
    const int W = 1000, gap = 16;
    std::vector<Pt> places(list.size());
    int x = gap, y = gap, rowH = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // A 96 pixel tab takes up 112, which leaves 8 on each side for the chip behind it.
        const int pad = GroupOf(list[i]->name) == "tab" ? 16 : 0;
        const int w = list[i]->width + pad, h = list[i]->height + pad;
        // The second condition stops a picture wider than the sheet from wrapping at the start of
        // a row, which would add an empty one. With 112 wide tabs and a gap of 16 seven fit: the
        // seventh ends at 896, and an eighth would end at 1024, past the limit of 984.
        if (x + w > W - gap && x > gap) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        places[i] = {static_cast<double>(x), static_cast<double>(y)};
        x += w + gap;
        rowH = std::max(rowH, h);
    }
    // For an empty group this is 32, so the sheet still has a valid size.
    const int H = y + rowH + gap;
    Surface sheet = NewSurface(W, H);
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 244 / 255.0, 238 / 255.0, 252 / 255.0);
    cairo_paint(cr);
    for (size_t i = 0; i < list.size(); ++i) {
        double px = places[i].x, py = places[i].y;
        if (GroupOf(list[i]->name) == "tab") {
            // The colour depends on the running index, not the column. With seven tabs to a row it
            // alternates downwards as well as across.
            const Rgb chip = i % 2 ? Rgb{179 / 255.0, 146 / 255.0, 227 / 255.0} : Rgb{214 / 255.0, 209 / 255.0, 227 / 255.0};
            Flat(cr, RRect(px, py, px + 112, py + 112, 20), chip);
            px += 8;
            py += 8;
        }
        cairo_set_source_surface(cr, pictures[i]->get(), px, py);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    WritePng(path, sheet.get());
    // The same at half size, as the default 540 x 960 window shows it.
    Surface half = NewSurface(W / 2, (H + 1) / 2);
    cairo_t* hc = cairo_create(half.get());
    cairo_scale(hc, 0.5, 0.5);
    cairo_set_source_surface(hc, sheet.get(), 0, 0);
    // The filter belongs to the source pattern, so it can be set only after the source surface has
    // been chosen.
    cairo_pattern_set_filter(cairo_get_source(hc), CAIRO_FILTER_GOOD);
    cairo_paint(hc);
    cairo_destroy(hc);
    fs::path halfPath = path;
    // Puts the suffix before the extension: ui_tab.png becomes ui_tab_half.png in the same
    // directory.
    halfPath.replace_filename(path.stem().string() + "_half" + path.extension().string());
    WritePng(halfPath, half.get());
}

}  // namespace

void WriteUiSheets(const fs::path& dir, const Content& content, int threads) {
    const auto& list = UiPictures();
    std::vector<Surface> pictures(list.size());
    // The slots exist before the work starts and each task fills just its own, so no lock is
    // needed. The pictures are drawn once, and the sheets are then composed one after another.
    ParallelFor(list.size(), threads, [&](size_t i) { pictures[i] = RenderUiPicture(list[i], content); });
    for (const char* group : {"tab", "card", "icon", "other", "avatar"}) {
        // These hold pointers into the list and the pictures. They stay valid because neither
        // vector changes size after this point.
        std::vector<const UiPicture*> members;
        std::vector<const Surface*> drawn;
        for (size_t i = 0; i < list.size(); ++i)
            if (GroupOf(list[i].name) == group) members.push_back(&list[i]), drawn.push_back(&pictures[i]);
        WriteSheet(dir / ("ui_" + std::string(group) + ".png"), members, drawn);
    }
}

}  // namespace ArtGen
