/*
 * Builds vector shapes as reusable functions and paints them through cairo in a small set of
 * matching tones. A Path only appends outlines to the context's current path, so it can be run
 * several times for one shape: to fill, to shade and to stroke. The Pen methods ask Draws about
 * the layer first, then pick a tone, clear the current path, run the Path and paint between a save
 * and a restore. Main, Acc and Body use fixed tones meant to be multiplied by a tint later, while
 * Fix takes its tone from the given colour.
 */
#include "tools/artgen/paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ArtGen {
namespace {

constexpr double PI = 3.14159265358979323846;
double Rad(double deg) { return deg * PI / 180.0; }
double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Runs a Catmull-Rom curve through the points and handles open runs as well as closed ones. Each
// segment becomes one cubic Bezier whose handles follow the chord between the neighbours, scaled
// by tension / 6, so tension 0 gives straight lines. Fewer than two points add nothing to the
// path.
void ClosedCatmull(cairo_t* cr, const std::vector<Pt>& p, double tension, bool closed) {
    const size_t n = p.size();
    if (n < 2) return;
    auto at = [&](long i) -> Pt {
        // Adding n before the second modulo keeps the index positive: with n = 5, i = -1 gives 4,
        // the last point. An open curve repeats its end points instead.
        if (closed) return p[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        return p[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    cairo_move_to(cr, p[0].x, p[0].y);
    const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    const double k = tension / 6.0;
    for (long i = 0; i < segments; ++i) {
        const Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const Pt c1{p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k};
        const Pt c2{p2.x - (p3.x - p1.x) * k, p2.y - (p3.y - p1.y) * k};
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

}  // namespace

Rgb Hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgb Scale(Rgb c, double f) { return {Clamp01(c.r * f), Clamp01(c.g * f), Clamp01(c.b * f), c.a}; }
Rgb Lighten(Rgb c, double t) { return Mix(c, {1, 1, 1, c.a}, t); }
// Only the colour moves towards the deep shade; the alpha of c is put back so that darkening never
// changes opacity.
Rgb Darken(Rgb c, double t) {
    // Towards a deep plum-tinted shade of the same colour: outlines stay coloured, never black.
    const Rgb deep = Mix(Scale(c, 0.35), Hex(0x46285a), 0.25);
    return Mix(c, WithAlpha(deep, c.a), t);
}
Rgb WithAlpha(Rgb c, double a) { return {c.r, c.g, c.b, a}; }

// Gives eight lower-case digits in the order r, g, b, a. Channels are clamped before rounding, so
// out-of-range values still take two digits each: 0.5 becomes 127.5, rounds to 128 and prints as
// 80.
std::string HexText(Rgb c) {
    auto b = [](double v) { return static_cast<int>(std::lround(Clamp01(v) * 255.0)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

// The shadow is darkened by 0.28 and then pulled 0.35 of the way back, which leaves 0.28 * 0.65 =
// 0.182 of the full darkening. The line colour uses 0.62, so outlines stay clearly stronger than
// shadows.
Tone ToneOf(Rgb fill) {
    return {fill, Mix(Darken(fill, 0.28), fill, 0.35), Lighten(fill, 0.6), Darken(fill, 0.62)};
}

Tone NeutralTone() {
    return {{NEUTRAL_FILL, NEUTRAL_FILL, NEUTRAL_FILL}, {0.79, 0.79, 0.80}, {1, 1, 1}, {0.50, 0.49, 0.52}};
}

Tone BodyTone() { return {Hex(0xfff5ef), Hex(0xf9d9cc), Hex(0xffffff), Hex(0xdc9a8e)}; }

// Inverse of ShownFill: dividing by NEUTRAL_FILL cancels the neutral fill that the tint is
// multiplied with. A channel brighter than NEUTRAL_FILL clamps to 1 and so shows as the neutral
// fill itself.
Rgb TintFor(Rgb desired) {
    return {Clamp01(desired.r / NEUTRAL_FILL), Clamp01(desired.g / NEUTRAL_FILL), Clamp01(desired.b / NEUTRAL_FILL),
            desired.a};
}

// Same idea as TintFor, but divided per channel because the body fill is not grey. Its green is
// 245 / 255 = 0.961, so a desired green of 0.48 needs a tint of about 0.5. The alpha of the
// desired colour is dropped and the result is opaque.
Rgb BodyTintFor(Rgb desired) {
    const Rgb base = BodyTone().fill;
    return {Clamp01(desired.r / base.r), Clamp01(desired.g / base.g), Clamp01(desired.b / base.b), 1};
}

Rgb ShownFill(Rgb tint) { return {tint.r * NEUTRAL_FILL, tint.g * NEUTRAL_FILL, tint.b * NEUTRAL_FILL, tint.a}; }

// --- paths ---

Path Ellipse(double cx, double cy, double rx, double ry, double rotationDeg) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, Rad(rotationDeg));
        // A zero scale would make the matrix singular and put the cairo context into an error
        // state, hence the floor.
        cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
        cairo_close_path(cr);
        // The current path is not part of the saved state, so the outline survives this restore.
        // Dropping the scale here keeps a later stroke evenly wide instead of stretched with the
        // ellipse.
        cairo_restore(cr);
    };
}

Path Circle(double cx, double cy, double r) { return Ellipse(cx, cy, r, r); }

// Corners may come in any order. The radius is limited to half the shorter side, so a 10 x 4 box
// with r = 5 gets rr = 2 and round ends. Cairo adds the straight sides between the arcs.
Path RRect(double x0, double y0, double x1, double y1, double r) {
    return [=](cairo_t* cr) {
        const double lx = std::min(x0, x1), hx = std::max(x0, x1), ly = std::min(y0, y1), hy = std::max(y0, y1);
        const double rr = std::min({r, (hx - lx) / 2, (hy - ly) / 2});
        cairo_new_sub_path(cr);
        cairo_arc(cr, hx - rr, ly + rr, rr, -PI / 2, 0);
        cairo_arc(cr, hx - rr, hy - rr, rr, 0, PI / 2);
        cairo_arc(cr, lx + rr, hy - rr, rr, PI / 2, PI);
        cairo_arc(cr, lx + rr, ly + rr, rr, PI, 1.5 * PI);
        cairo_close_path(cr);
    };
}

Path Poly(std::vector<Pt> pts) {
    return [pts = std::move(pts)](cairo_t* cr) {
        if (pts.empty()) return;
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_close_path(cr);
    };
}

Path Smooth(std::vector<Pt> pts, double tension) {
    return [pts = std::move(pts), tension](cairo_t* cr) { ClosedCatmull(cr, pts, tension, true); };
}

Path SmoothOpen(std::vector<Pt> pts, double tension) {
    return [pts = std::move(pts), tension](cairo_t* cr) { ClosedCatmull(cr, pts, tension, false); };
}

Path Capsule(Pt a, Pt b, double ra, double rb) {
    return [=](cairo_t* cr) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        // The floor keeps the division below finite when both ends coincide.
        const double len = std::max(std::hypot(dx, dy), 1e-6);
        const double ang = std::atan2(dy, dx);
        // Tangent angle of the side lines for unequal radii.
        const double s = std::clamp((ra - rb) / len, -0.99, 0.99);
        const double off = std::asin(s);
        cairo_new_sub_path(cr);
        cairo_arc(cr, a.x, a.y, ra, ang + PI / 2 + off, ang + 1.5 * PI - off);
        cairo_arc(cr, b.x, b.y, rb, ang - PI / 2 - off, ang + PI / 2 + off);
        cairo_close_path(cr);
    };
}

// Outer and inner vertices alternate at steps of 180 / points degrees: 5 points give 10 vertices,
// 36 degrees apart, the first on the outer radius at rotationDeg. A positive roundness is passed
// on as the tension of Smooth, otherwise the corners stay sharp.
Path Star(double cx, double cy, double rOuter, double rInner, int points, double rotationDeg, double roundness) {
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? rOuter : rInner;
        const double a = Rad(rotationDeg) + PI * i / points;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    if (roundness <= 0) return Poly(pts);
    return Smooth(pts, roundness);
}

Path Heart(double cx, double cy, double s, double rotationDeg) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, Rad(rotationDeg));
        cairo_scale(cr, s, s);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, -0.9);
        cairo_curve_to(cr, -0.35, -0.55, -1.0, -0.25, -1.0, 0.25);
        cairo_curve_to(cr, -1.0, 0.75, -0.35, 0.95, 0, 0.5);
        cairo_curve_to(cr, 0.35, 0.95, 1.0, 0.75, 1.0, 0.25);
        cairo_curve_to(cr, 1.0, -0.25, 0.35, -0.55, 0, -0.9);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
}

Path Line(Pt a, Pt b) {
    return [=](cairo_t* cr) {
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
    };
}

Path Arc(double cx, double cy, double r, double a0Deg, double a1Deg) {
    return [=](cairo_t* cr) {
        // Without a new subpath cairo would draw a line from the previous current point to the
        // start of the arc.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, Rad(a0Deg), Rad(a1Deg));
    };
}

Path Ring(double cx, double cy, double rOuter, double rInner) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, rOuter, 0, 2 * PI);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        // The inner circle runs the opposite way, so the windings cancel and the hole stays open
        // under cairo's default fill rule too.
        cairo_arc_negative(cr, cx, cy, rInner, 2 * PI, 0);
        cairo_close_path(cr);
    };
}

