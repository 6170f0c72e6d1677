// Shirts, dresses, pants, skirts, jackets, socks, shoes and boots. Every piece follows the bones
// it sits on: torso pieces on the torso, sleeves on the arm bones, skirts on the skirt bone
// (child of the hip), pant legs, socks and boot shafts on the legs, shoes on the feet.
#include <cmath>

#include "tools/artgen/shapes.h"

namespace ArtGen {
namespace {

// These colours go to the Fix layer, whose pieces keep their own colour. Main and Acc pieces are
// given no colour in this file, because the catalogue item tints them.
const Rgb GOLD = Hex(0xffcc4d);
const Rgb SILVER = Hex(0xe4eaf4);
const Rgb WHITE = Hex(0xffffff);
const Rgb RIBBON = Hex(0xe8506a);
const Shade FLAT{.shadow = 0, .light = 0};
const Shade SOFT{.shadow = 0.5, .light = 0.5};

// --- geometry helpers ---

struct V2 {
    double x, y;
};

// A limb piece, rounded at `a`, with a hem at `b` bowed outwards by `hemBulge`.
Path Sleeve(Pt a, Pt b, double ra, double rb, double hemBulge = 0.12) {
    // d is the unit vector from a to b and n is d turned a quarter left. For a limb hanging
    // straight down, d = (0, -1) gives n = (1, 0), so +n is the right of the picture. a and b must
    // differ, since both components are divided by the distance between them.
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    const V2 d{dx / len, dy / len}, n{-d.y, d.x};
    auto at = [](Pt p, V2 v, double k) { return Pt{p.x + v.x * k, p.y + v.y * k}; };
    PathBuilder pb(at(a, n, ra));
    // Three points carry the outline round the back of `a`, from +n over -d to -n. The two
    // diagonal ones use 0.72, close to the cosine of 45 degrees, so the cap is nearly a half
    // circle: ra = 27 puts them about 27.5 from `a`.
    pb.SmoothTo({{a.x + n.x * ra * 0.72 - d.x * ra * 0.72, a.y + n.y * ra * 0.72 - d.y * ra * 0.72}, at(a, d, -ra),
                 {a.x - n.x * ra * 0.72 - d.x * ra * 0.72, a.y - n.y * ra * 0.72 - d.y * ra * 0.72}, at(a, n, -ra)});
    // From the cap the path runs down the -n side, crosses the hem to +n, and Close draws the
    // remaining straight side back up to the start.
    pb.LineTo(at(b, n, -rb));
    pb.BulgeTo(at(b, n, rb), hemBulge);
    return pb.Close();
}

// A band across a limb at `b` (cuffs, hems): from -r to r across, `h` long along the limb.
Path Cuff(Pt a, Pt b, double r, double h) {
    // The band ends at `b` and reaches h back towards `a`; `a` gives just the direction. The jeans
    // cuff from (33, 232) to (37, 44) with h = 16 covers about y 60 down to 44. As in Sleeve, the
    // two points must not coincide.
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    const V2 d{dx / len, dy / len}, n{-d.y, d.x};
    const Pt b0{b.x - d.x * h, b.y - d.y * h};
    PathBuilder pb({b0.x - n.x * r, b0.y - n.y * r});
    pb.LineTo({b.x - n.x * r, b.y - n.y * r});
    // This edge is walked in the same direction and with the same bulge as the default hem in
    // Sleeve, so a cuff given the sleeve's own end point follows the curve of its hem.
    pb.BulgeTo({b.x + n.x * r, b.y + n.y * r}, 0.12);
    pb.LineTo({b0.x + n.x * r, b0.y + n.y * r});
    pb.BulgeTo({b0.x - n.x * r, b0.y - n.y * r}, 0.12);
    return pb.Close();
}

// Arm landmarks (left of the picture for s = -1).
Pt Shoulder(double s) { return {s * 66, 410}; }
// The arm landmarks have to stay in step with the bare arm in the body shape: its lower capsule
// also starts at (78, 348), and Wrist lies 5 above that capsule's end at y 298. If the arm is
// moved there, sleeves stay behind unless these points move too.
Pt Elbow(double s) { return {s * 78, 348}; }
Pt Wrist(double s) { return {s * 86, 303}; }

// A new kind needs a case in both TopBody and Neckline. Each holds its own copy of the neck
// coordinates, and Neckline falls back to the round neck for a kind it does not list.
enum class Neck { Round, V, High, Square, Boat, Sweetheart, Strapless };

Path TopBody(double hem, Neck neck, double flare = 0) {
    // Half the width at the hem: 77 for a plain top, and 85 for a closed jacket, which passes a
    // flare of 8. The widths higher up are fixed, so flare changes the lower end of the garment
    // alone.
    const double hx = 77 + flare;
    PathBuilder pb({-34, 448});
    // These two necks have no shoulders, so the builder is replaced by one that starts at the top
    // of the side, (-66, 392). Their cases below end at that same point, where the others come
    // back to the neck near (-34, 448).
    if (neck == Neck::Strapless || neck == Neck::Sweetheart) pb = PathBuilder({-66, 392});
    else pb.SmoothTo({{-60, 440}, {-76, 428}});
    pb.SmoothTo({{-82, 402}, {-77, 362}, {-69, 310}});
    pb.SmoothTo({{-hx + 2, hem + 30}, {-hx, hem}});
    pb.BulgeTo({hx, hem}, -0.05);
    pb.SmoothTo({{hx - 2, hem + 30}, {69, 310}, {77, 362}, {82, 402}});
    // The outline has gone down the left side, along the hem and up to (82, 402) on the right.
    // Each case takes it over to the left again. Round and V end exactly on the start point; High,
    // Square and Boat stop up to 13 units from it and Close draws the short joining edge.
    switch (neck) {
        case Neck::Round:
            pb.SmoothTo({{76, 428}, {60, 440}, {34, 448}});
            pb.SmoothTo({{18, 428}, {0, 422}, {-18, 428}, {-34, 448}});
            break;
        case Neck::V:
            pb.SmoothTo({{76, 428}, {60, 440}, {34, 448}});
            pb.LineTo({0, 384}).LineTo({-34, 448});
            break;
        case Neck::High:
            pb.SmoothTo({{76, 428}, {60, 440}, {30, 450}});
            pb.LineTo({27, 474}).BulgeTo({-27, 474}, -0.12).LineTo({-30, 450});
            break;
        case Neck::Square:
            pb.SmoothTo({{76, 428}, {60, 440}, {40, 446}});
            pb.LineTo({38, 408}).LineTo({-38, 408}).LineTo({-40, 446});
            break;
        case Neck::Boat:
            pb.SmoothTo({{76, 428}, {62, 436}, {44, 440}});
            pb.BulgeTo({-44, 440}, 0.08);
            break;
        case Neck::Sweetheart:
            pb.LineTo({66, 392}).SmoothTo({{56, 406}, {30, 408}, {0, 390}, {-30, 408}, {-56, 406}, {-66, 392}});
            break;
        case Neck::Strapless:
            pb.LineTo({66, 392}).BulgeTo({-66, 392}, -0.04);
            break;
    }
    return pb.Close();
}

// The neckline as an open path (for trims).
Path Neckline(Neck neck) {
    // The coordinates repeat the neck edge of TopBody, walked from right to left as there. A trim
    // lies on the edge of the cloth just as long as the two lists agree, so change them together.
    switch (neck) {
        case Neck::V: return PathBuilder({34, 448}).LineTo({0, 384}).LineTo({-34, 448}).Open();
        case Neck::Square: return PathBuilder({40, 446}).LineTo({38, 408}).LineTo({-38, 408}).LineTo({-40, 446}).Open();
        case Neck::Boat: return PathBuilder({44, 440}).BulgeTo({-44, 440}, 0.08).Open();
        case Neck::High: return PathBuilder({27, 474}).BulgeTo({-27, 474}, -0.12).Open();
        case Neck::Sweetheart: return SmoothOpen({{66, 392}, {56, 406}, {30, 408}, {0, 390}, {-30, 408}, {-56, 406}, {-66, 392}});
        case Neck::Strapless: return PathBuilder({66, 392}).BulgeTo({-66, 392}, -0.04).Open();
        // Round leaves the switch for the return below it, which also gives the function a result
        // for a value that matches no case.
        case Neck::Round: break;
    }
    return SmoothOpen({{34, 448}, {18, 428}, {0, 422}, {-18, 428}, {-34, 448}});
}

// A flared skirt from the waist (`top`, half width `topHalf`) to the hem. waves > 0 gives a
// scalloped hem of that many bumps.
Path Flare(double top, double topHalf, double hem, double hemHalf, int waves = 0, double waveBulge = -0.28) {
    PathBuilder pb({-topHalf, top});
    // The side passes a point halfway down and 8 outside the straight line, which makes the skirt
    // swell. Flare(304, 70, 150, 124) goes through x = -(70 + 124) / 2 - 8 = -105 at y 227.
    pb.SmoothTo({{-(topHalf + hemHalf) / 2 - 8, (top + hem) / 2}, {-hemHalf, hem}});
    if (waves > 0) {
        // The hem is cut into equal steps and each bump ends on the next joint. With hemHalf 178
        // and 7 waves a step is 356 / 7, about 51, so the first joint is near x = -127 and the
        // last lands on 178, where the right side begins.
        for (int i = 0; i < waves; ++i) pb.BulgeTo({-hemHalf + 2 * hemHalf * (i + 1) / waves, hem}, waveBulge);
    } else {
        pb.BulgeTo({hemHalf, hem}, -0.06);
    }
    pb.SmoothTo({{(topHalf + hemHalf) / 2 + 8, (top + hem) / 2}, {topHalf, top}});
    pb.BulgeTo({-topHalf, top}, -0.04);
    return pb.Close();
}

Path Waistband(double y = 300, double half = 68, double h = 16) {
    // The band runs from y - h up to y + 2, so it is h + 2 high: the defaults cover 284 to 302.
    // The two edges are walked in opposite directions with opposite bulges, which bows both the
    // same way and keeps the band even.
    return PathBuilder({-half - 1, y - h}).BulgeTo({half + 1, y - h}, 0.03).LineTo({half, y + 2}).BulgeTo({-half, y + 2}, -0.03).Close();
}

void Pleats(Pen& p, Layer layer, double top, double topHalf, double hem, double hemHalf, int n) {
    // n is the number of panels, so n - 1 folds are drawn; the outer edges are left to the outline
    // of the skirt.
    for (int i = 1; i < n; ++i) {
        // The cast matters, as i / n in integers would be 0 for every fold. With n = 5, half
        // widths 66 and 118 and i = 1, t is 0.2 and the fold runs from x = -39.6 at the top to
        // -70.8 at the hem.
        const double t = static_cast<double>(i) / n;
        p.Stroke(layer, Line({-topHalf + 2 * topHalf * t, top - 6}, {-hemHalf + 2 * hemHalf * t, hem + 4}), 0.75, {}, 1);
    }
}

Path Stripes(double y0, double y1, double step, double h, double x0 = -300, double x1 = 300) {
    std::vector<Path> bands;
    // y1 limits where a band may start, not where it ends. Stripes(234, 450, 34, 14) gives seven
    // bands, the last from 438 to 452. The default width is far more than any garment, so callers
    // hand the garment's outline to Pattern along with the bands. step must be above zero or the
    // loop does not end.
    for (double y = y0; y < y1; y += step) bands.push_back(RRect(x0, y, x1, y + h, 0));
    return Join(bands);
}

Path Dots(double x0, double y0, double x1, double y1, double step, double r) {
    // Odd rows are shifted by half a step, so dots sit between those of the row below: with step
    // 26 and x0 = -80, the rows start at -80 and -67 in turn. The limits apply to centres, so a
    // circle can stick out by its radius. step must be positive and x0 less than x1.
    std::vector<Path> dots;
    int row = 0;
    for (double y = y0; y < y1; y += step, ++row)
        for (double x = x0 + (row % 2) * step / 2; x < x1; x += step) dots.push_back(Circle(x, y, r));
    return Join(dots);
}

// --- parts ---

using Draw = std::function<void(Pen&)>;

// Collects the parts of one item. Add leaves the attachment name empty, so clothes fill the
// default picture of their slots. The order of the list sets no depth between groups, which comes
// from the rig's slot order; within one part, later calls paint over earlier ones of the same
// layer.
struct Parts {
    std::vector<PartDraw> list;
    Parts& Add(std::string group, Draw d) {
        list.push_back({std::move(group), std::move(d), {}});
        return *this;
    }
};

enum class SleeveKind { None, Short, Long, Puff, PuffLong, Bell };

// Adds sleeves of the given kind in the sleeve groups with the given prefix ("sleeve" or
// "jacket_sleeve"); `cuff` draws accent cuffs.
void AddSleeves(Parts& parts, const std::string& prefix, SleeveKind kind, bool cuff, double widen = 0) {
    if (kind == SleeveKind::None) return;
    for (double s : {-1.0, 1.0}) {
        const std::string side = s < 0 ? "_l" : "_r";
        // The puffs are a fixed ball round the upper arm and take no notice of `widen`. Puff stops
        // there and leaves the lower arm bare, while PuffLong also gets the lower piece further
        // down. The tilt is multiplied by s so that both balls lean as mirror images.
        if (kind == SleeveKind::Puff || kind == SleeveKind::PuffLong) {
            parts.Add(prefix + "_upper" + side, [s, cuff](Pen& p) {
                p.Main(Ellipse(s * 73, 394, 36, 31, s * -15), {.shadow = 0.7, .light = 0.8});
                p.Stroke(Layer::Main, SmoothOpen({{s * 56, 372}, {s * 70, 384}, {s * 74, 406}}), 0.7, {}, 1);
                if (cuff) p.Acc(Cuff({s * 70, 400}, {s * 80, 366}, 25, 9), SOFT);
            });
        } else {
            // The share of the way from shoulder to elbow. On the right, 0.82 ends a short sleeve
            // near (75.8, 359); 1.08 carries a long one past the elbow at 348 to about y 343,
            // where it overlaps the lower piece and keeps the joint covered when the arm bends.
            const double len = kind == SleeveKind::Short ? 0.82 : 1.08;
            parts.Add(prefix + "_upper" + side, [s, cuff, len, kind, widen](Pen& p) {
                const Pt a = Shoulder(s), e = Elbow(s);
                const Pt b{a.x + (e.x - a.x) * len, a.y + (e.y - a.y) * len};
                p.Main(Sleeve(a, b, 27 + widen, 23.5 + widen), {.shadow = 0.7, .light = 0.6});
                // A long sleeve has its cuff at the wrist, so the upper piece draws one just for
                // the short kind.
                if (cuff && kind == SleeveKind::Short) p.Acc(Cuff(a, b, 24.5 + widen, 9), SOFT);
            });
        }
        if (kind == SleeveKind::Long || kind == SleeveKind::PuffLong || kind == SleeveKind::Bell) {
            parts.Add(prefix + "_lower" + side, [s, cuff, kind, widen](Pen& p) {
                const Pt e = Elbow(s), w = Wrist(s);
                const double rb = kind == SleeveKind::Bell ? 30 : 20.5;
                // The piece starts 4 above the elbow, and its round cap rises further, into the
                // upper sleeve. `widen` makes room for layers: a jacket passes 3 and gets 25.5 at
                // the elbow and 23.5 at the wrist, over the 22.5 and 20.5 of a plain shirt sleeve.
                p.Main(Sleeve({e.x, e.y + 4}, w, 22.5 + widen, rb + widen), {.shadow = 0.7, .light = 0.5});
                if (cuff) p.Acc(Cuff(e, w, rb + widen + 1, 11), SOFT);
            });
        }
    }
}

void NeckTrim(Pen& p, Neck neck, double width = 2.6) {
    // The broad band goes first and the thin line second, or the band would bury it. Pass the same
    // neck as the TopBody call before it, since the trim finds its place through Neckline alone.
    p.Stroke(Layer::Acc, Neckline(neck), width, {}, 2);
    p.Stroke(Layer::Acc, Neckline(neck), 0.6, {}, 0, 0.7);
}

ShapeDef Shape(std::string id, Parts parts) { return {std::move(id), std::move(parts.list)}; }

// --- shirts ---

Path SailorCollar() {
    // The inner edge drops to (0, 384) between (-36, 450) and (36, 450), which is the V neck of
    // TopBody give or take 2 units. Both sailor designs therefore use Neck::V; another neck would
    // not line up with the collar.
    return PathBuilder({-36, 450}).LineTo({-92, 426}).SmoothTo({{-90, 396}, {-60, 384}}).LineTo({0, 330}).LineTo({60, 384})
        .SmoothTo({{90, 396}, {92, 426}}).LineTo({36, 450}).LineTo({0, 384}).Close();
}

void SailorTie(Pen& p) {
    // Bow loops, then tails, then the knot at (0, 352), which hides the point where the other
    // pieces meet. Being on the Fix layer, the tie keeps its red whatever colours the item has.
    p.Fix(Join({Smooth({{0, 352}, {-30, 368}, {-34, 344}, {-24, 336}}, 0.8), Smooth({{0, 352}, {30, 368}, {34, 344}, {24, 336}}, 0.8)}),
          RIBBON, SOFT);
    p.Fix(Join({Poly({{-6, 348}, {-20, 300}, {-8, 304}, {0, 346}}), Poly({{6, 348}, {20, 300}, {8, 304}, {0, 346}})}), RIBBON, SOFT);
    p.Fix(Circle(0, 352, 8), RIBBON, FLAT);
}

Path Collar(double y = 448) {
    return Join({Smooth({{-4, y - 24}, {-38, y + 2}, {-46, y - 22}, {-30, y - 40}}, 0.7), Smooth({{4, y - 24}, {38, y + 2}, {46, y - 22}, {30, y - 40}}, 0.7)});
}

void Buttons(Pen& p, double x, double y0, double step, int n, Rgb c = WHITE, double r = 5) {
    // Buttons run downwards from y0, since y grows upwards: y0 = 400, step 40 and n = 4 give 400,
    // 360, 320 and 280. For a single button the step has no effect.
    for (int i = 0; i < n; ++i) p.Fix(Circle(x, y0 - i * step, r), c, {.shadow = 0, .light = 0.6, .lineScale = 0.6});
}

void AddShirts(std::vector<ShapeDef>& out) {
    const double HEM = 234;
    {
        Parts parts;
        // HEM is copied into the closure by [=]. The drawing is stored in the library and runs
        // after this function has returned, so a capture by reference would point at a dead local.
        parts.Add("top_body", [=](Pen& p) {
            p.Main(TopBody(HEM, Neck::Round));
            NeckTrim(p, Neck::Round);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Short, true);
        out.push_back(Shape("shirt/tee", parts));
    }
    {
        Parts parts;
        parts.Add("top_body", [=](Pen& p) {
            const Path body = TopBody(HEM, Neck::Round);
            p.Main(body);
            // The print takes the same path that was filled, so the two cannot drift apart. The
            // neck trim shares the Acc layer and is drawn after the stripes to stay on top of
            // them.
            p.Pattern(Layer::Acc, body, Stripes(HEM, 450, 34, 14), {}, 0);
            NeckTrim(p, Neck::Round);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Short, true);
        out.push_back(Shape("shirt/stripes", parts));
    }
    {
        Parts parts;
        parts.Add("top_body", [=](Pen& p) {
            p.Main(TopBody(HEM, Neck::Round));
            p.Acc(Collar(), SOFT);
            Buttons(p, 0, 400, 40, 4);
        });
        AddSleeves(parts, "sleeve", SleeveKind::PuffLong, true);
        out.push_back(Shape("shirt/blouse", parts));
    }
    {
        Parts parts;
        parts.Add("top_body", [=](Pen& p) {
            p.Main(TopBody(HEM, Neck::V));
            p.Acc(SailorCollar(), SOFT);
            p.Stroke(Layer::Fix, PathBuilder({-84, 414}).SmoothTo({{-62, 396}, {-8, 350}}).Open(), 0.9, WHITE, -1);
            p.Stroke(Layer::Fix, PathBuilder({84, 414}).SmoothTo({{62, 396}, {8, 350}}).Open(), 0.9, WHITE, -1);
            SailorTie(p);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Short, true);
        out.push_back(Shape("shirt/sailor", parts));
    }
    {
        Parts parts;
        parts.Add("top_body", [=](Pen& p) {
            const Path body = PathBuilder({-64, 396}).SmoothTo({{-69, 330}, {-76, HEM + 20}, {-77, HEM}}).BulgeTo({77, HEM}, -0.05)
                                  .SmoothTo({{76, HEM + 20}, {69, 330}, {64, 396}}).SmoothTo({{30, 406}, {0, 400}, {-30, 406}, {-64, 396}}).Close();
            // The straps reach down to y 380, below the top edge of the body at about 400. The
            // body is painted after them and covers their lower ends, so each strap seems to rise
            // from behind the edge.
            p.Main(Join({RRect(-52, 380, -36, 446, 6), RRect(36, 380, 52, 446, 6)}), FLAT);
            p.Main(body);
            p.Acc(Heart(0, 340, 16), SOFT);
        });
        out.push_back(Shape("shirt/tank", parts));
    }
    {
        Parts parts;
        parts.Add("top_body", [=](Pen& p) {
            const Path body = TopBody(HEM - 8, Neck::High);
            p.Main(body);
            // The band covers y 224 to 244 and so hides the body's hem at 226. The ribs below run
            // from 228 to 242, which keeps them inside the band; changing its height means moving
            // them too.
            p.Acc(Waistband(HEM + 8, 78, 18), SOFT);
            // The side points (-27, 474) and (27, 474) are the top corners of the High neck in
            // TopBody, so the accent collar sits on the neck of the sweater and reaches 4 below
            // its foot at 450.
            p.Acc(PathBuilder({-30, 446}).LineTo({-27, 474}).BulgeTo({27, 474}, -0.12).LineTo({30, 446}).BulgeTo({-30, 446}, 0.1).Close(), SOFT);
            for (int i = -3; i <= 3; ++i) p.Stroke(Layer::Acc, Line({i * 22.0, HEM - 6}, {i * 22.0, HEM + 8}), 0.6, {}, 1);
            p.Pattern(Layer::Main, body, Join({Poly({{-30, 400}, {-20, 380}, {-10, 400}, {-20, 420}}), Poly({{10, 400}, {20, 380}, {30, 400}, {20, 420}})}), {}, 1);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Long, true, 1);
        out.push_back(Shape("shirt/sweater", parts));
    }
    {
        Parts parts;
        parts.Add("top_body", [=](Pen& p) {
            p.Main(TopBody(HEM, Neck::Square));
            std::vector<Pt> pts;
            PathBuilder lace({40, 446});
            lace.LineTo({38, 408});
            // Six scallops cross the square neck from x = 38 to -38, each 76 / 6 or about 12.7
            // wide, so the first ends near 25.3. Dividing by 6.0 keeps the fraction. The points
            // after the loop come back along y 416 and close the lace into a band 8 deep.
            for (int i = 0; i < 6; ++i) lace.BulgeTo({38 - (i + 1) * 76 / 6.0, 408}, 0.45);
            lace.LineTo({-40, 446}).LineTo({-32, 446}).LineTo({-30, 416}).LineTo({30, 416}).LineTo({32, 446});
            p.Acc(lace.Close(), FLAT);
            p.Fix(Circle(0, 396, 7), GOLD, SOFT);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Puff, true);
        out.push_back(Shape("shirt/puff", parts));
    }
    {
        Parts parts;
        parts.Add("top_body", [=](Pen& p) {
            p.Main(TopBody(318, Neck::Round));
            p.Acc(Heart(0, 372, 20), SOFT);
            NeckTrim(p, Neck::Round, 2);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Short, true);
        out.push_back(Shape("shirt/crop", parts));
    }
    {
        Parts parts;
        parts.Add("top_body", [=](Pen& p) {
            p.Main(TopBody(HEM, Neck::V));
            p.Fix(Poly({{-34, 448}, {0, 384}, {34, 448}}), WHITE, FLAT);
            p.Acc(Join({Poly({{-10, 432}, {10, 432}, {6, 414}, {-6, 414}}), Poly({{-6, 414}, {6, 414}, {14, 330}, {0, 314}, {-14, 330}})}), SOFT);
            p.Fix(Collar(452), WHITE, SOFT);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Long, false);
        out.push_back(Shape("shirt/tie", parts));
    }
    {
        Parts parts;
        parts.Add("top_body", [=](Pen& p) {
            p.Main(TopBody(HEM - 6, Neck::Round));
            p.Main(Smooth({{-60, 444}, {-36, 420}, {0, 414}, {36, 420}, {60, 444}, {40, 460}, {0, 464}, {-40, 460}}), SOFT);
            p.Acc(PathBuilder({-52, 250}).LineTo({-40, 312}).LineTo({40, 312}).LineTo({52, 250}).BulgeTo({-52, 250}, 0.05).Close(), SOFT);
            p.Stroke(Layer::Fix, SmoothOpen({{-14, 424}, {-16, 390}, {-12, 370}}), 0.9, WHITE, -1);
            p.Stroke(Layer::Fix, SmoothOpen({{14, 424}, {16, 390}, {12, 370}}), 0.9, WHITE, -1);
            p.Acc(Waistband(HEM + 4, 78, 14), SOFT);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Long, true, 2);
        out.push_back(Shape("shirt/hoodie", parts));
    }
    {
        Parts parts;
        parts.Add("top_body", [=](Pen& p) {
            p.Main(TopBody(HEM, Neck::Round));
            p.Acc(Star(0, 344, 40, 18, 5, 90, 0.3), SOFT);
            NeckTrim(p, Neck::Round);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Short, true);
        out.push_back(Shape("shirt/startee", parts));
    }
}

// --- dresses ---

void Bodice(Parts& parts, Neck neck, std::function<void(Pen&)> extra = {}) {
    // The bodice ends at 292 and the dress skirts start at 304, so the two overlap by 12 and no
    // skin shows at the waist when the skirt swings on its own bone. `extra` is copied into the
    // closure and paints after the cloth; left out, it is empty and is skipped.
    parts.Add("top_body", [neck, extra](Pen& p) {
        p.Main(TopBody(292, neck));
        if (extra) extra(p);
    });
}

void WaistBow(Pen& p, double y = 300) {
    p.Acc(Waistband(y + 8, 68, 16), SOFT);
    // Two loops make a bow on the right of the picture. They come after the band and start at x =
    // 40, so their inner ends lie on it.
    p.Acc(Join({Smooth({{40, y}, {74, y + 20}, {82, y - 4}, {66, y - 14}}, 0.8), Smooth({{40, y}, {62, y - 30}, {80, y - 36}, {72, y - 20}}, 0.8)}), SOFT);
}

void AddDresses(std::vector<ShapeDef>& out) {
    {
        Parts parts;
        parts.Add("top_skirt", [](Pen& p) {
            const Path sk = Flare(304, 70, 150, 124);
            p.Main(sk);
            p.Pattern(Layer::Acc, sk, Join({Star(-70, 200, 12, 6, 5, 90, 0.6), Star(10, 176, 12, 6, 5, 90, 0.6), Star(76, 214, 12, 6, 5, 90, 0.6), Star(-30, 250, 10, 5, 5, 90, 0.6), Star(50, 264, 10, 5, 5, 90, 0.6)}), {}, 0);
            Pleats(p, Layer::Main, 300, 66, 152, 118, 5);
        });
        parts.Add("top_body", [](Pen& p) {
            const Path body = PathBuilder({-64, 396}).SmoothTo({{-69, 330}, {-72, 292}}).BulgeTo({72, 292}, -0.04)
                                  .SmoothTo({{69, 330}, {64, 396}}).SmoothTo({{30, 410}, {0, 402}, {-30, 410}, {-64, 396}}).Close();
            p.Main(Join({RRect(-50, 384, -38, 446, 5), RRect(38, 384, 50, 446, 5)}), FLAT);
            p.Main(body);
            p.Acc(Waistband(308, 70, 14), SOFT);
        });
        out.push_back(Shape("dress/sundress", parts));
    }
    {
        Parts parts;
        parts.Add("top_skirt", [](Pen& p) {
            const Path sk = Flare(304, 70, 34, 178, 7, -0.22);
            p.Main(sk);
            // Six folds fan out from the waist: x is the place at the hem, -150 to 150 in steps of
            // 60, and 0.42 of it the place at the top. The outermost start at 63, which is still
            // inside the waist's half width of 70.
            for (int i = 0; i < 6; ++i) {
                const double x = -150 + i * 60;
                p.Stroke(Layer::Main, SmoothOpen({{x * 0.42, 296}, {x * 0.75, 160}, {x, 50}}), 0.75, {}, 1);
            }
            // The x values are the scallop joints of the skirt above, 178 - 356 / 7 * k rounded to
            // 127, 76, 25 and so on, and y 36 is 2 above its hem. If the skirt gets another width
            // or number of waves, these points have to be worked out again.
            p.Acc(PathBuilder({-166, 92}).BulgeTo({166, 92}, 0.05).LineTo({178, 36}).Strands({{127, 36}, {76, 36}, {25, 36}, {-25, 36}, {-76, 36}, {-127, 36}, {-178, 36}}, -0.22).Close(), SOFT);
        });
        Bodice(parts, Neck::Sweetheart, [](Pen& p) { WaistBow(p, 302); });
        AddSleeves(parts, "sleeve", SleeveKind::Puff, true);
        out.push_back(Shape("dress/gown", parts));
    }
    {
        Parts parts;
        parts.Add("top_skirt", [](Pen& p) {
            p.Main(Flare(304, 70, 156, 120));
            Pleats(p, Layer::Main, 300, 66, 158, 116, 7);
            p.Acc(PathBuilder({-112, 186}).BulgeTo({112, 186}, 0.05).LineTo({120, 160}).BulgeTo({-120, 160}, 0.05).Close(), SOFT);
        });
        Bodice(parts, Neck::V, [](Pen& p) {
            p.Acc(SailorCollar(), SOFT);
            SailorTie(p);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Short, true);
        out.push_back(Shape("dress/sailor", parts));
    }
    {
        Parts parts;
        parts.Add("top_skirt", [](Pen& p) {
            p.Main(Flare(304, 70, 150, 130, 9, -0.3));
            p.Acc(Flare(268, 92, 196, 112, 8, -0.3), SOFT);
            p.Acc(Flare(232, 104, 160, 128, 9, -0.3), SOFT);
            p.Main(Flare(304, 70, 236, 96, 7, -0.3), SOFT);
        });
        Bodice(parts, Neck::Square, [](Pen& p) {
            WaistBow(p, 302);
            p.Fix(Join({Circle(0, 386, 6), Circle(0, 356, 6)}), WHITE, SOFT);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Puff, true);
        out.push_back(Shape("dress/frills", parts));
    }
    {
        Parts parts;
        parts.Add("top_skirt", [](Pen& p) {
            const Path sk = Flare(304, 68, 30, 168);
            p.Main(sk);
            p.Pattern(Layer::Acc, sk, Join({Star(-100, 80, 14, 6, 5, 90, 0.3), Star(-20, 140, 10, 4, 5, 90, 0.3), Star(60, 90, 16, 7, 5, 90, 0.3), Star(120, 160, 10, 4, 5, 90, 0.3), Star(-60, 220, 12, 5, 5, 90, 0.3), Star(30, 250, 9, 4, 5, 90, 0.3), Star(-130, 150, 8, 3, 5, 90, 0.3)}), {}, 0);
        });
        Bodice(parts, Neck::Strapless, [](Pen& p) {
            p.Acc(PathBuilder({-72, 300}).LineTo({-64, 320}).LineTo({72, 344}).LineTo({76, 322}).Close(), SOFT);
            p.Fix(Star(40, 336, 16, 7, 5, 90, 0.3), Hex(0xfff3b0), SOFT);
        });
        out.push_back(Shape("dress/stargown", parts));
    }
    {
        Parts parts;
        parts.Add("top_skirt", [](Pen& p) {
            p.Main(Flare(304, 70, 160, 118));
            p.Acc(PathBuilder({-114, 196}).BulgeTo({114, 196}, 0.05).LineTo({118, 162}).BulgeTo({-118, 162}, 0.05).Close(), SOFT);
            p.Acc(Join({RRect(-70, 220, -36, 252, 6), RRect(36, 220, 70, 252, 6)}), SOFT);
        });
        parts.Add("top_body", [](Pen& p) {
            p.Main(TopBody(292, Neck::Square));
            p.Acc(Smooth({{-36, 448}, {-36, 410}, {0, 404}, {36, 410}, {36, 448}, {0, 452}}, 0.6), SOFT);
            p.Acc(Collar(450), SOFT);
            Buttons(p, -52, 380, 0, 1, GOLD, 6);
            Buttons(p, 52, 380, 0, 1, GOLD, 6);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Puff, false);
        // Rewrites sleeves that are already in the list, so it must come after AddSleeves. rfind
        // with position 0 tests whether the group name begins with "sleeve", which leaves the
        // skirt and the bodice as they are.
        for (auto& part : parts.list)
            if (part.group.rfind("sleeve", 0) == 0) {
                // The old function is copied out first, because the new one replaces it in the
                // same field and still has to call it.
                auto draw = part.draw;
                part.draw = [draw](Pen& p) {
                    // The blouse sleeves are the accent colour.
                    Pen acc(p.cr(), p.active() == Layer::Acc ? Layer::Main : Layer::Fix, p.lineWidth());
                    // In the accent pass the sleeve draws through a second pen on the same target
                    // whose active layer is Main, so its Main pieces end up in the accent picture.
                    // Other passes draw nothing. The sleeves were made without cuffs; accent
                    // pieces in them would not be drawn in any pass.
                    if (p.active() == Layer::Acc) draw(acc);
                };
            }
        out.push_back(Shape("dress/pinafore", parts));
    }
    {
        Parts parts;
        parts.Add("top_skirt", [](Pen& p) {
            p.Main(Flare(304, 70, 130, 126));
            const Path apron = Flare(300, 54, 150, 84, 6, -0.35);
            p.Acc(apron, SOFT);
            p.Stroke(Layer::Acc, Line({-70, 176}, {70, 176}), 0.6, {}, 1);
        });
        Bodice(parts, Neck::Round, [](Pen& p) {
            p.Acc(Smooth({{-42, 300}, {-46, 380}, {-30, 392}, {0, 386}, {30, 392}, {46, 380}, {42, 300}}, 0.6), SOFT);
            p.Acc(Join({RRect(-56, 380, -44, 440, 5), RRect(44, 380, 56, 440, 5)}), FLAT);
            p.Fix(Collar(452), WHITE, SOFT);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Long, true);
        out.push_back(Shape("dress/apron", parts));
    }
    {
        Parts parts;
        parts.Add("top_skirt", [](Pen& p) {
            const Path sk = Smooth({{-70, 304}, {-122, 256}, {-128, 214}, {-96, 186}, {0, 178}, {96, 186}, {128, 214}, {122, 256}, {70, 304}}, 0.9);
            p.Main(sk);
            // The factors are written as doubles because an int computed from a loop variable may
            // not be narrowed inside braces; i * 24 would not compile here.
            for (int i = -2; i <= 2; ++i) p.Stroke(Layer::Main, SmoothOpen({{i * 24.0, 298}, {i * 40.0, 240}, {i * 36.0, 186}}), 0.7, {}, 1);
        });
        Bodice(parts, Neck::Round, [](Pen& p) {
            WaistBow(p, 302);
            NeckTrim(p, Neck::Round, 2);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Puff, true);
        out.push_back(Shape("dress/bubble", parts));
    }
    {
        Parts parts;
        parts.Add("top_skirt", [](Pen& p) {
            p.Acc(PathBuilder({-66, 130}).SmoothTo({{-110, 70}, {-160, 30}}).Strands({{-110, 26}, {-55, 30}, {0, 24}, {55, 30}, {110, 26}, {160, 30}}, -0.2)
                      .SmoothTo({{110, 70}, {66, 130}}).Close(),
                  SOFT);
            p.Main(PathBuilder({-70, 304}).SmoothTo({{-80, 240}, {-66, 170}, {-56, 120}}).BulgeTo({56, 120}, -0.08)
                       .SmoothTo({{66, 170}, {80, 240}, {70, 304}}).BulgeTo({-70, 304}, -0.04).Close());
            // The dots are bounded by a plain Flare that roughly follows the tail, not by the tail
            // path itself. It ends at y 120 like the tail, so a change to the tail's length or
            // width has to be repeated here.
            p.Pattern(Layer::Main, Flare(304, 70, 120, 60), Dots(-80, 130, 80, 300, 26, 3), {}, 3);
        });
        Bodice(parts, Neck::Sweetheart, [](Pen& p) {
            p.Fix(Join({Circle(-36, 396, 6), Circle(0, 386, 6), Circle(36, 396, 6)}), Hex(0xfff6ff), SOFT);
        });
        out.push_back(Shape("dress/mermaid", parts));
    }
    {
        Parts parts;
        parts.Add("top_skirt", [](Pen& p) {
            p.Main(PathBuilder({-72, 304}).LineTo({-98, 168}).BulgeTo({98, 168}, -0.05).LineTo({72, 304}).Close());
            p.Stroke(Layer::Main, Join({Line({-30, 296}, {-40, 174}), Line({30, 296}, {40, 174})}), 0.7, {}, 1);
            p.Acc(PathBuilder({-92, 194}).BulgeTo({92, 194}, 0.04).LineTo({98, 168}).BulgeTo({-98, 168}, 0.05).Close(), SOFT);
        });
        Bodice(parts, Neck::V, [](Pen& p) {
            p.Acc(Waistband(306, 70, 18), SOFT);
            p.Fix(RRect(-12, 286, 12, 308, 4), GOLD, SOFT);
            NeckTrim(p, Neck::V, 2.2);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Long, true);
        out.push_back(Shape("dress/tunic", parts));
    }
    {
        Parts parts;
        parts.Add("top_skirt", [](Pen& p) {
            p.Main(Flare(304, 70, 164, 122));
            p.Acc(Flare(196, 112, 150, 134, 10, -0.35), SOFT);
            // The hearts are bounded by a flare that stops at y 196, where the ruffle begins, so
            // the print stays off the ruffle.
            p.Pattern(Layer::Acc, Flare(304, 70, 196, 110), Join({Heart(-50, 250, 10), Heart(30, 230, 10), Heart(-10, 280, 8), Heart(70, 270, 8)}), {}, 0);
        });
        Bodice(parts, Neck::Sweetheart, [](Pen& p) {
            p.Acc(Heart(0, 326, 18), SOFT);
            p.Acc(Waistband(308, 70, 12), SOFT);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Puff, true);
        out.push_back(Shape("dress/heart", parts));
    }
    {
        Parts parts;
        // This one-piece puts its legs and hips into the pants groups, so it fills the same slots
        // as the shapes made by AddPants.
        for (double s : {-1.0, 1.0})
            parts.Add(s < 0 ? "pants_leg_l" : "pants_leg_r", [s](Pen& p) {
                p.Main(Sleeve({s * 33, 236}, {s * 37, 56}, 32, 27));
                p.Acc(Cuff({s * 33, 236}, {s * 37, 56}, 28, 16), SOFT);
                p.Stroke(Layer::Acc, Line({s * 56, 200}, {s * 58, 80}), 1.4, {}, 2);
            });
        parts.Add("pants_hip", [](Pen& p) {
            p.Main(Smooth({{-68, 304}, {-78, 250}, {-72, 196}, {0, 190}, {72, 196}, {78, 250}, {68, 304}, {0, 310}}, 0.8));
        });
        parts.Add("top_body", [](Pen& p) {
            p.Main(TopBody(214, Neck::Round));
            p.Acc(Waistband(296, 74, 18), SOFT);
            p.Acc(PathBuilder({-6, 440}).LineTo({6, 440}).LineTo({6, 300}).LineTo({-6, 300}).Close(), FLAT);
            p.Fix(Star(-40, 380, 14, 6, 5, 90, 0.3), GOLD, SOFT);
            NeckTrim(p, Neck::Round, 2.4);
        });
        AddSleeves(parts, "sleeve", SleeveKind::Long, true);
        out.push_back(Shape("dress/suit", parts));
    }
}

// --- pants ---

Path PantsHip(double waist = 304) {
    // The lower edge dips to 190 at each leg and rises to 196 in the middle. The legs from
    // AddPants start at y 232 with a round cap on top, well inside this piece, so the overlap
    // covers the joint when a leg turns.
    return Smooth({{-68, waist}, {-76, 252}, {-72, 198}, {-30, 190}, {0, 196}, {30, 190}, {72, 198}, {76, 252}, {68, waist}, {0, waist + 6}}, 0.8);
}

// Describes one leg in skeleton units: hem is the y where it ends, rTop and rHem are half widths.
// The default hem of 44 lies a little below the top of the bare foot at 48, so no ankle shows.
// Designs name just the fields they change.
struct LegSpec {
    double hem = 44;
    double rTop = 33, rHem = 27;
    double outX = 0;     // hem moves outwards (flares)
};

void AddPants(std::vector<ShapeDef>& out) {
    // Builds two mirrored legs and one hip. Either extra may be nullptr, as the leggings and the
    // flared pants show. legExtra receives the side but not the LegSpec, so designs repeat the hem
    // by hand: the shorts set .hem = 158 and end their cuff at y 158, and both numbers must change
    // together.
    auto pants = [&](std::string id, LegSpec leg, std::function<void(Pen&, double)> legExtra, std::function<void(Pen&)> hipExtra) {
        Parts parts;
        for (double s : {-1.0, 1.0})
            parts.Add(s < 0 ? "pants_leg_l" : "pants_leg_r", [s, leg, legExtra](Pen& p) {
                p.Main(Sleeve({s * 33, 232}, {s * (37 + leg.outX), leg.hem}, leg.rTop, leg.rHem));
                if (legExtra) legExtra(p, s);
            });
        parts.Add("pants_hip", [hipExtra](Pen& p) {
            p.Main(PantsHip());
            if (hipExtra) hipExtra(p);
        });
        out.push_back(Shape(std::move(id), parts));
    };
    pants("pants/jeans", {}, [](Pen& p, double s) {
        p.Acc(Cuff({s * 33, 232}, {s * 37, 44}, 28, 16), SOFT);
        p.Stroke(Layer::Main, Line({s * 20, 200}, {s * 24, 70}), 0.6, {}, 1);
    }, [](Pen& p) {
        p.Acc(Waistband(304, 70, 14), SOFT);
        p.Stroke(Layer::Acc, Join({SmoothOpen({{-60, 286}, {-44, 270}, {-40, 290}}), SmoothOpen({{60, 286}, {44, 270}, {40, 290}})}), 0.7, {}, 0);
        p.Fix(Circle(0, 297, 5), GOLD, SOFT);
    });
    pants("pants/shorts", {.hem = 158, .rTop = 35, .rHem = 32}, [](Pen& p, double s) {
        p.Acc(Cuff({s * 33, 232}, {s * 37, 158}, 33, 12), SOFT);
    }, [](Pen& p) { p.Acc(Waistband(304, 70, 12), SOFT); });
    pants("pants/cargo", {.rTop = 35, .rHem = 29}, [](Pen& p, double s) {
        // The centre is mirrored and the half width added afterwards, so the left edge is the
        // smaller x on both sides: 32 to 64 for s = 1 and -64 to -32 for s = -1. The flap drawn
        // next is 1 wider each way and overlaps the top of the pocket.
        p.Acc(RRect(s * 48 - 16, 110, s * 48 + 16, 156, 6), SOFT);
        p.Acc(RRect(s * 48 - 17, 146, s * 48 + 17, 160, 4), SOFT);
    }, [](Pen& p) {
        p.Acc(Waistband(304, 70, 14), SOFT);
        p.Fix(RRect(-10, 288, 10, 302, 3), SILVER, SOFT);
    });
    pants("pants/leggings", {.rTop = 30, .rHem = 23}, [](Pen& p, double s) {
        // A Sleeve only 4 wide to each side serves as a stripe with a round upper end along the
        // outside of the leg.
        p.Acc(Sleeve({s * 58, 220}, {s * 56, 60}, 4, 4), FLAT);
    }, nullptr);
    pants("pants/pumpkin", {.hem = 180, .rTop = 40, .rHem = 30}, [](Pen& p, double s) {
        p.Acc(Cuff({s * 33, 232}, {s * 37, 180}, 31, 10), SOFT);
        p.Stroke(Layer::Main, SmoothOpen({{s * 30, 228}, {s * 40, 200}, {s * 38, 186}}), 0.7, {}, 1);
    }, [](Pen& p) { p.Acc(Waistband(304, 70, 12), SOFT); });
    pants("pants/flare", {.hem = 36, .rTop = 33, .rHem = 40, .outX = 8}, nullptr, [](Pen& p) {
        p.Acc(Waistband(306, 72, 18), SOFT);
    });
    pants("pants/harem", {.hem = 60, .rTop = 40, .rHem = 34}, [](Pen& p, double s) {
        // Here the cuff does not share the leg's end. The cloth stops at 60 with a half width of
        // 34, and the narrower cuff spans about 64 down to 48, so the wide leg looks gathered into
        // it.
        p.Acc(Cuff({s * 33, 232}, {s * 37, 48}, 24, 16), SOFT);
        p.Stroke(Layer::Main, SmoothOpen({{s * 10, 200}, {s * 30, 140}, {s * 40, 80}}), 0.7, {}, 1);
    }, [](Pen& p) { p.Acc(Waistband(306, 72, 22), SOFT); });
    pants("pants/striped", {}, [](Pen& p, double s) {
        // The same outline as the default LegSpec gives: hem 44, half widths 33 and 27. If those
        // defaults change, this copy must follow, or the stripes will no longer match the leg.
        const Path leg = Sleeve({s * 33, 232}, {s * 37, 44}, 33, 27);
        p.Pattern(Layer::Acc, leg, Stripes(44, 260, 30, 13), {}, 0);
    }, [](Pen& p) { p.Pattern(Layer::Acc, PantsHip(), Stripes(190, 320, 30, 13), {}, 0); });
    pants("pants/capri", {.hem = 110, .rTop = 33, .rHem = 28}, [](Pen& p, double s) {
        p.Acc(Cuff({s * 33, 232}, {s * 37, 110}, 29, 14), SOFT);
    }, [](Pen& p) { p.Acc(Waistband(304, 70, 14), SOFT); });
}

// --- skirts ---

void AddSkirts(std::vector<ShapeDef>& out) {
    // Skirts fill one group. The designs start at y 306 with a half width of 72, slightly higher
    // and wider than the 304 and 70 found on most dresses.
    auto skirt = [&](std::string id, Draw d) {
        Parts parts;
        parts.Add("skirt", std::move(d));
        out.push_back(Shape(std::move(id), parts));
    };
    skirt("skirt/pleated", [](Pen& p) {
        p.Main(Flare(306, 72, 168, 118));
        Pleats(p, Layer::Main, 300, 70, 170, 116, 8);
        p.Acc(PathBuilder({-112, 194}).BulgeTo({112, 194}, 0.05).LineTo({118, 168}).BulgeTo({-118, 168}, 0.05).Close(), SOFT);
        p.Acc(Waistband(308, 72, 14), SOFT);
    });
    skirt("skirt/tutu", [](Pen& p) {
        p.Main(Flare(306, 72, 180, 140, 12, -0.35));
        // The accent tier ends at 200 and the main one at 180, so 20 units of the main colour stay
        // visible below it.
        p.Acc(Flare(306, 72, 200, 122, 10, -0.35), SOFT);
        p.Acc(Waistband(308, 72, 14), SOFT);
    });
    skirt("skirt/aline", [](Pen& p) {
        p.Main(Flare(306, 72, 160, 112));
        p.Acc(PathBuilder({-106, 182}).BulgeTo({106, 182}, 0.05).LineTo({112, 160}).BulgeTo({-112, 160}, 0.05).Close(), SOFT);
        p.Fix(Join({Circle(-26, 270, 5), Circle(-26, 240, 5)}), WHITE, SOFT);
    });
    skirt("skirt/bubble", [](Pen& p) {
        p.Main(Smooth({{-72, 306}, {-124, 256}, {-128, 214}, {-96, 184}, {0, 176}, {96, 184}, {128, 214}, {124, 256}, {72, 306}}, 0.9));
        for (int i = -2; i <= 2; ++i) p.Stroke(Layer::Main, SmoothOpen({{i * 26.0, 300}, {i * 42.0, 240}, {i * 36.0, 184}}), 0.7, {}, 1);
        p.Acc(Waistband(308, 72, 14), SOFT);
        p.Acc(Heart(60, 292, 12), SOFT);
    });
    skirt("skirt/tiered", [](Pen& p) {
        // All three tiers hang from the same waist and are painted longest first, with hems at
        // 156, 204 and 252. In the reverse order the long tier would cover the others. The accent
        // lines lie 10 above the two lower hems.
        p.Main(Flare(306, 72, 156, 128, 9, -0.3));
        p.Main(Flare(306, 72, 204, 108, 8, -0.3));
        p.Main(Flare(306, 72, 252, 90, 7, -0.3));
        p.Acc(Waistband(308, 72, 14), SOFT);
        p.Stroke(Layer::Acc, Join({Line({-126, 166}, {126, 166}), Line({-106, 214}, {106, 214})}), 0.9, {}, 2);
    });
    skirt("skirt/long", [](Pen& p) {
        p.Main(Flare(306, 72, 52, 140));
        for (int i = -2; i <= 2; ++i) p.Stroke(Layer::Main, SmoothOpen({{i * 26.0, 296}, {i * 44.0, 170}, {i * 56.0, 64}}), 0.7, {}, 1);
        p.Acc(PathBuilder({-134, 80}).BulgeTo({134, 80}, 0.04).LineTo({140, 52}).Strands({{93, 52}, {46, 52}, {0, 52}, {-46, 52}, {-93, 52}, {-140, 52}}, -0.3).Close(), SOFT);
    });
    skirt("skirt/wrap", [](Pen& p) {
        p.Main(PathBuilder({-72, 306}).SmoothTo({{-96, 230}, {-112, 170}}).BulgeTo({116, 186}, -0.05).SmoothTo({{92, 250}, {72, 306}}).BulgeTo({-72, 306}, -0.04).Close());
        p.Stroke(Layer::Main, SmoothOpen({{40, 300}, {10, 240}, {-30, 174}}), 0.9, {}, 0);
        p.Acc(Join({Smooth({{50, 292}, {86, 306}, {92, 282}, {74, 276}}, 0.8), Smooth({{50, 292}, {74, 262}, {92, 258}, {84, 276}}, 0.8)}), SOFT);
        p.Acc(Join({Poly({{50, 290}, {60, 230}, {70, 236}}), Poly({{52, 290}, {40, 236}, {48, 232}})}), SOFT);
    });
    skirt("skirt/star", [](Pen& p) {
        const Path sk = Flare(306, 72, 164, 116);
        p.Main(sk);
        p.Pattern(Layer::Acc, sk, Join({Star(-60, 200, 14, 6, 5, 90, 0.3), Star(20, 230, 12, 5, 5, 90, 0.3), Star(80, 190, 10, 4, 5, 90, 0.3), Star(-20, 276, 9, 4, 5, 90, 0.3)}), {}, 0);
        p.Acc(Waistband(308, 72, 14), SOFT);
    });
    skirt("skirt/scallop", [](Pen& p) {
        p.Main(Flare(306, 72, 170, 122, 6, -0.6));
        p.Acc(Flare(306, 72, 206, 100, 5, -0.6), SOFT);
        p.Acc(Waistband(308, 72, 14), SOFT);
    });
}

// --- jackets ---

Path JacketPanel(double s, double hem, double frontX = 16, double neckY = 446) {
    // One front half: from the neck over the shoulder, down the side, in along the hem and up the
    // front edge to y 356, then slanting back to the neck. With frontX = 16 the two halves leave a
    // gap of 32. The hem's bulge is multiplied by s because mirroring reverses the direction of
    // the walk, and the hem would otherwise bow up on one side.
    return PathBuilder({s * 28, neckY})
        .SmoothTo({{s * 62, 442}, {s * 82, 428}})
        .SmoothTo({{s * 88, 400}, {s * 82, 360}, {s * 74, 310}})
        .SmoothTo({{s * 82, hem + 30}, {s * 84, hem}})
        .BulgeTo({s * frontX, hem - 6}, s * -0.03)
        .LineTo({s * frontX, 356})
        .LineTo({s * 28, neckY})
        .Close();
}

Path Lapel(double s) {
    // Starts at the neck point of JacketPanel, (28, 446), and ends beside the front edge, which
    // turns at y 356. The step in to x = 40 and out again to 54 makes the notch. It fits fronts
    // near x = 16, and the designs that use it have 14 to 18.
    return PathBuilder({s * 28, 446}).LineTo({s * 48, 420}).LineTo({s * 40, 398}).LineTo({s * 54, 390}).LineTo({s * 18, 350}).LineTo({s * 16, 360})
        .Close();
}

// hem is the bottom of the body part. frontX is half the gap between the open fronts and has no
// effect on a closed jacket, which is drawn as one piece by TopBody.
struct JacketSpec {
    double hem = 226;
    double frontX = 16;
    double coatHem = 0;          // > 0: a long coat, the hem part reaches down to here
    bool closed = false;         // buttoned over the shirt
};

void AddJacket(std::vector<ShapeDef>& out, const std::string& id, JacketSpec spec, SleeveKind sleeves,
               std::function<void(Pen&)> extra, std::function<void(Pen&)> hemExtra = {}) {
    Parts parts;
    // The lower part of a coat is a separate group with its own place on the rig. A design with
    // coatHem 0 gets no such part, and a hemExtra passed with it would not be called.
    if (spec.coatHem > 0)
        parts.Add("jacket_hem", [spec, hemExtra](Pen& p) {
            // The panels start at y 300, above the end of the body part, so the pieces overlap: by
            // 74 for a hem at 226, and by 18 for the tailcoat's 282. Closed coats bring both
            // panels to x = 0, where they meet; open ones keep a gap of 32 to 36.
            for (double s : {-1.0, 1.0})
                p.Main(PathBuilder({s * 70, 300}).SmoothTo({{s * 90, 220}, {s * 100, spec.coatHem}}).BulgeTo({s * (spec.closed ? 0 : 18), spec.coatHem - 4}, s * -0.03)
                           .LineTo({s * (spec.closed ? 0 : 16), 300}).Close());
            if (hemExtra) hemExtra(p);
        });
    parts.Add("jacket_body", [spec, extra](Pen& p) {
        if (spec.closed) {
            p.Main(TopBody(spec.hem, Neck::High, 8));
        } else {
            for (double s : {-1.0, 1.0}) p.Main(JacketPanel(s, spec.hem, spec.frontX));
        }
        if (extra) extra(p);
    });
    // Jacket sleeves are always cuffed and 3 wider than shirt sleeves, so that they cover them.
    AddSleeves(parts, "jacket_sleeve", sleeves, true, 3);
    out.push_back(Shape(id, parts));
}

void AddJackets(std::vector<ShapeDef>& out) {
    AddJacket(out, "jacket/blazer", {}, SleeveKind::Long, [](Pen& p) {
        for (double s : {-1.0, 1.0}) p.Acc(Lapel(s), SOFT);
        Buttons(p, 22, 300, 30, 2, GOLD, 6);
        p.Acc(Poly({{-66, 372}, {-40, 372}, {-44, 388}, {-58, 394}}), SOFT);
    });
    AddJacket(out, "jacket/hoodie", {.frontX = 12}, SleeveKind::Long, [](Pen& p) {
        p.Acc(Smooth({{-70, 440}, {-40, 424}, {0, 420}, {40, 424}, {70, 440}, {50, 470}, {0, 480}, {-50, 470}}, 0.8), SOFT);
        for (double s : {-1.0, 1.0}) p.Stroke(Layer::Fix, Line({s * 14, 356}, {s * 13, 236}), 0.9, SILVER, -1);
        for (double s : {-1.0, 1.0}) p.Stroke(Layer::Fix, SmoothOpen({{s * 24, 430}, {s * 30, 396}, {s * 26, 376}}), 0.9, WHITE, -1);
        p.Acc(Join({RRect(-84, 226, -18, 242, 6), RRect(18, 226, 84, 242, 6)}), SOFT);
    });
    AddJacket(out, "jacket/denim", {.hem = 240}, SleeveKind::Long, [](Pen& p) {
        for (double s : {-1.0, 1.0}) {
            p.Main(Smooth({{s * 28, 446}, {s * 60, 430}, {s * 54, 410}, {s * 30, 416}}, 0.6), SOFT);
            p.Acc(RRect(s * 46 - 18, 360, s * 46 + 18, 386, 5), SOFT);
            p.Stroke(Layer::Acc, Line({s * 20, 320}, {s * 80, 320}), 0.6, {}, 2);
            p.Fix(Circle(s * 22, 300, 4.5), SILVER, SOFT);
        }
    });
    AddJacket(out, "jacket/labcoat", {.hem = 226, .frontX = 14, .coatHem = 104}, SleeveKind::Long, [](Pen& p) {
        for (double s : {-1.0, 1.0}) p.Acc(Lapel(s), SOFT);
        p.Acc(RRect(-68, 360, -40, 386, 4), SOFT);
        p.Fix(Join({RRect(-62, 380, -58, 400, 2), RRect(-52, 380, -48, 396, 2)}), Hex(0x7fb0ff), FLAT);
    }, [](Pen& p) {
        // These pockets lie at y 190 to 222, below the body part's hem at 226, so they belong to
        // the hem part and move with the coat's skirt.
        for (double s : {-1.0, 1.0}) p.Acc(RRect(s * 58 - 18, 190, s * 58 + 18, 222, 5), SOFT);
    });
    AddJacket(out, "jacket/bomber", {.hem = 244, .frontX = 14}, SleeveKind::Long, [](Pen& p) {
        // The band is written out once per side with the signs of its bulges swapped. Its lower
        // corners repeat the panel's own, x = 84 at y 244 and x = 14 at hem - 6 = 238, so it must
        // follow any change to the spec above.
        p.Acc(PathBuilder({-84, 244}).BulgeTo({-14, 238}, -0.02).LineTo({-14, 262}).BulgeTo({-82, 266}, 0.02).Close(), SOFT);
        p.Acc(PathBuilder({84, 244}).BulgeTo({14, 238}, 0.02).LineTo({14, 262}).BulgeTo({82, 266}, -0.02).Close(), SOFT);
        p.Acc(Smooth({{-30, 446}, {0, 440}, {30, 446}, {34, 460}, {0, 456}, {-34, 460}}, 0.7), SOFT);
        p.Stroke(Layer::Fix, Line({-12, 440}, {-12, 240}), 0.9, SILVER, -1);
        p.Acc(Circle(-48, 390, 10), SOFT);
    });
    AddJacket(out, "jacket/cardigan", {.hem = 230, .frontX = 18}, SleeveKind::Long, [](Pen& p) {
        for (double s : {-1.0, 1.0}) {
            // A strip 10 wide along the front edge, from the panel's frontX of 18 to 28. The
            // buttons below use x = 23, its middle.
            p.Acc(PathBuilder({s * 28, 446}).LineTo({s * 18, 356}).LineTo({s * 18, 226}).LineTo({s * 28, 228}).LineTo({s * 28, 354}).LineTo({s * 38, 444}).Close(), FLAT);
        }
        Buttons(p, 23, 340, 36, 3, Hex(0xfff3e0), 5);
        for (double s : {-1.0, 1.0}) p.Acc(RRect(s * 56 - 16, 250, s * 56 + 16, 276, 5), SOFT);
    });
    AddJacket(out, "jacket/military", {.hem = 226, .coatHem = 150, .closed = true}, SleeveKind::Long, [](Pen& p) {
        for (double s : {-1.0, 1.0}) {
            p.Acc(Smooth({{s * 48, 440}, {s * 84, 436}, {s * 88, 420}, {s * 52, 422}}, 0.6), SOFT);
            for (int i = 0; i < 3; ++i) p.Fix(Circle(s * 24, 410 - i * 40, 6), GOLD, SOFT);
        }
        p.Acc(Waistband(300, 76, 16), SOFT);
        p.Fix(RRect(-12, 284, 12, 300, 3), GOLD, SOFT);
        p.Stroke(Layer::Fix, SmoothOpen({{-84, 420}, {-60, 396}, {-40, 380}}), 0.9, GOLD, -1);
    });
    AddJacket(out, "jacket/tailcoat", {.hem = 282, .frontX = 18, .coatHem = 120}, SleeveKind::Long, [](Pen& p) {
        for (double s : {-1.0, 1.0}) p.Acc(Lapel(s), SOFT);
        Buttons(p, 24, 330, 26, 2, GOLD, 5);
        Buttons(p, -24, 330, 26, 2, GOLD, 5);
    });
    AddJacket(out, "jacket/raincoat", {.hem = 226, .coatHem = 130, .closed = true}, SleeveKind::Long, [](Pen& p) {
        p.Acc(Smooth({{-70, 446}, {-40, 430}, {0, 426}, {40, 430}, {70, 446}, {50, 474}, {0, 482}, {-50, 474}}, 0.8), SOFT);
        // Three fastenings going down, 48 apart: their lower edges are at 400, 352 and 304. The
        // first and last lie well inside the front of the coat.
        for (int i = 0; i < 3; ++i) p.Acc(RRect(-12, 400 - i * 48, 12, 410 - i * 48, 4), SOFT);
        p.Stroke(Layer::Main, Line({0, 440}, {0, 230}), 0.7, {}, 1);
    });
}

// --- socks, shoes, boots ---

void AddSocks(std::vector<ShapeDef>& out) {
    auto socks = [&](std::string id, double top, std::function<void(Pen&, double, const Path&)> extra) {
        Parts parts;
        for (double s : {-1.0, 1.0})
            parts.Add(s < 0 ? "sock_l" : "sock_r", [s, top, extra](Pen& p) {
                // The sock runs from `top` down to y 30, below the top of the foot at 48, so sock
                // and foot overlap. Its 5 to 63 is a little wider than the leg, whose widest part
                // spans 6 to 60. The finished path is handed to `extra`, so a print can be bounded
                // by the sock itself.
                const Path sock = PathBuilder({s * 5, top}).LineTo({s * 63, top}).SmoothTo({{s * 60, (top + 30) / 2}, {s * 60, 30}})
                                      .LineTo({s * 12, 30}).SmoothTo({{s * 9, (top + 30) / 2}, {s * 5, top}}).Close();
                p.Main(sock, {.shadow = 0.6, .light = 0.5});
                if (extra) extra(p, s, sock);
            });
        out.push_back(Shape(std::move(id), parts));
    };
    socks("socks/ankle", 82, [](Pen& p, double s, const Path&) { p.Acc(RRect(s * 4, 70, s * 64, 84, 5), SOFT); });
    socks("socks/knee", 150, [](Pen& p, double s, const Path&) { p.Acc(RRect(s * 4, 136, s * 64, 152, 5), SOFT); });
    socks("socks/thigh_stripes", 196, [](Pen& p, double s, const Path& sock) { p.Pattern(Layer::Acc, sock, Stripes(40, 200, 30, 14), {}, 0); (void)s; });
    socks("socks/frilly", 70, [](Pen& p, double s, const Path&) {
        PathBuilder b({s * 2, 72});
        // Five scallops of 13.6 each take the lower edge from x = 2 to 70. The bulge changes sign
        // with s like the x values; without that, the frill would curve the wrong way on one leg.
        for (int i = 0; i < 5; ++i) b.BulgeTo({s * (2 + (i + 1) * 13.6), 72}, s * 0.45);
        b.LineTo({s * 66, 86}).LineTo({s * 2, 86});
        p.Acc(b.Close(), SOFT);
    });
    socks("socks/polka", 140, [](Pen& p, double s, const Path& sock) {
        // Dots counts upwards in x, so the range is given in rising order for each side: -64 to
        // -4, or 4 to 64. Plain mirroring would start the left one at -4 with a limit of -64, and
        // the loop would make no dots at all.
        p.Pattern(Layer::Acc, sock, Dots(s < 0 ? -64 : 4, 40, s < 0 ? -4 : 64, 140, 22, 5), {}, 0);
        p.Acc(RRect(s * 4, 128, s * 64, 142, 5), SOFT);
    });
    socks("socks/warmers", 150, [](Pen& p, double s, const Path&) {
        // The warmer is wider than the sock and covers y 60 to 150, so the sock drawn before it
        // still shows below, down to 30. Both are on the Main layer, and the order puts the warmer
        // on top.
        p.Main(PathBuilder({s * 0, 150}).BulgeTo({s * 68, 150}, s * -0.06).SmoothTo({{s * 72, 110}, {s * 66, 60}}).BulgeTo({s * 4, 60}, s * -0.1)
                   .SmoothTo({{s * -2, 110}, {s * 0, 150}}).Close());
        for (int i = 0; i < 3; ++i) p.Stroke(Layer::Main, SmoothOpen({{s * 4, 80.0 + i * 26}, {s * 36, 74.0 + i * 26}, {s * 66, 80.0 + i * 26}}), 0.7, {}, 1);
        p.Acc(RRect(s * 0, 138, s * 68, 154, 6), SOFT);
    });
    socks("socks/heart", 150, [](Pen& p, double s, const Path&) {
        p.Acc(Heart(s * 36, 100, 14), SOFT);
        p.Acc(RRect(s * 4, 136, s * 64, 152, 5), SOFT);
    });
    socks("socks/bows", 190, [](Pen& p, double s, const Path&) {
        p.Acc(RRect(s * 4, 176, s * 64, 192, 5), SOFT);
        p.Acc(Join({Smooth({{s * 34, 184}, {s * 10, 198}, {s * 8, 172}}, 0.6), Smooth({{s * 34, 184}, {s * 58, 198}, {s * 60, 172}}, 0.6)}), SOFT);
    });
}

Path ShoePath(double s, double top = 52, double toe = 0) {
    // `top` moves just the upper edge and `toe` lengthens the outer end. The sole reaches -3 and
    // the outline runs from x = 4 to 80, so it encloses the bare foot, which spans 8 to 74 and
    // rests at 0. A low top such as 26 leaves the instep bare.
    return Smooth({{s * 10, top}, {s * 4, 22}, {s * 16, 2}, {s * 52, -3}, {s * (80 + toe), 8}, {s * (78 + toe), 32}, {s * 60, top + 2}, {s * 36, top + 6}}, 0.9);
}

void AddShoes(std::vector<ShapeDef>& out) {
    auto shoes = [&](std::string id, std::function<void(Pen&, double)> draw) {
        Parts parts;
        for (double s : {-1.0, 1.0}) parts.Add(s < 0 ? "shoe_l" : "shoe_r", [s, draw](Pen& p) { draw(p, s); });
        out.push_back(Shape(std::move(id), parts));
    };
    shoes("shoes/sneakers", [](Pen& p, double s) {
        p.Main(ShoePath(s));
        p.Acc(PathBuilder({s * 6, 14}).BulgeTo({s * 80, 14}, s * 0.02).LineTo({s * 80, 4}).BulgeTo({s * 6, 6}, s * -0.2).Close(), SOFT);
        // Three laces, each 8 further out and 6 lower than the one before: they start at (30, 44),
        // (38, 38) and (46, 32) and follow the slope towards the toe.
        for (int i = 0; i < 3; ++i) p.Stroke(Layer::Acc, Line({s * (30 + i * 8.0), 44 - i * 6.0}, {s * (46 + i * 8.0), 44 - i * 6.0}), 0.9, {}, 0);
    });
    shoes("shoes/maryjane", [](Pen& p, double s) {
        p.Main(ShoePath(s, 30));
        p.Acc(RRect(s * 12, 34, s * 70, 44, 5), SOFT);
        p.Fix(Circle(s * 60, 39, 4), WHITE, SOFT);
    });
    shoes("shoes/sandals", [](Pen& p, double s) {
        p.Main(PathBuilder({s * 6, 10}).BulgeTo({s * 80, 10}, s * 0.05).LineTo({s * 80, 0}).BulgeTo({s * 6, 0}, s * -0.2).Close());
        p.Main(Join({RRect(s * 16, 18, s * 70, 28, 5), RRect(s * 20, 34, s * 62, 42, 4)}), SOFT);
        p.Acc(Circle(s * 42, 30, 7), SOFT);
    });
    shoes("shoes/loafers", [](Pen& p, double s) {
        p.Main(ShoePath(s, 40));
        p.Acc(RRect(s * 26, 30, s * 62, 38, 4), SOFT);
        p.Fix(Circle(s * 44, 34, 4.5), GOLD, SOFT);
    });
    shoes("shoes/bunny", [](Pen& p, double s) {
        // The ears are painted before the shoe, whose top edge at 56 and above covers their roots
        // at 40 to 48.
        p.Main(Smooth({{s * 16, 40}, {s * 30, 96}, {s * 42, 94}, {s * 36, 48}}, 0.8));
        p.Main(Smooth({{s * 46, 44}, {s * 60, 96}, {s * 72, 92}, {s * 60, 40}}, 0.8));
        p.Main(ShoePath(s, 56, 4));
        p.Acc(Join({Ellipse(s * 30, 76, 4, 12, s * -10), Ellipse(s * 60, 74, 4, 12, s * 10)}), FLAT);
        p.Fix(Join({Circle(s * 34, 34, 4), Circle(s * 56, 34, 4)}), Hex(0x4a3048), FLAT);
        p.Acc(Circle(s * 46, 24, 6), FLAT);
    });
    shoes("shoes/ballet", [](Pen& p, double s) {
        p.Main(ShoePath(s, 26));
        p.Acc(Join({Line({s * 20, 26}, {s * 30, 70}), Line({s * 60, 26}, {s * 44, 70})}), FLAT);
        p.Stroke(Layer::Acc, Join({Line({s * 20, 26}, {s * 32, 80}), Line({s * 62, 26}, {s * 46, 80})}), 0.9, {}, 0);
        p.Acc(Join({Ellipse(s * 30, 28, 8, 5, 20), Ellipse(s * 46, 28, 8, 5, -20)}), SOFT);
    });
    shoes("shoes/platform", [](Pen& p, double s) {
        p.Main(ShoePath(s, 48));
        p.Acc(PathBuilder({s * 6, 22}).BulgeTo({s * 82, 22}, s * 0.02).LineTo({s * 82, -8}).BulgeTo({s * 6, -8}, s * -0.05).Close(), SOFT);
        p.Main(RRect(s * 14, 40, s * 64, 48, 4), SOFT);
    });
    shoes("shoes/heels", [](Pen& p, double s) {
        p.Main(ShoePath(s, 32));
        p.Main(RRect(s * 8, -4, s * 18, 18, 3), FLAT);
        p.Acc(Ellipse(s * 60, 30, 10, 7), SOFT);
    });
}

void AddBoots(std::vector<ShapeDef>& out) {
    // A boot has two parts per side, because the shaft follows the leg and the rest the foot. The
    // foot part goes into the shoe groups, so boots fill the same slots as AddShoes. Either extra
    // may be nullptr.
    auto boots = [&](std::string id, double top, double rTop, std::function<void(Pen&, double)> leg, std::function<void(Pen&, double)> foot) {
        Parts parts;
        for (double s : {-1.0, 1.0}) {
            parts.Add(s < 0 ? "boot_leg_l" : "boot_leg_r", [s, top, rTop, leg](Pen& p) {
                // The shaft is centred on x = 34, so rTop = 32 spans 2 to 66 at the top, and it
                // narrows to 8 and 64 at y 40. The foot part reaches up to about 60, which gives
                // an overlap of some 20 at the ankle.
                p.Main(PathBuilder({s * (34 - rTop), top}).BulgeTo({s * (34 + rTop), top}, s * -0.08).LineTo({s * 64, 40}).LineTo({s * 8, 40}).Close());
                if (leg) leg(p, s);
            });
            parts.Add(s < 0 ? "shoe_l" : "shoe_r", [s, foot](Pen& p) {
                p.Main(ShoePath(s, 58, 2));
                if (foot) foot(p, s);
            });
        }
        out.push_back(Shape(std::move(id), parts));
    };
    boots("boots/rain", 140, 32, [](Pen& p, double s) { p.Acc(RRect(s * 0, 126, s * 68, 142, 6), SOFT); },
          [](Pen& p, double s) { p.Acc(PathBuilder({s * 4, 12}).BulgeTo({s * 82, 12}, s * 0.02).LineTo({s * 82, 0}).BulgeTo({s * 4, 0}, s * -0.2).Close(), SOFT); });
    boots("boots/knee", 190, 31, [](Pen& p, double s) {
        p.Acc(PathBuilder({s * 2, 190}).BulgeTo({s * 66, 190}, s * -0.08).LineTo({s * 64, 168}).BulgeTo({s * 4, 168}, s * 0.08).Close(), SOFT);
    }, nullptr);
    boots("boots/ankle", 86, 30, [](Pen& p, double s) { p.Acc(RRect(s * 2, 74, s * 66, 88, 5), SOFT); },
          [](Pen& p, double s) { p.Fix(Circle(s * 58, 64, 5), WHITE, SOFT); });
    boots("boots/combat", 120, 31, [](Pen& p, double s) {
        for (int i = 0; i < 4; ++i) p.Stroke(Layer::Acc, Line({s * 22, 56.0 + i * 16}, {s * 46, 64.0 + i * 16}), 0.9, {}, 0);
        p.Acc(RRect(s * 2, 108, s * 66, 122, 5), SOFT);
    }, [](Pen& p, double s) { p.Acc(PathBuilder({s * 4, 14}).BulgeTo({s * 82, 14}, s * 0.02).LineTo({s * 82, -2}).BulgeTo({s * 4, -2}, s * -0.1).Close(), SOFT); });
    boots("boots/cowboy", 150, 33, [](Pen& p, double s) {
        p.Acc(Star(s * 34, 110, 14, 6, 5, 90, 0.3), SOFT);
        p.Main(PathBuilder({s * 0, 150}).LineTo({s * 20, 134}).LineTo({s * 48, 134}).LineTo({s * 68, 150}).Close(), SOFT);
    }, [](Pen& p, double s) { p.Main(RRect(s * 6, -6, s * 22, 14, 3), FLAT); });
    boots("boots/fur", 120, 34, [](Pen& p, double s) {
        std::vector<Pt> fluff;
        // The fur is a closed ring of points: outwards along the top with heights 130 and 138 in
        // turn, then back along the bottom with 102 and 96. The second loop has to count down, or
        // the outline would cross itself. Smooth rounds the zigzag into tufts.
        for (int i = 0; i <= 8; ++i) fluff.push_back({s * (-4 + i * 9.0), 130.0 + (i % 2) * 8});
        for (int i = 8; i >= 0; --i) fluff.push_back({s * (-4 + i * 9.0), 102.0 - (i % 2) * 6});
        p.Acc(Smooth(fluff, 0.8), SOFT);
    }, nullptr);
    boots("boots/space", 130, 36, [](Pen& p, double s) {
        p.Acc(RRect(s * -2, 112, s * 70, 132, 8), SOFT);
        p.Acc(RRect(s * 4, 70, s * 64, 80, 4), FLAT);
    }, [](Pen& p, double s) {
        p.Acc(PathBuilder({s * 2, 16}).BulgeTo({s * 84, 16}, s * 0.02).LineTo({s * 84, -4}).BulgeTo({s * 2, -4}, s * -0.1).Close(), SOFT);
    });
    boots("boots/riding", 200, 31, [](Pen& p, double s) {
        p.Acc(RRect(s * 2, 184, s * 66, 202, 5), SOFT);
        p.Fix(RRect(s * 50, 60, s * 62, 72, 2), Hex(0xd8a84a), SOFT);
    }, nullptr);
}

}  // namespace

// ShapeLibrary calls this while it builds its map. The order of the calls does not matter, since
// shapes are looked up by id, but each id must be unique over all registration functions: a
// repeated one makes the build throw.
void AddClothesShapes(std::vector<ShapeDef>& out) {
    AddShirts(out);
    AddDresses(out);
    AddPants(out);
    AddSkirts(out);
    AddJackets(out);
    AddSocks(out);
    AddShoes(out);
    AddBoots(out);
}

}  // namespace ArtGen
