// Eyes, mouths, blush, earrings, glasses, masks and blindfolds.
#include <cmath>

#include "tools/artgen/shapes.h"

namespace ArtGen {
namespace {

using namespace Geo;

// Builds the face part of the art catalogue: it appends ShapeDef records to a vector, each with an
// id such as "mouth/cat" and one or two named parts holding a draw callback. Nothing is painted
// while the lists are built; the callbacks run later with a Pen, so they hold their data by value.
// Small local helpers wrap the drawing code to mirror it to both sides or to stretch it about the
// eye line. Coordinates are absolute picture positions with x = 0 on the nose line and y growing
// upwards. Pieces that follow the item colour go to Layer::Main or Layer::Acc, and fixed colours
// such as lashes, lips and lens tints go to Layer::Fix.
const Rgb LASH = Hex(0x4a3048);
const Rgb EYE_WHITE = Hex(0xffffff);
const Rgb SPARK = Hex(0xffffff);
const Rgb LIP = Hex(0xa8485e);
const Rgb MOUTH_IN = Hex(0xc8506a);
const Rgb TONGUE = Hex(0xff8fa3);
// FLAT and FLAT_LINE both switch off shadow and light, for pieces too small to carry shading.
// FLAT_LINE also thins the outline to 0.7, so that it doesn't swallow small hearts and stars.
const Shade FLAT{.shadow = 0, .light = 0};
const Shade FLAT_LINE{.shadow = 0, .light = 0, .lineScale = 0.7};

// Eye coordinates: `o` is the outward offset (positive away from the nose), y absolute.
struct EyeFrame {
    double s;   // -1 left of the picture, +1 right
    // Multiplying by s after adding the offset makes one set of numbers serve both eyes: o = 10
    // gives EYE_X + 10 on the right and -(EYE_X + 10) on the left. It also reverses the direction
    // of travel along x, which matters for signed curves such as BulgeTo.
    Pt P(double o, double y) const { return {s * (EYE_X + o), y}; }
    double X(double o) const { return s * (EYE_X + o); }
};

// The three callbacks are separate because Eyes treats them differently: white becomes its own
// part and also the clip for iris, while top is drawn unclipped so that lashes may reach past the
// eye. Whatever top draws inside the eye must therefore fit there by its own numbers. A null
// callback skips that step.
struct EyeStyle {
    std::function<Path(const EyeFrame&)> white;     // null: no white
    std::function<void(Pen&, const EyeFrame&)> iris;
    std::function<void(Pen&, const EyeFrame&)> top; // pupil, sparkles, lashes (fixed colours)
};

// Runs `draw` with the drawing scaled by EYE_SCALE about the eye centre of side `s`.
void AroundEye(Pen& p, double s, const std::function<void()>& draw) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    // Cairo applies the latest transform to the coordinates first, so these three calls read
    // backwards: move the eye centre to the origin, scale, move it back. The centre stays put and
    // the eye grows around it instead of drifting away from the nose.
    cairo_translate(cr, s * EYE_X, EYE_Y);
    cairo_scale(cr, EYE_SCALE, EYE_SCALE);
    cairo_translate(cr, -s * EYE_X, -EYE_Y);
    draw();
    // Without the restore the scale of the first eye would still be active for the second one and
    // for whatever is drawn next.
    cairo_restore(cr);
}

// `draw` stretched about (0, EYE_Y), so pieces made for the eye line fit the enlarged eyes.
std::function<void(Pen&)> AroundEyes(std::function<void(Pen&)> draw, double sx, double sy) {
    // The drawing is moved into the returned closure, which outlives this call. Since the fixed
    // point is x = 0 and not an eye centre, sx also pushes pieces apart: with sx = 1.07 a lens
    // centred on EYE_X ends up at 1.07 * EYE_X. With sy = 1.14 a point 40 above EYE_Y lands 45.6
    // above it.
    return [draw = std::move(draw), sx, sy](Pen& p) {
        cairo_t* cr = p.cr();
        cairo_save(cr);
        cairo_translate(cr, 0, EYE_Y);
        cairo_scale(cr, sx, sy);
        cairo_translate(cr, 0, -EYE_Y);
        draw(p);
        cairo_restore(cr);
    };
}

// Turns a style into a ShapeDef with an optional "eyes_white" part followed by the "eyes" part.
// The lambdas copy the style because they run after this function has returned. Keep "eyes" as the
// last part, since AddEyes reaches the spiral's part through parts.back().
ShapeDef Eyes(std::string id, EyeStyle style) {
    ShapeDef def{std::move(id), {}};
    if (style.white) {
        def.parts.push_back({"eyes_white", [style](Pen& p) {
                                 for (double s : {-1.0, 1.0}) {
                                     const EyeFrame f{s};
                                     AroundEye(p, s, [&] { p.Fix(style.white(f), EYE_WHITE, {.shadow = 0.5, .light = 0, .lineScale = 0.55}); });
                                 }
                             }, {}});
    }
    def.parts.push_back({"eyes", [style](Pen& p) {
                             for (double s : {-1.0, 1.0}) AroundEye(p, s, [&] {
                                 const EyeFrame f{s};
                                 if (style.iris) {
                                     // The white's outline is built again to serve as the clip, so
                                     // the iris can be larger than the opening and still end at
                                     // the lid. Styles without a white, such as "eyes/dot", have
                                     // nothing to clip to and draw the iris as it is.
                                     if (style.white) p.Clip(Layer::Main, style.white(f), [&] { style.iris(p, f); });
                                     else style.iris(p, f);
                                 }
                                 if (style.top) style.top(p, f);
                             });
                         }, {}});
    return def;
}

// Spans y 533 to 611. The default iris runs from 533 to 599, so the two meet at the bottom and a
// strip of white 12 high stays above the iris.
Path RoundWhite(const EyeFrame& f) { return Ellipse(f.X(0), 572, 31, 39); }

// A shaded iris: darker band under the lid, a light glow at the bottom.
void Iris(Pen& p, const EyeFrame& f, double cy = 566, double rx = 26, double ry = 33) {
    const Path iris = Ellipse(f.X(1), cy, rx, ry);
    p.Main(iris, {.shadow = 0, .light = 0, .lineScale = 0.8});
    p.Pattern(Layer::Main, iris, Ellipse(f.X(1), cy + ry * 0.85, rx * 1.1, ry * 0.55), {}, 2, 0.55);
    p.Pattern(Layer::Main, iris, Ellipse(f.X(1), cy - ry * 0.75, rx * 0.7, ry * 0.35), {}, 3, 0.7);
}

// The offsets are added to f.X(0) without the side factor, so both eyes have the big spark at the
// upper left and the small one at the lower right, as if lit from one direction. Writing them
// through f.P would mirror the light.
void Sparkles(Pen& p, const EyeFrame& f, double cy = 566, double big = 9, double small = 4.5) {
    p.Flat(Layer::Fix, Circle(f.X(0) - 9, cy + 13, big), SPARK, -1);
    p.Flat(Layer::Fix, Circle(f.X(0) + 10, cy - 13, small), SPARK, -1);
}

// y is the height near which the lid line runs: the curve peaks at y + 3 and drops to y - 16 at
// the inner end and y - 14 at the outer end. A style with a taller white passes a larger y.
void TopLash(Pen& p, const EyeFrame& f, double y = 604, double width = 2.2, double flick = 10) {
    p.Stroke(Layer::Fix, SmoothOpen({f.P(-33, y - 16), f.P(-18, y - 2), f.P(4, y + 3), f.P(26, y - 4), f.P(35, y - 14)}), width,
             LASH, -1);
    // The flick starts on the outer part of the lid line and is 0.7 times as wide. With flick = 10
    // and y = 604 its tip lies at offset 43, height 605; a larger flick moves the tip outward and
    // up by 0.3 of the value.
    p.Stroke(Layer::Fix, SmoothOpen({f.P(30, y - 8), f.P(38, y - 6), f.P(40 + flick * 0.3, y - 2 + flick * 0.3)}), width * 0.7,
             LASH, -1);
}

void Pupil(Pen& p, const EyeFrame& f, double cy = 562, double rx = 11, double ry = 15) {
    p.Flat(Layer::Fix, Ellipse(f.X(1), cy, rx, ry), LASH, -1);
}

void AddEyes(std::vector<ShapeDef>& out) {
    out.push_back(Eyes("eyes/round", {RoundWhite, [](Pen& p, const EyeFrame& f) { Iris(p, f); },
                                      [](Pen& p, const EyeFrame& f) {
                                          Pupil(p, f);
                                          Sparkles(p, f);
                                          TopLash(p, f);
                                      }}));
    out.push_back(Eyes("eyes/gentle",
                       {[](const EyeFrame& f) {
                            // The outline goes along the upper lid from the nose outward and back
                            // along the lower lid, in offsets from the eye centre, so it mirrors
                            // by itself. Smooth needs no side factor because it is given points
                            // and no signed curvature.
                            return Smooth({f.P(-31, 586), f.P(0, 598), f.P(31, 584), f.P(30, 556), f.P(0, 534), f.P(-30, 556)});
                        },
                        [](Pen& p, const EyeFrame& f) { Iris(p, f, 560, 24, 30); },
                        [](Pen& p, const EyeFrame& f) {
                            Pupil(p, f, 558, 10, 13);
                            Sparkles(p, f, 560, 8, 4);
                            p.Stroke(Layer::Fix, SmoothOpen({f.P(-34, 582), f.P(0, 600), f.P(36, 582), f.P(42, 570)}), 2.2, LASH, -1);
                        }}));
    out.push_back(Eyes("eyes/cat",
                       {[](const EyeFrame& f) {
                            // The bulge is signed relative to the direction of travel, and
                            // mirroring the points reverses that direction. Multiplying by f.s
                            // flips the sign along with it; without it the left eye would curve
                            // the opposite way from the right one.
                            return PathBuilder(f.P(-34, 566)).BulgeTo(f.P(38, 588), f.s * -0.32).BulgeTo(f.P(-34, 566), f.s * -0.3).Close();
                        },
                        [](Pen& p, const EyeFrame& f) { Iris(p, f, 572, 21, 27); },
                        [](Pen& p, const EyeFrame& f) {
                            // A slit of 4.5 by 19 takes the place of Pupil. It stays inside the 21
                            // by 27 iris around the same centre, which matters because this
                            // callback isn't clipped.
                            p.Flat(Layer::Fix, Ellipse(f.X(1), 572, 4.5, 19), LASH, -1);
                            p.Flat(Layer::Fix, Circle(f.X(0) - 8, 582, 6), SPARK, -1);
                            p.Stroke(Layer::Fix, PathBuilder(f.P(-36, 566)).BulgeTo(f.P(40, 590), f.s * -0.3).Open(), 2.3, LASH, -1);
                            p.Stroke(Layer::Fix, Line(f.P(38, 589), f.P(50, 600)), 1.6, LASH, -1);
                        }}));
    // A closed eye: with white and iris both null the shape has the single part "eyes", made of
    // two fixed lash strokes, so nothing in it takes the item colour.
    out.push_back(Eyes("eyes/happy", {nullptr, nullptr, [](Pen& p, const EyeFrame& f) {
                                          p.Stroke(Layer::Fix, SmoothOpen({f.P(-28, 562), f.P(0, 590), f.P(28, 562)}), 2.6, LASH, -1);
                                          p.Stroke(Layer::Fix, Line(f.P(27, 566), f.P(38, 574)), 1.4, LASH, -1);
                                      }}));
    out.push_back(Eyes("eyes/star", {RoundWhite, [](Pen& p, const EyeFrame& f) { Iris(p, f); },
                                     [](Pen& p, const EyeFrame& f) {
                                         // The star replaces the pupil. It goes through Fix and
                                         // not Main, so it keeps its pale colour whatever colour
                                         // the iris has.
                                         p.Fix(Star(f.X(1), 564, 15, 6.5, 5, 90, 0.3), Hex(0xfff6c8), FLAT_LINE);
                                         p.Flat(Layer::Fix, Circle(f.X(0) - 12, 584, 5), SPARK, -1);
                                         TopLash(p, f);
                                     }}));
    out.push_back(Eyes("eyes/heart", {RoundWhite, [](Pen& p, const EyeFrame& f) { Iris(p, f); },
                                      [](Pen& p, const EyeFrame& f) {
                                          p.Fix(Heart(f.X(1), 562, 14), Hex(0xffd6e6), FLAT_LINE);
                                          p.Flat(Layer::Fix, Circle(f.X(0) - 12, 586, 5), SPARK, -1);
                                          TopLash(p, f);
                                      }}));
    out.push_back(Eyes("eyes/sleepy",
                       {[](const EyeFrame& f) {
                            return PathBuilder(f.P(-32, 574)).BulgeTo(f.P(33, 576), 0.02).BulgeTo(f.P(-32, 574), f.s * 0.42).Close();
                        },
                        [](Pen& p, const EyeFrame& f) { Iris(p, f, 560, 23, 28); },
                        [](Pen& p, const EyeFrame& f) {
                            // The iris is centred at 560 with a half height of 28, so it reaches
                            // 588 and is cut by the lid near 575. Pupil and spark aren't clipped,
                            // hence their smaller sizes: the pupil tops out at 556 + 10 = 566 and
                            // the spark at 566 + 5 = 571, both under the lid line.
                            Pupil(p, f, 556, 9, 10);
                            p.Flat(Layer::Fix, Circle(f.X(0) - 8, 566, 5), SPARK, -1);
                            p.Stroke(Layer::Fix, Line(f.P(-34, 575), f.P(36, 577)), 2.4, LASH, -1);
                            p.Stroke(Layer::Fix, SmoothOpen({f.P(-24, 588), f.P(0, 592), f.P(24, 588)}), 1.0, LASH, -1, 0.6);
                        }}));
    out.push_back(Eyes("eyes/determined",
                       {[](const EyeFrame& f) {
                            return Smooth({f.P(-32, 590), f.P(0, 604), f.P(32, 596), f.P(31, 556), f.P(0, 534), f.P(-30, 552)});
                        },
                        [](Pen& p, const EyeFrame& f) { Iris(p, f, 566, 24, 30); },
                        [](Pen& p, const EyeFrame& f) {
                            Pupil(p, f, 564, 10, 14);
                            Sparkles(p, f, 566, 7.5, 4);
                            p.Stroke(Layer::Fix, SmoothOpen({f.P(-36, 582), f.P(-10, 600), f.P(20, 604), f.P(38, 598)}), 2.6, LASH, -1);
                            // The brow is part of the eye style and so is scaled with the eye. Its
                            // inner end at 626 is lower than its outer end at 640, which gives the
                            // slant towards the nose on both sides.
                            p.Stroke(Layer::Fix, Line(f.P(-30, 626), f.P(34, 640)), 2.2, LASH, -1);
                        }}));
    out.push_back(Eyes("eyes/sparkle",
                       {[](const EyeFrame& f) { return Ellipse(f.X(0), 572, 33, 41); },
                        [](Pen& p, const EyeFrame& f) { Iris(p, f, 566, 28, 35); },
                        [](Pen& p, const EyeFrame& f) {
                            Pupil(p, f, 562, 12, 16);
                            p.Flat(Layer::Fix, Circle(f.X(0) - 10, 582, 10), SPARK, -1);
                            p.Flat(Layer::Fix, Circle(f.X(0) + 12, 552, 5), SPARK, -1);
                            p.Flat(Layer::Fix, Star(f.X(0) + 6, 584, 7, 2, 4, 0, 0.1), SPARK, -1);
                            p.Flat(Layer::Fix, Circle(f.X(0) - 14, 552, 3), SPARK, -1);
                            // This white reaches 572 + 41 = 613 instead of the 611 of RoundWhite,
                            // so the lash line is raised from 604 to 608.
                            TopLash(p, f, 608);
                        }}));
    out.push_back(Eyes("eyes/dot", {nullptr,
                                    [](Pen& p, const EyeFrame& f) { p.Main(Ellipse(f.X(2), 568, 14, 19), {.shadow = 0.5, .light = 0}); },
                                    [](Pen& p, const EyeFrame& f) { p.Flat(Layer::Fix, Circle(f.X(2) - 4, 575, 4.5), SPARK, -1); }}));
    out.push_back(Eyes("eyes/spiral",
                       {RoundWhite, nullptr, [](Pen& p, const EyeFrame& f) {
                            std::vector<Pt> pts;
                            // Thirty points wind outward: the angle ends at 29 * 0.62 = 17.98
                            // radians, nearly three turns, and the radius at 3 + 29 * 0.92 =
                            // 29.68, just inside the white's half width of 31. The side factor on
                            // the cosine makes the two spirals turn in opposite directions.
                            for (int i = 0; i < 30; ++i) {
                                const double a = i * 0.62, r = 3 + i * 0.92;
                                pts.push_back({f.X(0) + f.s * r * std::cos(a), 572 + r * std::sin(a)});
                            }
                            p.Stroke(Layer::Fix, SmoothOpen(pts), 1.3, Hex(0x6a4a8a), -1);
                            TopLash(p, f, 606);
                        }}));
    // The spiral keeps its iris in the main layer so the item colour shows.
    out.back().parts.back().draw = [inner = out.back().parts.back().draw](Pen& p) {
        // This disc is drawn outside AroundEye, so its radius is multiplied by EYE_SCALE by hand
        // to match the scaled eye. It comes before inner so that the spiral is drawn after it.
        for (double s : {-1.0, 1.0}) p.Main(Circle(s * EYE_X, 572, 11 * EYE_SCALE), {.shadow = 0, .light = 0});
        inner(p);
    };
    out.push_back(Eyes("eyes/lashes", {RoundWhite, [](Pen& p, const EyeFrame& f) { Iris(p, f, 564, 25, 31); },
                                       [](Pen& p, const EyeFrame& f) {
                                           Pupil(p, f, 560);
                                           Sparkles(p, f, 564);
                                           TopLash(p, f, 606, 2.6);
                                           // Three lashes fan out from the outer lid. Their roots
                                           // step out by 6 and down by 6, while the tips step out
                                           // by 8 and down by 2: the first runs from (24, 600) to
                                           // (36, 612), the last from (36, 588) to (52, 608).
                                           for (int i = 0; i < 3; ++i)
                                               p.Stroke(Layer::Fix, Line(f.P(24 + i * 6, 600 - i * 6), f.P(36 + i * 8, 612 - i * 2)), 1.3, LASH, -1);
                                           p.Stroke(Layer::Fix, SmoothOpen({f.P(-16, 536), f.P(0, 533), f.P(16, 536)}), 0.9, LASH, -1, 0.8);
                                       }}));
}

// --- mouths (fixed colours) ---

void AddMouths(std::vector<ShapeDef>& out) {
    // Wraps a drawing as a shape with the single part "mouth". The helper holds out by reference,
    // which is fine because it is called only within this function; the drawings outlive it and so
    // capture y by value.
    auto mouth = [&](std::string id, std::function<void(Pen&)> draw) { out.push_back({std::move(id), {{"mouth", std::move(draw), {}}}}); };
    const double y = MOUTH_Y;
    mouth("mouth/smile", [y](Pen& p) { p.Stroke(Layer::Fix, SmoothOpen({{-17, y + 6}, {0, y - 5}, {17, y + 6}}), 1.25, LIP, -1); });
    mouth("mouth/open", [y](Pen& p) {
        const Path m = PathBuilder({-20, y + 6}).BulgeTo({20, y + 6}, 0.06).BulgeTo({-20, y + 6}, 0.55).Close();
        p.Fix(m, MOUTH_IN, {.shadow = 0, .light = 0, .lineScale = 0.8});
        // The tongue is an ellipse cut off by the mouth outline, so it can hang below the opening
        // in its own numbers and still end at the lip.
        p.Clip(Layer::Fix, m, [&] { p.Flat(Layer::Fix, Ellipse(2, y - 14, 12, 8), TONGUE, -1); });
        // The outline is stroked again because the clipped tongue paints right up to the path and
        // would cover the inner half of the line drawn by Fix.
        p.Stroke(Layer::Fix, m, 0.8, Darken(MOUTH_IN, 0.4), -1);
    });
    mouth("mouth/cat", [y](Pen& p) {
        p.Stroke(Layer::Fix, SmoothOpen({{-20, y + 4}, {-10, y - 4}, {0, y + 3}, {10, y - 4}, {20, y + 4}}), 1.2, LIP, -1);
    });
    mouth("mouth/o", [y](Pen& p) { p.Fix(Ellipse(0, y, 8, 10), MOUTH_IN, {.shadow = 0.5, .light = 0, .lineScale = 0.8}); });
    mouth("mouth/fang", [y](Pen& p) {
        // The fang goes first so that the lip line drawn afterwards runs across its upper edge and
        // the tooth seems to come out from under the lip. The tongue in "mouth/tongue" uses the
        // same order.
        p.Fix(Poly({{5, y - 1}, {13, y + 1}, {9, y - 10}}), Hex(0xffffff), {.shadow = 0, .light = 0, .lineScale = 0.5});
        p.Stroke(Layer::Fix, SmoothOpen({{-18, y + 6}, {0, y - 3}, {18, y + 6}}), 1.2, LIP, -1);
    });
    mouth("mouth/tongue", [y](Pen& p) {
        p.Fix(PathBuilder({-2, y - 1}).BulgeTo({16, y - 1}, -0.7).Close(), TONGUE, {.shadow = 0, .light = 0, .lineScale = 0.7});
        p.Stroke(Layer::Fix, SmoothOpen({{-18, y + 4}, {0, y - 2}, {18, y + 4}}), 1.2, LIP, -1);
    });
    mouth("mouth/pout", [y](Pen& p) {
        p.Stroke(Layer::Fix, SmoothOpen({{-6, y + 8}, {3, y + 3}, {-3, y}, {3, y - 3}, {-6, y - 8}}), 1.1, LIP, -1);
    });
    mouth("mouth/laugh", [y](Pen& p) {
        const Path m = PathBuilder({-30, y + 8}).BulgeTo({30, y + 8}, 0.04).BulgeTo({-30, y + 8}, 0.6).Close();
        p.Fix(m, MOUTH_IN, {.shadow = 0, .light = 0, .lineScale = 0.8});
        p.Clip(Layer::Fix, m, [&] {
            p.Flat(Layer::Fix, Ellipse(0, y - 20, 18, 11), TONGUE, -1);
            // The teeth rise to y + 12, above the mouth corners at y + 8, so the clip shapes their
            // upper edge to the lip. They are drawn after the tongue and would lie over it where
            // the two meet.
            p.Flat(Layer::Fix, RRect(-26, y + 2, 26, y + 12, 4), Hex(0xffffff), -1);
        });
        p.Stroke(Layer::Fix, m, 0.8, Darken(MOUTH_IN, 0.4), -1);
    });
    mouth("mouth/smirk", [y](Pen& p) { p.Stroke(Layer::Fix, SmoothOpen({{-14, y + 2}, {4, y - 3}, {18, y + 7}}), 1.2, LIP, -1); });
    mouth("mouth/tiny", [y](Pen& p) { p.Stroke(Layer::Fix, SmoothOpen({{-8, y + 2}, {0, y - 2}, {8, y + 2}}), 1.1, LIP, -1); });
}

// --- blush ---

void AddCheeks(std::vector<ShapeDef>& out) {
    // Runs a drawing for s = -1 and s = +1 within a single "cheek" part. The callback gets only
    // the sign, so each design decides what is mirrored: s * (x + 20) moves a mark outward on both
    // sides, s * x + 20 moves it to the right on both.
    auto cheek = [&](std::string id, std::function<void(Pen&, double)> draw) {
        out.push_back({std::move(id), {{"cheek", [draw](Pen& p) {
                                           for (double s : {-1.0, 1.0}) draw(p, s);
                                       }, {}}}});
    };
    const double x = CHEEK_X, y = CHEEK_Y;
    cheek("cheek/soft", [=](Pen& p, double s) { p.Glow(Layer::Main, s * x, y, 30, 17, {}, 0.75); });
    cheek("cheek/lines", [=](Pen& p, double s) {
        p.Glow(Layer::Main, s * x, y, 26, 14, {}, 0.45);
        // The slant of -5 to +5 is added after the side factor, so the strokes lean the same way
        // on both cheeks. The three lines are centred 11 apart.
        for (int i = -1; i <= 1; ++i) p.Stroke(Layer::Main, Line({s * x + i * 11 - 5, y - 8}, {s * x + i * 11 + 5, y + 8}), 1.0, {}, 1);
    });
    cheek("cheek/hearts", [=](Pen& p, double s) {
        p.Glow(Layer::Main, s * x, y, 26, 14, {}, 0.4);
        p.Main(Heart(s * x, y, 11), FLAT_LINE);
    });
    cheek("cheek/stars", [=](Pen& p, double s) {
        p.Main(Star(s * x, y + 2, 12, 5, 5, 90, 0.3), FLAT_LINE);
        p.Main(Star(s * (x + 20), y + 16, 6, 2.5, 5, 90, 0.3), FLAT_LINE);
    });
    cheek("cheek/freckles", [=](Pen& p, double s) {
        for (Pt d : {Pt{-12, 4}, Pt{0, -4}, Pt{12, 4}, Pt{6, 10}}) p.Flat(Layer::Main, Circle(s * x + d.x, y + d.y, 3), {}, 1);
    });
    cheek("cheek/circles", [=](Pen& p, double s) { p.Main(Ellipse(s * x, y, 20, 14), {.shadow = 0, .light = 0.6, .lineScale = 0.6}); });
    cheek("cheek/swirl", [=](Pen& p, double s) {
        std::vector<Pt> pts;
        for (int i = 0; i < 20; ++i) {
            // The swirl makes just under two turns, since 19 * 0.6 = 11.4 radians, and ends at
            // radius 2 + 19 * 0.7 = 15.3. The factor 0.7 on y flattens it to about 10.7, which
            // keeps it inside the 26 by 14 glow.
            const double a = i * 0.6, r = 2 + i * 0.7;
            pts.push_back({s * x + r * std::cos(a), y + r * 0.7 * std::sin(a)});
        }
        p.Glow(Layer::Main, s * x, y, 26, 14, {}, 0.35);
        p.Stroke(Layer::Main, SmoothOpen(pts), 0.9, {}, 1);
    });
    cheek("cheek/sparkle", [=](Pen& p, double s) {
        p.Glow(Layer::Main, s * x, y, 26, 15, {}, 0.5);
        p.Main(Star(s * (x + 8), y + 6, 13, 3, 4, 0, 0.1), FLAT_LINE);
        p.Main(Star(s * (x - 12), y - 6, 7, 2, 4, 0, 0.1), FLAT_LINE);
    });
}

// --- earrings (one side each) ---

void AddEarrings(std::vector<ShapeDef>& out) {
    // A design draws itself from a hook point (x, y) and hangs down from it, so its parts subtract
    // from y. It isn't told which ear it is on, so lopsided designs such as the feather face the
    // same way on both sides.
    struct Design {
        const char* name;
        std::function<void(Pen&, double x, double y)> draw;
    };
    const Rgb CHAIN = Hex(0xe8c870);
    // The chain length is chosen so that its end overlaps the pendant and leaves no gap. For the
    // drop it ends at y - 12 while the drop begins at y - 8; for the star it ends at y - 10 while
    // the upper tip is at y - 24 + 15 = y - 9.
    auto chain = [CHAIN](Pen& p, double x, double y, double len) {
        p.Stroke(Layer::Fix, Line({x, y}, {x, y - len}), 0.9, CHAIN, -1);
    };
    const std::vector<Design> designs{
        {"stud", [](Pen& p, double x, double y) {
             p.Main(Circle(x, y - 2, 9), {.shadow = 0.4, .light = 0.9});
         }},
        {"hoop", [](Pen& p, double x, double y) { p.Main(Ring(x, y - 18, 18, 12), {.shadow = 0.3, .light = 0.6}); }},
        {"drop", [chain](Pen& p, double x, double y) {
             chain(p, x, y, 12);
             p.Main(Smooth({{x, y - 8}, {x + 9, y - 24}, {x, y - 34}, {x - 9, y - 24}}, 0.9), {.shadow = 0.4, .light = 1});
         }},
        {"star", [chain](Pen& p, double x, double y) {
             chain(p, x, y, 10);
             p.Main(Star(x, y - 24, 15, 6.5, 5, 90, 0.3));
         }},
        {"heart", [chain](Pen& p, double x, double y) {
             chain(p, x, y, 10);
             p.Main(Heart(x, y - 22, 12));
         }},
        {"feather", [chain](Pen& p, double x, double y) {
             chain(p, x, y, 8);
             const Path f = Smooth({{x, y - 6}, {x + 10, y - 26}, {x + 4, y - 52}, {x - 6, y - 30}}, 0.8);
             p.Main(f);
             // The two stripes run from x - 12 to x + 14, wider than the feather, and are bounded
             // by its outline f. Changing the feather's shape therefore needs no change to the
             // stripes as long as they stay wider.
             p.Pattern(Layer::Acc, f, Join({RRect(x - 12, y - 32, x + 14, y - 28, 2), RRect(x - 12, y - 42, x + 14, y - 38, 2)}), {}, 0);
         }},
        {"moon", [chain](Pen& p, double x, double y) {
             chain(p, x, y, 8);
             p.Main(PathBuilder({x + 2, y - 8}).BulgeTo({x + 2, y - 42}, 0.6).BulgeTo({x + 2, y - 8}, -0.35).Close());
         }},
        {"cherry", [](Pen& p, double x, double y) {
             // The stems end at y - 26, inside the fruit, whose circles reach up to y - 32 + 10 =
             // y - 22. The stems are on Acc and the fruit on Main, so the two can differ in
             // colour.
             p.Stroke(Layer::Acc, SmoothOpen({{x, y}, {x - 6, y - 14}, {x - 10, y - 26}}), 1.1, {}, 0);
             p.Stroke(Layer::Acc, SmoothOpen({{x, y}, {x + 6, y - 16}, {x + 9, y - 26}}), 1.1, {}, 0);
             p.Main(Circle(x - 10, y - 32, 10));
             p.Main(Circle(x + 10, y - 32, 10));
         }},
    };
    // Each design becomes two shapes, for example "earring_l/stud" and "earring_r/stud", with a
    // part name per side, so the ears can be given different earrings.
    for (const Design& d : designs) {
        for (double s : {-1.0, 1.0}) {
            const std::string side = s < 0 ? "l" : "r";
            // The callback is copied out of the local designs list, which is destroyed on return.
            // Capturing d by reference would leave the stored shape with a dangling reference.
            auto draw = d.draw;
            out.push_back({"earring_" + side + "/" + d.name,
                           {{"earring_" + side, [draw, s](Pen& p) { draw(p, s * (EAR_X + 2), EAR_Y - 24); }, {}}}});
        }
    }
}

// --- glasses ---

void Temples(Pen& p, double y = 586) {
    for (double s : {-1.0, 1.0}) p.Stroke(Layer::Main, Line({s * 114, y}, {s * 162, y + 8}), 1.3, {}, 0);
}

// The tint is translucent and fixed, so the eye shows through and the item colour affects only the
// frame. The glare is one slanted strip given in picture coordinates and clipped to the lens, so
// it lines up across both lenses: at x = 0 it lies between 590 and 603.
void Lens(Pen& p, const Path& lens, Rgb tint = Hex(0xe8f6ff, 0.35)) {
    p.Flat(Layer::Fix, lens, tint, -1);
    p.Clip(Layer::Fix, lens, [&] {
        p.Flat(Layer::Fix, Poly({{-200, 560}, {200, 620}, {200, 630}, {-200, 576}}), Hex(0xffffff, 0.4), -1);
    });
}

void AddGlasses(std::vector<ShapeDef>& out) {
    // The numbers in the designs are sizes before stretching. A round frame of radius 47 ends up
    // about 50.3 wide and 53.6 high from its centre, to suit the enlarged eyes.
    auto glasses = [&](std::string id, std::function<void(Pen&)> draw) {
        out.push_back({std::move(id), {{"glasses", AroundEyes(std::move(draw), 1.07, 1.14), {}}}});
    };
    glasses("glasses/round", [](Pen& p) {
        for (double s : {-1.0, 1.0}) {
            // The inner radius of the ring equals the lens radius of 40, so the glass fills the
            // frame exactly. The other framed designs follow the same rule by using one outline
            // for both the hole and the lens; change the two together.
            p.Main(Ring(s * EYE_X, EYE_Y, 47, 40), {.shadow = 0, .light = 0.5});
            Lens(p, Circle(s * EYE_X, EYE_Y, 40));
        }
        // The bridge is a strip 8 high with two curved edges. The second arc has the opposite sign
        // because it runs back from right to left, so both edges bend the same way.
        p.Main(PathBuilder({-22, 588}).BulgeTo({22, 588}, -0.3).LineTo({22, 580}).BulgeTo({-22, 580}, 0.3).Close(), FLAT);
        Temples(p);
    });
    glasses("glasses/square", [](Pen& p) {
        for (double s : {-1.0, 1.0}) {
            p.Main(WithHoles(RRect(s * EYE_X - 48, EYE_Y - 38, s * EYE_X + 48, EYE_Y + 36, 16),
                             {RRect(s * EYE_X - 41, EYE_Y - 31, s * EYE_X + 41, EYE_Y + 29, 11)}),
                   {.shadow = 0, .light = 0.5});
            Lens(p, RRect(s * EYE_X - 41, EYE_Y - 31, s * EYE_X + 41, EYE_Y + 29, 11));
        }
        p.Main(RRect(-22, 580, 22, 588, 4), FLAT);
        Temples(p);
    });
    glasses("glasses/cateye", [](Pen& p) {
        for (double s : {-1.0, 1.0}) {
            const Path outer = Smooth({{s * 22, 600}, {s * 70, 612}, {s * 124, 628}, {s * 112, 560}, {s * 70, 530}, {s * 28, 548}}, 0.9);
            const Path inner = Ellipse(s * EYE_X, EYE_Y + 2, 38, 32);
            p.Main(WithHoles(outer, {inner}), {.shadow = 0, .light = 0.5});
            Lens(p, inner);
        }
        p.Main(RRect(-24, 584, 24, 592, 4), FLAT);
    });
    glasses("glasses/heart", [](Pen& p) {
        for (double s : {-1.0, 1.0}) {
            p.Main(WithHoles(Heart(s * EYE_X, EYE_Y - 4, 52), {Heart(s * EYE_X, EYE_Y - 2, 42)}), {.shadow = 0, .light = 0.5});
            Lens(p, Heart(s * EYE_X, EYE_Y - 2, 42), Hex(0xffb8d8, 0.4));
        }
        p.Main(RRect(-22, 586, 22, 594, 4), FLAT);
        Temples(p, 590);
    });
    glasses("glasses/star", [](Pen& p) {
        for (double s : {-1.0, 1.0}) {
            p.Main(WithHoles(Star(s * EYE_X, EYE_Y, 64, 38, 5, 90, 0.35), {Star(s * EYE_X, EYE_Y, 52, 30, 5, 90, 0.35)}),
                   {.shadow = 0, .light = 0.5});
            Lens(p, Star(s * EYE_X, EYE_Y, 52, 30, 5, 90, 0.35), Hex(0xfff3b8, 0.4));
        }
        p.Main(RRect(-20, 590, 20, 598, 4), FLAT);
    });
    glasses("glasses/goggles", [](Pen& p) {
        // The strap comes first so that the rims and the nose piece, drawn later, cover its
        // middle.
        p.Acc(PathBuilder({-186, 560}).BulgeTo({186, 560}, -0.04).LineTo({186, 600}).BulgeTo({-186, 600}, 0.04).Close(),
              {.shadow = 0.4, .light = 0});
        for (double s : {-1.0, 1.0}) {
            // The rim is a full disc and not a ring, with the lens laid over it on Acc. Unlike the
            // tinted lenses elsewhere, this one takes an item colour.
            p.Main(Circle(s * EYE_X, EYE_Y + 4, 52), {.shadow = 0.5, .light = 0.6});
            const Path lens = Circle(s * EYE_X, EYE_Y + 4, 40);
            p.Flat(Layer::Acc, lens, {}, 0);
            p.Stroke(Layer::Acc, lens, 0.9, {}, 0);
            p.Clip(Layer::Fix, lens, [&] {
                p.Flat(Layer::Fix, Ellipse(s * EYE_X - 14, EYE_Y + 20, 18, 10, -30), Hex(0xffffff, 0.75), -1);
            });
        }
        p.Main(RRect(-24, 580, 24, 596, 6), FLAT);
    });
    glasses("glasses/monocle", [](Pen& p) {
        p.Main(Ring(EYE_X, EYE_Y, 46, 39), {.shadow = 0, .light = 0.6});
        Lens(p, Circle(EYE_X, EYE_Y, 39));
        // There is only one lens, on the right of the picture. The cord starts at offset (30,
        // -34), about 45.3 from the centre, which lies on the rim between the radii 39 and 46.
        p.Stroke(Layer::Main, SmoothOpen({{EYE_X + 30, EYE_Y - 34}, {EYE_X + 46, EYE_Y - 90}, {EYE_X + 80, EYE_Y - 130}}), 0.9, {}, 0);
    });
    glasses("glasses/sunglasses", [](Pen& p) {
        for (double s : {-1.0, 1.0}) {
            const Path lens = Smooth({{s * 24, 604}, {s * 112, 606}, {s * 108, 560}, {s * 70, 538}, {s * 30, 556}}, 0.9);
            p.Main(lens, {.shadow = 0, .light = 0});
            p.Clip(Layer::Fix, lens, [&] {
                // The lens is first filled with the item colour, then covered by a dark layer at
                // 0.55, so a pale item colour still gives a dark glass with a hint of that colour.
                p.Flat(Layer::Fix, lens, Hex(0x3a3050, 0.55), -1);
                p.Flat(Layer::Fix, Poly({{s * 20, 590}, {s * 60, 612}, {s * 70, 600}, {s * 30, 578}}), Hex(0xffffff, 0.5), -1);
            });
        }
        p.Main(RRect(-26, 590, 26, 598, 4), FLAT);
        Temples(p, 596);
    });
}

// --- masks ---

void AddMasks(std::vector<ShapeDef>& out) {
    auto mask = [&](std::string id, std::function<void(Pen&)> draw) { out.push_back({std::move(id), {{"mask", std::move(draw), {}}}}); };
    // Masks over the eyes grow with the eyes.
    auto eyeMask = [&](std::string id, std::function<void(Pen&)> draw) { mask(std::move(id), AroundEyes(std::move(draw), 1.07, 1.14)); };
    mask("mask/cloth", [](Pen& p) {
        for (double s : {-1.0, 1.0}) p.Stroke(Layer::Main, SmoothOpen({{s * 100, 530}, {s * 140, 560}, {s * 160, 580}}), 1.2, {}, 0);
        const Path m = Smooth({{-104, 540}, {0, 550}, {104, 540}, {110, 486}, {60, 458}, {0, 452}, {-60, 458}, {-110, 486}}, 0.9);
        p.Main(m);
        // The creases lie 22 apart, with ends at 524, 502 and 480. The literal is 22.0 because the
        // braces build a point from doubles, and a non-constant int there would be a narrowing
        // error.
        for (int i = 0; i < 3; ++i) p.Stroke(Layer::Main, SmoothOpen({{-96, 524 - i * 22.0}, {0, 532 - i * 22.0}, {96, 524 - i * 22.0}}), 0.7, {}, 1);
        p.Acc(Heart(60, 490, 12), FLAT_LINE);
    });
    eyeMask("mask/domino", [](Pen& p) {
        const Path outer = Smooth({{-150, 596}, {-100, 624}, {-30, 612}, {0, 596}, {30, 612}, {100, 624}, {150, 596}, {128, 546},
                                   {70, 530}, {20, 546}, {0, 552}, {-20, 546}, {-70, 530}, {-128, 546}},
                                  0.9);
        p.Main(WithHoles(outer, {Ellipse(-EYE_X, EYE_Y, 30, 24), Ellipse(EYE_X, EYE_Y, 30, 24)}));
        p.Acc(Join({Circle(-130, 600, 7), Circle(130, 600, 7)}), FLAT_LINE);
    });
    mask("mask/fox", [](Pen& p) {
        // The fox is worn on the side of the head, clear of the eyes. Its points are relative to
        // (cx, cy), so the whole mask can be moved by changing these two values; the ears reach cy
        // + 80 and the chin cy - 60.
        const double cx = 118, cy = 720, r = 18;
        (void)r;
        const Path face = Smooth({{cx - 60, cy + 10}, {cx - 50, cy + 80}, {cx - 20, cy + 40}, {cx + 20, cy + 40}, {cx + 50, cy + 80},
                                  {cx + 60, cy + 10}, {cx + 30, cy - 40}, {cx, cy - 60}, {cx - 30, cy - 40}},
                                 0.7);
        p.Main(face);
        p.Acc(Join({Smooth({{cx - 48, cy + 50}, {cx - 44, cy + 70}, {cx - 30, cy + 46}}, 0.5),
                    Smooth({{cx + 48, cy + 50}, {cx + 44, cy + 70}, {cx + 30, cy + 46}}, 0.5)}),
              FLAT_LINE);
        p.Stroke(Layer::Acc, Join({SmoothOpen({{cx - 40, cy + 4}, {cx - 24, cy + 10}, {cx - 10, cy + 2}}),
                                   SmoothOpen({{cx + 40, cy + 4}, {cx + 24, cy + 10}, {cx + 10, cy + 2}})}),
                 1.3, {}, 0);
        p.Acc(Circle(cx, cy - 46, 7), FLAT_LINE);
        p.Acc(Join({Ellipse(cx - 20, cy + 28, 6, 3), Ellipse(cx + 20, cy + 28, 6, 3)}), FLAT);
    });
    eyeMask("mask/masquerade", [](Pen& p) {
        const Path outer = Smooth({{-140, 600}, {-90, 630}, {-20, 610}, {0, 590}, {20, 610}, {90, 630}, {156, 620}, {130, 548},
                                   {70, 530}, {0, 556}, {-70, 530}, {-130, 548}},
                                  0.9);
        p.Main(WithHoles(outer, {Ellipse(-EYE_X, EYE_Y, 30, 22), Ellipse(EYE_X, EYE_Y, 30, 22)}));
        // The two plumes start at the outer right corner, which the mask outline extends to x =
        // 156 for them, against 140 on the left. They come after the mask so that their roots lie
        // on top of it.
        p.Acc(Smooth({{140, 610}, {190, 700}, {170, 760}, {150, 700}}, 0.8));
        p.Acc(Smooth({{150, 614}, {220, 680}, {220, 740}, {176, 680}}, 0.8));
        p.Fix(Ellipse(0, 572, 8, 10), Hex(0x6fd3ff), {.shadow = 0, .light = 0.6});
    });
    mask("mask/wrap", [](Pen& p) {
        const Path m = Smooth({{-168, 520}, {0, 534}, {168, 520}, {164, 470}, {100, 450}, {0, 444}, {-100, 450}, {-164, 470}}, 0.9);
        p.Main(m);
        p.Stroke(Layer::Main, SmoothOpen({{-150, 494}, {0, 504}, {150, 494}}), 0.7, {}, 1);
        p.Acc(Smooth({{160, 520}, {230, 500}, {270, 440}, {240, 450}, {200, 480}}, 0.7));
        p.Acc(Smooth({{160, 500}, {220, 460}, {236, 400}, {214, 418}, {186, 464}}, 0.7));
    });
    mask("mask/whiskers", [](Pen& p) {
        p.Main(PathBuilder({-10, 530}).BulgeTo({10, 530}, -0.2).BulgeTo({-10, 530}, -0.5).Close(), {.shadow = 0, .light = 0.6});
        for (double s : {-1.0, 1.0})
            for (int i = -1; i <= 1; ++i)
                p.Stroke(Layer::Acc, SmoothOpen({{s * 84, 520.0 + i * 12}, {s * 110, 522.0 + i * 16}, {s * 140, 520.0 + i * 22}}), 0.9, {}, 0);
    });
    mask("mask/bunny", [](Pen& p) {
        const double cx = -118, cy = 716;
        // The ears are drawn before the head, whose ellipse reaches cy + 52 and hides their lower
        // ends at cy + 40 to cy + 50. Drawn later, they would show as cut-off shapes on the
        // forehead.
        p.Main(Smooth({{cx - 30, cy + 40}, {cx - 40, cy + 120}, {cx - 16, cy + 130}, {cx - 8, cy + 50}}, 0.8));
        p.Main(Smooth({{cx + 30, cy + 40}, {cx + 40, cy + 120}, {cx + 16, cy + 130}, {cx + 8, cy + 50}}, 0.8));
        p.Main(Ellipse(cx, cy, 58, 52));
        p.Acc(Join({Ellipse(cx - 26, cy + 70, 6, 26, 8), Ellipse(cx + 26, cy + 70, 6, 26, -8)}), FLAT);
        p.Acc(Join({Circle(cx - 26, cy - 14, 9), Circle(cx + 26, cy - 14, 9)}), FLAT);
        p.Acc(Heart(cx, cy - 4, 7, 180), FLAT_LINE);
    });
    eyeMask("mask/stardomino", [](Pen& p) {
        p.Main(WithHoles(Join({Star(-EYE_X, EYE_Y, 62, 38, 5, 90, 0.3), Star(EYE_X, EYE_Y, 62, 38, 5, 90, 0.3), RRect(-30, 570, 30, 596, 10)}),
                         {Ellipse(-EYE_X, EYE_Y, 28, 22), Ellipse(EYE_X, EYE_Y, 28, 22)}));
        p.Acc(Join({Circle(-EYE_X - 40, EYE_Y + 40, 6), Circle(EYE_X + 40, EYE_Y + 40, 6)}), FLAT_LINE);
    });
}

// --- blindfolds ---

Path BandPath(double top = 614, double bottom = 540, double halfW = 178) {
    return PathBuilder({-halfW, bottom + 4}).BulgeTo({halfW, bottom + 4}, 0.04).LineTo({halfW + 2, top - 6})
        .BulgeTo({-halfW - 2, top - 6}, -0.04).Close();
}

void AddBlindfolds(std::vector<ShapeDef>& out) {
    auto bf = [&](std::string id, std::function<void(Pen&)> draw) {
        // The width factor is 1.0 because the band already spans the head; only the height grows,
        // so the 64 between the default corners becomes about 74.
        out.push_back({std::move(id), {{"blindfold", AroundEyes(std::move(draw), 1.0, 1.16), {}}}});
    };
    bf("blindfold/band", [](Pen& p) {
        p.Main(BandPath());
        p.Stroke(Layer::Main, SmoothOpen({{-170, 560}, {0, 552}, {170, 560}}), 0.7, {}, 1);
    });
    bf("blindfold/lace", [](Pen& p) {
        std::vector<Pt> bottom, top;
        PathBuilder b({-178, 548});
        // Twelve scallops of 356 / 12 = 29.67 make up the edge, and 12.0 keeps the division from
        // truncating. The upper edge uses the same bulge sign but runs back from right to left, so
        // the scallops point outward on both edges.
        for (int i = 0; i < 12; ++i) b.BulgeTo({-178 + (i + 1) * 356 / 12.0, 546 - (i % 2) * 2.0}, -0.45);
        b.LineTo({180, 606});
        for (int i = 0; i < 12; ++i) b.BulgeTo({178 - (i + 1) * 356 / 12.0, 608}, -0.45);
        const Path lace = b.Close();
        p.Main(lace, {.shadow = 0.4});
        for (int i = 0; i < 11; ++i) p.Acc(Circle(-150 + i * 30, 578, 6), FLAT_LINE);
    });
    bf("blindfold/bandage", [](Pen& p) {
        // The slanted folds below run from 548 to 606 and are placed for this band, whose corners
        // lie at 548 and 604. They aren't clipped, so a change of the band height needs new line
        // ends.
        const Path band = BandPath(610, 544);
        p.Main(band);
        for (int i = 0; i < 6; ++i) p.Stroke(Layer::Main, Line({-150 + i * 60.0, 548}, {-120 + i * 60.0, 606}), 0.7, {}, 1);
        p.Acc(RRect(80, 560, 126, 594, 6), {.shadow = 0.3, .light = 0});
    });
    bf("blindfold/sleep", [](Pen& p) {
        // The straps end at x = 120 on either side, inside the mask edge at about 130, and are
        // drawn first so that the mask covers their inner ends.
        p.Stroke(Layer::Acc, SmoothOpen({{-180, 580}, {-150, 588}, {-120, 590}}), 1.4, {}, 0);
        p.Stroke(Layer::Acc, SmoothOpen({{180, 580}, {150, 588}, {120, 590}}), 1.4, {}, 0);
        const Path m = Smooth({{-130, 610}, {-60, 630}, {0, 616}, {60, 630}, {130, 610}, {134, 548}, {60, 530}, {0, 540}, {-60, 530}, {-134, 548}}, 0.9);
        p.Main(m);
        for (double s : {-1.0, 1.0}) {
            p.Stroke(Layer::Acc, SmoothOpen({{s * 40, 586}, {s * 68, 572}, {s * 96, 586}}), 1.4, {}, 0);
            for (int i = 0; i < 3; ++i) p.Stroke(Layer::Acc, Line({s * (52 + i * 16.0), 578}, {s * (48 + i * 18.0), 566}), 0.9, {}, 0);
        }
    });
    bf("blindfold/stars", [](Pen& p) {
        const Path band = BandPath();
        p.Main(band);
        p.Pattern(Layer::Acc, band, Join({Star(-120, 580, 14, 6, 5, 90, 0.3), Star(-40, 566, 10, 4, 5, 90, 0.3), Star(40, 586, 14, 6, 5, 90, 0.3), Star(120, 570, 11, 5, 5, 90, 0.3)}), {}, 0);
    });
    bf("blindfold/visor", [](Pen& p) {
        const Path v = Smooth({{-186, 590}, {0, 624}, {186, 590}, {180, 548}, {0, 536}, {-180, 548}}, 0.8);
        p.Main(v);
        // The stripe is 190 wide to each side while the visor reaches 186, so the clip gives it
        // the visor's own rounded ends.
        p.Clip(Layer::Acc, v, [&] { p.Acc(RRect(-190, 570, 190, 586, 8), FLAT); });
        p.Flat(Layer::Fix, Poly({{-150, 610}, {-110, 616}, {-150, 552}, {-170, 552}}), Hex(0xffffff, 0.45), -1);
    });
    bf("blindfold/ribbon", [](Pen& p) {
        // The order is tails, band, knot. Both tails start at x = 168, and the knot covers x from
        // 156 to 192, so it hides where they begin and where the band ends.
        p.Acc(Smooth({{168, 570}, {230, 540}, {260, 470}, {236, 480}, {204, 530}}, 0.7));
        p.Acc(Smooth({{168, 580}, {240, 580}, {276, 520}, {250, 520}, {214, 560}}, 0.7));
        p.Main(BandPath(606, 548));
        p.Main(Ellipse(174, 576, 18, 22));
    });
    bf("blindfold/hearts", [](Pen& p) {
        const Path band = BandPath();
        p.Main(band);
        p.Pattern(Layer::Acc, band, Join({Heart(-120, 578, 13), Heart(-40, 574, 10), Heart(40, 580, 13), Heart(120, 574, 10)}), {}, 0);
    });
}

}  // namespace

// Appends to out without clearing it, so other shapes may already be there. The order of the calls
// sets only the order of the entries: the one step that looks back into out, in AddEyes, touches
// the shape it has just added itself.
void AddFaceShapes(std::vector<ShapeDef>& out) {
    AddEyes(out);
    AddMouths(out);
    AddCheeks(out);
    AddEarrings(out);
    AddGlasses(out);
    AddMasks(out);
    AddBlindfolds(out);
}

}  // namespace ArtGen