Path WithHoles(const Path& outer, std::vector<Path> holes) {
    return [outer, holes = std::move(holes)](cairo_t* cr) {
        // The rule must still hold when the caller fills or clips, so there is no save and restore
        // here; the Pen methods undo it with their own restore. Under even-odd, an area where two
        // holes overlap is filled again.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        outer(cr);
        for (const Path& h : holes) h(cr);
    };
}

// Each part has to start its own subpath, or cairo links it to the part before with a line.
Path Join(std::vector<Path> parts) {
    return [parts = std::move(parts)](cairo_t* cr) {
        for (const Path& p : parts) p(cr);
    };
}

// Flips about x = 0, not about the centre of the shape. The flip also reverses the winding of the
// outline.
Path Mirror(const Path& p) {
    return [p](cairo_t* cr) {
        cairo_save(cr);
        cairo_scale(cr, -1, 1);
        p(cr);
        cairo_restore(cr);
    };
}

Path Moved(const Path& p, double dx, double dy) {
    return [p, dx, dy](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        p(cr);
        cairo_restore(cr);
    };
}

// --- path builder ---

PathBuilder::PathBuilder(Pt start) : _start(start), _current(start) {}

// Every piece is stored as a Bezier triple (two handles, then the end point), so a straight line
// puts its handles on its ends. Close and Open rely on the count being a multiple of three.
PathBuilder& PathBuilder::LineTo(Pt p) {
    _pts.push_back(_current);
    _pts.push_back(p);
    _pts.push_back(p);
    _current = p;
    return *this;
}

// The current point becomes the first point of the curve. Neighbours are clamped to this list, so
// the direction of the preceding piece is not carried over and a corner can appear at the join. An
// empty list adds nothing.
PathBuilder& PathBuilder::SmoothTo(std::vector<Pt> pts, double tension) {
    std::vector<Pt> all{_current};
    all.insert(all.end(), pts.begin(), pts.end());
    const double k = tension / 6.0;
    const long n = static_cast<long>(all.size());
    auto at = [&](long i) { return all[static_cast<size_t>(std::clamp(i, 0L, n - 1))]; };
    for (long i = 0; i + 1 < n; ++i) {
        const Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        _pts.push_back({p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k});
        _pts.push_back({p2.x - (p3.x - p1.x) * k, p2.y - (p3.y - p1.y) * k});
        _pts.push_back(p2);
    }
    _current = all.back();
    return *this;
}

// The offset grows with the length of the span. From (0,0) to (30,0) with bulge 0.2 the handles
// are (10,6) and (20,6), and the curve peaks at 4.5, three quarters of the handle offset. A
// negative bulge bends to the other side.
PathBuilder& PathBuilder::BulgeTo(Pt p, double bulge) {
    const double dx = p.x - _current.x, dy = p.y - _current.y;
    const Pt n{-dy * bulge, dx * bulge};   // left normal times length times bulge
    _pts.push_back({_current.x + dx / 3 + n.x, _current.y + dy / 3 + n.y});
    _pts.push_back({_current.x + 2 * dx / 3 + n.x, _current.y + 2 * dy / 3 + n.y});
    _pts.push_back(p);
    _current = p;
    return *this;
}

PathBuilder& PathBuilder::Strands(const std::vector<Pt>& pts, double bulge) {
    for (const Pt& p : pts) BulgeTo(p, bulge);
    return *this;
}

// The Path holds copies of the points, so the builder can be extended or destroyed afterwards. If
// the last point is not the start, the closing edge is straight.
Path PathBuilder::Close() const {
    return [pts = _pts, start = _start](cairo_t* cr) {
        cairo_move_to(cr, start.x, start.y);
        for (size_t i = 0; i + 2 < pts.size(); i += 3)
            cairo_curve_to(cr, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
        cairo_close_path(cr);
    };
}

Path PathBuilder::Open() const {
    return [pts = _pts, start = _start](cairo_t* cr) {
        cairo_move_to(cr, start.x, start.y);
        for (size_t i = 0; i + 2 < pts.size(); i += 3)
            cairo_curve_to(cr, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
    };
}

// --- pen ---

Tone Pen::ToneFor(Layer layer, Rgb fill) const {
    switch (layer) {
        case Layer::Main:
        case Layer::Acc: return NeutralTone();
        case Layer::Body: return BodyTone();
        case Layer::Fix: break;
    }
    return ToneOf(fill);
}

void Pen::SetColour(Rgb c, double alpha) const { cairo_set_source_rgba(_cr, c.r, c.g, c.b, c.a * alpha); }

// Paints in a fixed order: fill, shadow and highlight inside a clip of the shape, then the outline
// on top. The path is run again for each stage because clipping and filling consume it.
void Pen::Shape(Layer layer, const Path& path, const Shade& shade, Rgb fill) {
    if (!Draws(layer)) return;
    const Tone t = ToneFor(layer, fill);
    cairo_t* cr = _cr;
    cairo_save(cr);
    // Fill, shadow and highlight are collected in a group and faded as one picture, so the
    // overlapping paints do not show through each other. The group is popped before the outline,
    // which therefore keeps its full opacity.
    if (shade.alpha < 1) cairo_push_group(cr);
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    const double w = x1 - x0, h = y1 - y0;
    SetColour(t.fill);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    if (shade.shadow > 0) {
        // The shadow is the part of the shape not covered by a copy shifted towards the light
        // (up and to the left): a soft crescent along the lower right edge.
        const double d = std::clamp(std::min(w, h) * 0.11, 2.0, 13.0) * shade.shadow;
        SetColour(t.shadow);
        // Floods the whole clipped shape with the shadow tone; the shifted copy then covers all
        // but the crescent.
        cairo_paint(cr);
        cairo_save(cr);
        cairo_translate(cr, -d * 0.8, d);
        cairo_new_path(cr);
        path(cr);
        SetColour(t.fill);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (shade.light > 0) {
        const double rx = std::clamp(w * 0.11, 1.5, 16.0) * shade.light;
        const double ry = std::clamp(h * 0.06, 1.2, 9.0) * shade.light;
        // The light position is a fraction of the shape's bounding box, not an absolute
        // coordinate.
        const double cx = x0 + w * shade.lightX, cy = y0 + h * shade.lightY;
        cairo_new_path(cr);
        Ellipse(cx, cy, rx, ry, 25)(cr);
        SetColour(t.light, 0.95);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    if (shade.alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, shade.alpha);
    }
    // By now the clip is gone, so the stroke keeps its full width, half of it outside the shape.
    if (shade.outline) {
        cairo_new_path(cr);
        path(cr);
        cairo_set_line_width(cr, _lw * shade.lineScale);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColour(t.line);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

// toneIndex picks 0 fill, 1 shadow, 2 line, 3 light, and higher values count as 3. A negative
// index uses the raw fill colour, even on layers that otherwise have a fixed tone.
void Pen::Flat(Layer layer, const Path& path, Rgb fill, int toneIndex) {
    if (!Draws(layer)) return;
    const Tone t = ToneFor(layer, fill);
    const Rgb tones[4] = {t.fill, t.shadow, t.line, t.light};
    cairo_save(_cr);
    cairo_new_path(_cr);
    path(_cr);
    SetColour(toneIndex < 0 ? fill : tones[std::clamp(toneIndex, 0, 3)]);
    cairo_fill(_cr);
    cairo_restore(_cr);
}

void Pen::Stroke(Layer layer, const Path& path, double widthScale, Rgb fill, int toneIndex, double alpha) {
    if (!Draws(layer)) return;
    const Tone t = ToneFor(layer, fill);
    // The order differs from Flat and Pattern: here 0 is the line tone and 2 the fill.
    const Rgb tones[4] = {t.line, t.shadow, t.fill, t.light};
    cairo_save(_cr);
    cairo_new_path(_cr);
    path(_cr);
    cairo_set_line_width(_cr, _lw * widthScale);
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
    SetColour(toneIndex < 0 ? fill : tones[std::clamp(toneIndex, 0, 3)], alpha);
    cairo_stroke(_cr);
    cairo_restore(_cr);
}

void Pen::Pattern(Layer layer, const Path& clip, const Path& pattern, Rgb fill, int toneIndex, double alpha) {
    if (!Draws(layer)) return;
    const Tone t = ToneFor(layer, fill);
    const Rgb tones[4] = {t.fill, t.shadow, t.line, t.light};
    cairo_save(_cr);
    cairo_new_path(_cr);
    clip(_cr);
    cairo_clip(_cr);
    cairo_new_path(_cr);
    pattern(_cr);
    SetColour(toneIndex < 0 ? fill : tones[std::clamp(toneIndex, 0, 3)], alpha);
    cairo_fill(_cr);
    cairo_restore(_cr);
}

// The layer decides for the whole body: if it is not drawn, body does not run at all, whatever
// layers the calls inside use. Those calls nest their own save and restore, so the clip holds
// until body returns.
void Pen::Clip(Layer layer, const Path& clip, const std::function<void()>& body) {
    if (!Draws(layer)) return;
    cairo_save(_cr);
    cairo_new_path(_cr);
    clip(_cr);
    cairo_clip(_cr);
    cairo_new_path(_cr);
    body();
    cairo_restore(_cr);
}

void Pen::Glow(Layer layer, double cx, double cy, double rx, double ry, Rgb fill, double alpha) {
    if (!Draws(layer)) return;
    const Tone t = ToneFor(layer, fill);
    cairo_save(_cr);
    cairo_translate(_cr, cx, cy);
    cairo_scale(_cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, t.fill.r, t.fill.g, t.fill.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.55, t.fill.r, t.fill.g, t.fill.b, alpha * 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, t.fill.r, t.fill.g, t.fill.b, 0);
    // Cairo fixes the gradient to the matrix in force at this call, so it has to come after the
    // translate and scale. The context keeps its own reference, which allows the destroy below.
    cairo_set_source(_cr, g);
    cairo_new_path(_cr);
    cairo_arc(_cr, 0, 0, 1, 0, 2 * PI);
    cairo_fill(_cr);
    cairo_pattern_destroy(g);
    cairo_restore(_cr);
}

}  // namespace ArtGen
