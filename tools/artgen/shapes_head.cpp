// Hair, hats, head accessories and headphones.
#include <cmath>

#include "tools/artgen/shapes.h"

namespace ArtGen {
namespace {

using namespace Geo;

// Builds the catalogue of head-worn shapes as vector drawing routines: two-part hairstyles, hats,
// hair ornaments and headphones. AddHeadShapes appends them by running one registration function
// per group, and each of those pushes ShapeDef entries holding an id and callbacks that draw
// through a Pen. Nothing is drawn at registration; the geometry is built when a callback runs.
// Small helpers return outlines or draw repeated pieces, so most entries differ only in the
// numbers they pass. The shapes share one coordinate space with y growing upwards and x = 0 on the
// centre line, so fixed coordinates in one helper have to agree with those in another.
const Shade NO_LIGHT{.light = 0};
const Rgb GOLD = Hex(0xffcc4d);
const Rgb SILVER = Hex(0xdfe6f0);
const Rgb WHITE = Hex(0xffffff);
const Rgb GEM_PINK = Hex(0xff7eb6);
const Rgb GEM_BLUE = Hex(0x6fd3ff);

// --- hair ---

struct Fringe {
    // Callers fill this struct with designated initializers, which must name the fields in
    // declaration order, so reordering fields breaks those calls. Fields left out keep the
    // defaults given here.
    double sideL = 540, sideR = 540;     // y of the side lock tips
    double lockIn = 134;                 // |x| of the inner edge of the side locks at the fringe
    double lockTop = 640;                // y where the locks meet the fringe
    std::vector<Pt> strands;             // right to left, alternating notches and tips
    // Applied between the strand points and on the last hop to the left lock. The inner edges of
    // the locks use a fixed -0.06 instead.
    double bulge = 0.16;
    // Height of the centre point of the crown only. The neighbouring points stay at 802, so a
    // larger value makes the middle steeper instead of lifting the whole cap.
    double dome = 808;
    // Largest |x| of the outline, reached at y 640. The points at y 714 and just above the lock
    // tips are pulled in by 10 and 6 from it.
    double width = 190;
};

// Traces one closed outline: from the left lock tip up and over the crown to the right tip, up the
// inner edge of the right lock, across the fringe, and back down the left lock. The fringe is
// therefore crossed from right to left, and strands given in the other order would make the
// outline cross itself.
Path FrontHair(const Fringe& f) {
    PathBuilder b({-150, f.sideL});
    b.SmoothTo({{-f.width + 6, f.sideL + 50}, {-f.width, 640}, {-f.width + 10, 714}, {-134, 778}, {-66, 802}, {0, f.dome},
                {66, 802}, {134, 778}, {f.width - 10, 714}, {f.width, 640}, {f.width - 6, f.sideR + 50}, {150, f.sideR}});
    b.BulgeTo({f.lockIn, f.lockTop}, -0.06);
    b.Strands(f.strands, f.bulge);
    b.BulgeTo({-f.lockIn, f.lockTop}, f.bulge);
    b.BulgeTo({-150, f.sideL}, -0.06);
    return b.Close();
}

// Places three flat highlights on a circle of radius r around (0, cy). Turning each ellipse by its
// angle minus 90 lays it along the circle: at 80 degrees the centre is about (22, 766) and the
// tilt is -10.
void Shine(Pen& p, double cy = 640, double r = 128) {
    const double angles[] = {124, 104, 80};
    const double sizes[] = {14, 18, 12};
    for (int i = 0; i < 3; ++i) {
        const double a = angles[i] * M_PI / 180;
        p.Flat(Layer::Main, Ellipse(r * std::cos(a), cy + r * std::sin(a), sizes[i], 4.5, angles[i] - 90), {}, 3);
    }
}

void StrandLines(Pen& p, const std::vector<std::vector<Pt>>& lines) {
    for (const auto& l : lines) p.Stroke(Layer::Main, SmoothOpen(l), 0.75, {}, 1);
}

// Draws the front outline, then the highlights and two short strand lines. Those details sit at
// fixed positions between y 700 and 790 and do not follow the Fringe, so a style with strand
// notches much above 700 would run into them.
void DrawFront(Pen& p, const Fringe& f, bool shine = true) {
    const Path path = FrontHair(f);
    p.Main(path, NO_LIGHT);
    if (shine) Shine(p);
    StrandLines(p, {{{-30, 790}, {-50, 740}, {-58, 700}}, {{40, 788}, {52, 738}, {54, 700}}});
}

// Closed outline for the hair behind the head. bottom moves only the hem, whose middle is 20
// higher than its two corners at x = -150 and 150. width moves only the sides, so the crown keeps
// the same shape for each style that uses this helper.
Path BackRound(double bottom, double width = 202) {
    return Smooth({{0, 814}, {-136, 790}, {-width + 6, 702}, {-width, 585}, {-width + 12, bottom + 30}, {-150, bottom},
                   {-80, bottom + 12}, {0, bottom + 20}, {80, bottom + 12}, {150, bottom}, {width - 12, bottom + 30},
                   {width, 585}, {width - 6, 702}, {136, 790}});
}

// Fills the back outline and hands the same path to Pattern with an ellipse covering y 320 to 620.
// The ellipse is fixed, so it reaches below the hem of short styles; with BackRound(462) the hem
// corners are at 462.
void DrawBack(Pen& p, const Path& path) {
    p.Main(path, NO_LIGHT);
    p.Pattern(Layer::Main, path, Ellipse(0, 470, 170, 150), {}, 1);
}

// Since y grows upwards, the larger values are notches and the smaller ones tips: four tips near
// 642 between notches near 690. The x values must keep falling because FrontHair crosses the
// fringe from right to left.
std::vector<Pt> ClassicStrands() {
    return {{110, 690}, {86, 644}, {56, 694}, {28, 640}, {0, 688}, {-30, 642}, {-58, 694}, {-88, 644}, {-112, 690}};
}

// The points differ by only 6 units in height, which gives an almost straight cut instead of
// separate strands.
std::vector<Pt> BluntStrands() {
    return {{104, 650}, {70, 654}, {36, 648}, {0, 654}, {-36, 648}, {-70, 654}, {-104, 650}};
}

// Spacing and depth are uneven on purpose of the shape: the left end finishes at a high notch of
// 700 while the right starts at 676, so the fringe leans to one side.
std::vector<Pt> SweptStrands() {
    return {{108, 676}, {84, 636}, {60, 680}, {28, 634}, {4, 676}, {-32, 640}, {-62, 684}, {-100, 652}, {-116, 700}};
}

// Does not alternate notches and tips like the other lists. The points climb from 664 at the sides
// to 730 in the middle, forming a single parted arch.
std::vector<Pt> CurtainStrands() { return {{96, 664}, {40, 712}, {0, 730}, {-40, 712}, {-96, 664}}; }

// Tips reach about 70 below their notches, against about 48 in ClassicStrands. The list ends on a
// tip at (-118, 640), not on a notch, so the last step leads from that tip into the left lock.
std::vector<Pt> SpikyStrands() {
    return {{118, 700}, {96, 632}, {74, 698}, {44, 626}, {18, 694}, {-12, 622}, {-40, 694}, {-72, 628}, {-98, 698}, {-118, 640}};
}

// The base lies at y 800 to 802, just under the default dome of 808, so the loose strand overlaps
// the hair cap and leaves no gap at its root.
void Ahoge(Pen& p) {
    p.Main(PathBuilder({-6, 800}).BulgeTo({30, 872}, 0.35).BulgeTo({4, 802}, -0.25).Close(), NO_LIGHT);
}

// Wraps two callbacks as the parts hair_back and hair_front of one ShapeDef, back first. Both are
// moved in, so the arguments are used up by the call.
ShapeDef Hair(std::string id, std::function<void(Pen&)> back, std::function<void(Pen&)> front) {
    return {std::move(id), {{"hair_back", std::move(back), {}}, {"hair_front", std::move(front), {}}}};
}

// Each entry pairs a back and a front callback. The lambdas capture nothing and rebuild their
// point lists when called, so they stay usable after this function returns.
void AddHair(std::vector<ShapeDef>& out) {
    out.push_back(Hair(
        "hair/bob", [](Pen& p) { DrawBack(p, BackRound(462)); },
        [](Pen& p) { DrawFront(p, {.sideL = 500, .sideR = 500, .strands = BluntStrands(), .bulge = 0.05}); }));

    out.push_back(Hair(
        "hair/long",
        [](Pen& p) {
            DrawBack(p, Smooth({{0, 814}, {-136, 790}, {-198, 702}, {-208, 560}, {-204, 420}, {-196, 320}, {-170, 286},
                                {-120, 300}, {-60, 330}, {0, 338}, {60, 330}, {120, 300}, {170, 286}, {196, 320},
                                {204, 420}, {208, 560}, {198, 702}, {136, 790}}));
        },
        [](Pen& p) {
            DrawFront(p, {.sideL = 400, .sideR = 420, .strands = SweptStrands()});
            // These two extra lines run down the long side locks at |x| near 170. They suit this
            // style because the locks reach down to 400 and 420, below the ends of the lines at
            // 440 and 450.
            StrandLines(p, {{{-170, 600}, {-168, 520}, {-160, 440}}, {{170, 600}, {170, 520}, {164, 450}}});
        }));

    out.push_back(Hair(
        "hair/twintails",
        [](Pen& p) {
            DrawBack(p, BackRound(520));
            // s mirrors each tail by flipping x only. The tie at |x| 184, y 712 sits over the root
            // of the tail, which starts at |x| 168, y 724.
            for (double s : {-1.0, 1.0}) {
                p.Main(Smooth({{s * 168, 724}, {s * 232, 706}, {s * 270, 630}, {s * 268, 520}, {s * 246, 420}, {s * 258, 340},
                               {s * 236, 300}, {s * 222, 350}, {s * 206, 450}, {s * 196, 560}, {s * 176, 650}}),
                       NO_LIGHT);
                p.Stroke(Layer::Main, SmoothOpen({{s * 226, 690}, {s * 244, 590}, {s * 232, 470}}), 0.75, {}, 1);
                p.Acc(Circle(s * 184, 712, 19), {.shadow = 0.6, .light = 0.8});
            }
        },
        [](Pen& p) { DrawFront(p, {.sideL = 540, .sideR = 540, .strands = ClassicStrands()}); }));

    out.push_back(Hair(
        "hair/ponytail",
        [](Pen& p) {
            // The tail is drawn before the back mass, the reverse of the twintails, and its root
            // near (40, 800) lies within the area of that mass. The tie comes after both.
            p.Main(Smooth({{40, 800}, {150, 800}, {236, 740}, {262, 640}, {250, 520}, {270, 420}, {244, 360}, {236, 430},
                           {214, 520}, {206, 620}, {168, 712}, {90, 760}}),
                   NO_LIGHT);
            p.Stroke(Layer::Main, SmoothOpen({{160, 770}, {224, 690}, {236, 560}}), 0.75, {}, 1);
            DrawBack(p, BackRound(540, 196));
            p.Acc(Ellipse(92, 800, 26, 20, -30), {.shadow = 0.6, .light = 0.8});
        },
        [](Pen& p) {
            DrawFront(p, {.sideL = 560, .sideR = 580, .strands = SweptStrands()});
        }));

    out.push_back(Hair(
        "hair/pixie", [](Pen& p) { DrawBack(p, BackRound(560, 194)); },
        [](Pen& p) {
            DrawFront(p, {.sideL = 612, .sideR = 612, .lockIn = 150, .lockTop = 660,
                          .strands = {{118, 690}, {92, 646}, {62, 690}, {30, 640}, {-4, 684}, {-36, 646}, {-70, 690}, {-100, 656}, {-124, 694}},
                          .bulge = 0.2});
            Ahoge(p);
        }));

    out.push_back(Hair(
        "hair/buns",
        [](Pen& p) {
            for (double s : {-1.0, 1.0}) {
                p.Main(Circle(s * 124, 806, 56), NO_LIGHT);
                // Arc angles do not mirror when x is negated, so each side gets its own range.
                // Both sweep 130 degrees: 200 to 330 on the left and -20 to 110 on the right.
                p.Stroke(Layer::Main, Arc(s * 124, 806, 34, s < 0 ? 200 : -20, s < 0 ? 330 : 110), 0.75, {}, 1);
                p.Acc(Ellipse(s * 118, 756, 30, 14, s * -20), {.shadow = 0.6, .light = 0.8});
            }
            DrawBack(p, BackRound(500));
        },
        [](Pen& p) {
            DrawFront(p, {.sideL = 520, .sideR = 520, .strands = BluntStrands(), .bulge = 0.08});
            // Adds a thin wisp on each side, 16 wide at y 600 and narrowing to a point at 430,
            // well below the lock tips at 520. Multiplying the bulge by s along with x keeps the
            // two wisps mirror images.
            for (double s : {-1.0, 1.0})
                p.Main(PathBuilder({s * 160, 600}).BulgeTo({s * 168, 430}, s * 0.12).BulgeTo({s * 176, 600}, s * 0.1).Close(),
                       NO_LIGHT);
        }));

    out.push_back(Hair(
        "hair/curly",
        [](Pen& p) {
            std::vector<Pt> pts;
            // The outline alternates between radius 246 and 226 to make curls. The count must stay
            // even so that the last point, at 226, meets the first, at 246; an odd count would put
            // two equal radii side by side. With y scaled by 0.92, point 7 lands at about (0,
            // 848), above the raised dome of 830 used by the front.
            for (int i = 0; i < 28; ++i) {
                const double a = i * 2 * M_PI / 28;
                const double r = (i % 2 ? 226 : 246);
                pts.push_back({r * std::cos(a), 640 + r * 0.92 * std::sin(a)});
            }
            DrawBack(p, Smooth(pts, 1.2));
        },
        [](Pen& p) {
            DrawFront(p, {.sideL = 500, .sideR = 500, .strands = {{112, 676}, {90, 652}, {62, 676}, {34, 648}, {0, 672}, {-34, 648}, {-62, 676}, {-90, 652}, {-112, 676}},
                          .bulge = 0.35, .dome = 830, .width = 200});
            // The hairband runs left to right along its upper edge and returns along its lower
            // edge about 20 units below, so a change to one edge needs the same change to the
            // other.
            p.Acc(PathBuilder({-178, 700}).SmoothTo({{-120, 780}, {0, 812}, {120, 780}, {178, 700}}).LineTo({168, 686})
                      .SmoothTo({{112, 760}, {0, 792}, {-112, 760}, {-168, 686}}).Close(),
                  {.shadow = 0.5, .light = 0.6});
        }));

    out.push_back(Hair(
        "hair/braid", [](Pen& p) { DrawBack(p, BackRound(500)); },
        [](Pen& p) {
            DrawFront(p, {.sideL = 560, .sideR = 520, .strands = ClassicStrands()});
            // Stacks five ellipses down from the left lock tip at y 560. They step down by 38 but
            // are about 48 tall, so neighbours overlap. Width shrinks from 26 to 20 and the tilt
            // alternates between -20 and 20 to suggest plaiting.
            for (int i = 0; i < 5; ++i) {
                const double y = 560 - i * 38, x = -168 + i * 3;
                p.Main(Ellipse(x, y, 26 - i * 1.5, 24, i % 2 ? 20 : -20), NO_LIGHT);
            }
            p.Main(PathBuilder({-158, 372}).BulgeTo({-150, 326}, 0.2).BulgeTo({-176, 330}, 0.3).BulgeTo({-174, 372}, 0.1).Close(),
                   NO_LIGHT);
            // The last braid ellipse ends near y 384 and the tuft starts at 372. This bow, centred
            // around 379, covers the gap between them.
            p.Acc(Join({Ellipse(-178, 378, 16, 10, 30), Ellipse(-150, 380, 16, 10, -30)}), {.shadow = 0.5});
            p.Acc(Circle(-163, 378, 7), {.shadow = 0, .light = 0});
        }));

    out.push_back(Hair(
        "hair/wavy",
        [](Pen& p) {
            std::vector<Pt> pts{{0, 814}, {-136, 790}, {-200, 702}, {-214, 580}};
            // Steps down the left side at y 520, 460, 400 and 340, with |x| alternating between
            // 226 and 212. The .0 suffixes matter: a non-constant int inside the braces would be a
            // narrowing conversion to the coordinate type and would not compile.
            for (int i = 0; i < 4; ++i) pts.push_back({(i % 2 ? -212.0 : -226.0), 520.0 - i * 60});
            pts.insert(pts.end(), {{-190, 300}, {-120, 310}, {0, 330}, {120, 310}, {190, 300}});
            // Counts down so that the right side is walked from 340 back up to 520. That keeps the
            // outline going round in one direction while repeating the widths of the left side.
            for (int i = 3; i >= 0; --i) pts.push_back({(i % 2 ? 212.0 : 226.0), 520.0 - i * 60});
            pts.insert(pts.end(), {{214, 580}, {200, 702}, {136, 790}});
            DrawBack(p, Smooth(pts));
        },
        [](Pen& p) {
            DrawFront(p, {.sideL = 440, .sideR = 440, .lockIn = 128, .lockTop = 610, .strands = CurtainStrands(), .bulge = 0.1});
        }));

    out.push_back(Hair(
        "hair/spiky",
        [](Pen& p) {
            std::vector<Pt> pts;
            // Seventeen points sweep from -18 to 198 degrees. Even steps use radius 248 and odd
            // ones 214, so both ends and the top are spikes; step 8 is at 90 degrees and lands at
            // y 833.2.
            for (int i = 0; i <= 16; ++i) {
                const double a = M_PI * (-0.1 + 1.2 * i / 16.0);
                const double r = i % 2 ? 214 : 248;
                pts.push_back({r * std::cos(a), 610 + r * 0.9 * std::sin(a)});
            }
            // The sweep ends on the left, so the left bottom corner has to come first. Swapping
            // these two points would make the polygon cross itself.
            pts.push_back({-150, 500});
            pts.push_back({150, 500});
            DrawBack(p, Poly(pts));
        },
        [](Pen& p) {
            DrawFront(p, {.sideL = 590, .sideR = 590, .lockIn = 146, .lockTop = 650, .strands = SpikyStrands(), .bulge = 0.02});
        }));

    out.push_back(Hair(
        "hair/sidetail",
        [](Pen& p) {
            p.Main(Smooth({{-150, 690}, {-226, 650}, {-262, 560}, {-256, 460}, {-276, 380}, {-250, 330}, {-236, 400},
                           {-222, 480}, {-204, 580}, {-170, 640}}),
                   NO_LIGHT);
            p.Stroke(Layer::Main, SmoothOpen({{-214, 640}, {-238, 540}, {-240, 440}}), 0.75, {}, 1);
            DrawBack(p, BackRound(520));
            p.Acc(Join({Ellipse(-196, 702, 30, 18, 35), Ellipse(-170, 668, 30, 18, 35)}), {.shadow = 0.6});
            // The knot sits midway between the two bow ellipses, centred at (-196, 702) and (-170,
            // 668), so it should move with them.
            p.Acc(Circle(-184, 686, 10), {.shadow = 0, .light = 0});
        },
        [](Pen& p) { DrawFront(p, {.sideL = 540, .sideR = 520, .strands = SweptStrands()}); }));

    out.push_back(Hair(
        "hair/hime",
        [](Pen& p) {
            // Built in separate smooth runs joined by LineTo, because the hem must be a straight
            // cut at y 340. A single Smooth call over all the points would curve it.
            DrawBack(p, PathBuilder({0, 814}).SmoothTo({{-136, 790}, {-198, 702}, {-208, 560}, {-206, 380}})
                            .SmoothTo({{-196, 346}, {-170, 340}}).LineTo({170, 340}).SmoothTo({{196, 346}, {206, 380}})
                            .SmoothTo({{208, 560}, {198, 702}, {136, 790}, {0, 814}}).Close());
        },
        [](Pen& p) {
            DrawFront(p, {.sideL = 488, .sideR = 488, .lockIn = 138, .strands = BluntStrands(), .bulge = 0.02});
            for (double s : {-1.0, 1.0})
                p.Main(PathBuilder({s * 140, 640}).LineTo({s * 142, 500}).BulgeTo({s * 192, 492}, s * 0.08).LineTo({s * 192, 640}).Close(),
                       NO_LIGHT);
        }));
}

// --- hats ---

void Band(Pen& p, double y, double halfW, double h, double curve = 14) {
    p.Acc(PathBuilder({-halfW, y}).BulgeTo({halfW, y}, -curve / (2 * halfW)).LineTo({halfW - 2, y + h})
              .BulgeTo({-halfW + 2, y + h}, curve / (2 * halfW)).Close(),
          {.shadow = 0.5, .light = 0.5});
}

void AddHats(std::vector<ShapeDef>& out) {
    // Wraps a callback as a ShapeDef with the single part "hat". It holds out by reference, which
    // is fine because it is used only while this function runs; the stored drawing callbacks do
    // not capture it.
    auto hat = [&](std::string id, std::function<void(Pen&)> draw) { out.push_back({std::move(id), {{"hat", std::move(draw), {}}}}); };

    hat("hat/witch", [](Pen& p) {
        p.Main(Ellipse(0, 748, 250, 40));
        p.Main(PathBuilder({-118, 756}).SmoothTo({{-80, 880}, {-20, 990}, {60, 1050}, {112, 1040}}).BulgeTo({30, 960}, -0.1)
                   .SmoothTo({{70, 860}, {118, 756}}).BulgeTo({-118, 756}, 0.1).Close());
        Band(p, 760, 116, 34, 20);
        // The buckle spans y 762 to 792, just inside the band, which runs from 760 to 794 at its
        // ends. Moving the band means moving both buckle pieces.
        p.Fix(RRect(-22, 762, 22, 792, 6), GOLD, {.shadow = 0.4});
        p.Flat(Layer::Fix, RRect(-11, 770, 11, 784, 3), GOLD, 1);
        p.Fix(Star(112, 1040, 18, 8, 5, 90, 0.35), Hex(0xffe27a));
    });
    hat("hat/beret", [](Pen& p) {
        p.Main(Ellipse(28, 806, 186, 64, -8));
        p.Main(Capsule({30, 870}, {36, 890}, 8, 6));
        p.Acc(PathBuilder({-150, 772}).BulgeTo({200, 790}, 0.06).LineTo({198, 776}).BulgeTo({-148, 758}, -0.05).Close(),
              {.shadow = 0.4, .light = 0});
        p.Fix(Heart(-70, 792, 18, 12), GEM_PINK);
    });
    hat("hat/cap", [](Pen& p) {
        p.Main(PathBuilder({-176, 730}).SmoothTo({{-150, 810}, {-70, 852}, {0, 860}, {70, 852}, {150, 810}, {176, 730}})
                   .BulgeTo({-176, 730}, 0.06).Close());
        p.Acc(Ellipse(0, 726, 158, 30));
        p.Acc(Circle(0, 858, 9), {.shadow = 0, .light = 0});
        p.Fix(Star(0, 796, 30, 14, 5, 90, 0.3), WHITE);
    });
    hat("hat/tophat", [](Pen& p) {
        p.Main(Ellipse(0, 760, 170, 28));
        p.Main(PathBuilder({-100, 770}).LineTo({-112, 950}).BulgeTo({112, 950}, -0.08).LineTo({100, 770}).BulgeTo({-100, 770}, 0.1).Close());
        // The crown widens from 100 at the brim to 112 at y 950, and this ellipse has the same
        // half-width of 112, closing the top flush with the sides.
        p.Main(Ellipse(0, 950, 112, 18));
        Band(p, 772, 101, 32, 20);
        p.Fix(Join({Circle(70, 800, 15), Circle(84, 790, 13), Circle(62, 784, 12)}), GEM_PINK);
        p.Fix(Circle(72, 792, 6), Hex(0xfff2a8), {.shadow = 0, .light = 0});
    });
    hat("hat/crown", [](Pen& p) {
        p.Main(PathBuilder({-96, 770}).LineTo({-110, 880}).LineTo({-60, 832}).LineTo({0, 900}).LineTo({60, 832}).LineTo({110, 880})
                   .LineTo({96, 770}).BulgeTo({-96, 770}, 0.08).Close());
        p.Acc(PathBuilder({-98, 772}).BulgeTo({98, 772}, -0.06).LineTo({100, 796}).BulgeTo({-100, 796}, 0.06).Close(),
              {.shadow = 0.4, .light = 0.5});
        // One pearl per peak, each centred 4 units above its point at 880 or 900. These positions
        // repeat the numbers of the outline and must change with it.
        for (Pt q : {Pt{-110, 884}, Pt{0, 904}, Pt{110, 884}}) p.Fix(Circle(q.x, q.y, 10), WHITE);
        p.Fix(Ellipse(0, 790, 16, 12), GEM_PINK);
        p.Fix(Ellipse(-58, 786, 10, 8), GEM_BLUE);
        p.Fix(Ellipse(58, 786, 10, 8), GEM_BLUE);
    });
    hat("hat/beanie", [](Pen& p) {
        p.Main(PathBuilder({-184, 700}).SmoothTo({{-160, 800}, {-80, 858}, {0, 868}, {80, 858}, {160, 800}, {184, 700}})
                   .BulgeTo({-184, 700}, 0.04).Close());
        p.Acc(PathBuilder({-190, 688}).BulgeTo({190, 688}, -0.05).LineTo({186, 736}).BulgeTo({-186, 736}, 0.05).Close(),
              {.shadow = 0.5, .light = 0});
        // Eleven ribs, 32 units apart, follow the curved lower edge of the cuff: the middle one
        // starts at y 700 and the outermost, at x = -160 and 160, at 692.5. They end at 734, just
        // under the cuff's upper corners at 736.
        for (int i = -5; i <= 5; ++i) p.Stroke(Layer::Acc, Line({i * 32.0, 700 - std::abs(i) * 1.5}, {i * 32.0, 734}), 0.7, {}, 1);
        p.Acc(Circle(0, 884, 36), {.shadow = 0.7, .light = 0.8});
    });
    hat("hat/sunhat", [](Pen& p) {
        p.Main(Ellipse(0, 752, 276, 52));
        p.Main(PathBuilder({-124, 770}).SmoothTo({{-110, 860}, {0, 890}, {110, 860}, {124, 770}}).BulgeTo({-124, 770}, 0.08).Close());
        Band(p, 772, 124, 30, 22);
        p.Acc(Join({Ellipse(142, 760, 30, 16, -30), Ellipse(150, 738, 26, 12, 20)}), {.shadow = 0.4});
        // Five petals of radius 12 stand 16 units from the flower's centre. Neighbours are about
        // 18.8 apart, less than their diameter of 24, so they overlap into a closed ring around
        // the gold middle.
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            p.Fix(Circle(-80 + 16 * std::cos(a), 790 + 16 * std::sin(a), 12), WHITE, {.shadow = 0.3, .light = 0});
        }
        p.Fix(Circle(-80, 790, 9), GOLD, {.shadow = 0, .light = 0});
    });
    hat("hat/tricorn", [](Pen& p) {
        p.Main(PathBuilder({-230, 760}).SmoothTo({{-170, 880}, {-70, 900}, {0, 870}, {70, 900}, {170, 880}, {230, 760}})
                   .BulgeTo({0, 742}, -0.12).BulgeTo({-230, 760}, -0.12).Close());
        // The trim repeats the two-arc lower edge of the hat about 10 units higher, with its own
        // middle point at x = 0, so it bends where the brim does.
        p.Acc(PathBuilder({-220, 770}).BulgeTo({0, 752}, -0.12).BulgeTo({220, 770}, -0.12).LineTo({214, 784})
                  .BulgeTo({0, 768}, 0.12).BulgeTo({-214, 784}, 0.12).Close(),
              {.shadow = 0.3, .light = 0});
        p.Fix(Star(0, 826, 32, 14, 5, 90, 0.3), GOLD);
    });
    hat("hat/helmet", [](Pen& p) {
        p.Fix(Circle(0, 612, 232), Hex(0xd8f2ff, 0.28), {.shadow = 0, .light = 0});
        p.Flat(Layer::Fix, Ellipse(-120, 720, 40, 18, 50), Hex(0xffffff, 0.85), -1);
        p.Flat(Layer::Fix, Ellipse(-150, 650, 12, 8, 70), Hex(0xffffff, 0.8), -1);
        p.Stroke(Layer::Fix, Circle(0, 612, 232), 1.0, Hex(0x9fb8d8), -1);
        // The collar's upper edge has half-width 190 at y 480, which is where the sphere of radius
        // 232 around y 612 is about 191 wide on each side. Changing the sphere's radius or centre
        // without the collar breaks that fit.
        p.Main(PathBuilder({-190, 480}).BulgeTo({190, 480}, 0.1).LineTo({176, 420}).BulgeTo({-176, 420}, -0.1).Close());
        p.Acc(Circle(0, 842, 16), {.shadow = 0.4});
        p.Main(RRect(-5, 836, 5, 890, 3), {.shadow = 0, .light = 0});
    });
    hat("hat/chef", [](Pen& p) {
        p.Main(Join({Circle(-80, 860, 66), Circle(0, 900, 78), Circle(80, 860, 66)}), {.shadow = 0.8});
        p.Main(PathBuilder({-140, 730}).LineTo({-124, 860}).BulgeTo({124, 860}, -0.12).LineTo({140, 730}).BulgeTo({-140, 730}, 0.08).Close());
        p.Acc(PathBuilder({-146, 724}).BulgeTo({146, 724}, -0.05).LineTo({140, 762}).BulgeTo({-140, 762}, 0.05).Close(),
              {.shadow = 0.4, .light = 0});
    });
    hat("hat/flowercrown", [](Pen& p) {
        // Seven flowers follow an arc from 21.6 to 158.4 degrees. The minus sign on x makes them
        // run from left to right: the first is near (-182, 723) and the middle one at (0, 798).
        for (int i = 0; i < 7; ++i) {
            const double a = M_PI * (0.12 + 0.76 * i / 6.0);
            const double x = -196 * std::cos(a), y = 680 + 118 * std::sin(a);
            p.Main(Ellipse(x + 20, y - 6, 22, 10, -30), {.shadow = 0.3, .light = 0});
            for (int k = 0; k < 5; ++k) {
                // Adding i as radians turns each flower by a different amount, so the petals do
                // not all line up.
                const double b = k * 2 * M_PI / 5 + i;
                p.Acc(Circle(x + 14 * std::cos(b), y + 14 * std::sin(b), 12), {.shadow = 0.3, .light = 0});
            }
            p.Fix(Circle(x, y, 8), Hex(0xffe27a), {.shadow = 0, .light = 0});
        }
    });
    hat("hat/party", [](Pen& p) {
        p.Main(PathBuilder({-70, 780}).LineTo({60, 990}).LineTo({84, 772}).BulgeTo({-70, 780}, 0.12).Close());
        // Repeats the cone outline from the call above. The two must be edited together or the
        // dots will no longer match the hat.
        p.Pattern(Layer::Acc, PathBuilder({-70, 780}).LineTo({60, 990}).LineTo({84, 772}).BulgeTo({-70, 780}, 0.12).Close(),
                  Join({Circle(-10, 810, 12), Circle(40, 840, 11), Circle(20, 900, 10), Circle(50, 940, 8), Circle(-30, 790, 9)}), {}, 0);
        p.Acc(Circle(60, 996, 22), {.shadow = 0.6});
    });
    hat("hat/captain", [](Pen& p) {
        p.Main(PathBuilder({-150, 770}).SmoothTo({{-196, 840}, {-120, 884}, {0, 892}, {120, 884}, {196, 840}, {150, 770}})
                   .BulgeTo({-150, 770}, 0.05).Close());
        p.Acc(PathBuilder({-152, 772}).BulgeTo({152, 772}, -0.05).LineTo({148, 800}).BulgeTo({-148, 800}, 0.05).Close(),
              {.shadow = 0.4, .light = 0});
        p.Main(PathBuilder({-140, 764}).BulgeTo({140, 764}, -0.06).LineTo({110, 732}).BulgeTo({-110, 732}, 0.1).Close(),
               {.shadow = 0.3, .light = 0.6});
        p.Fix(Star(0, 832, 26, 11, 5, 90, 0.3), GOLD);
        p.Stroke(Layer::Fix, SmoothOpen({{-120, 790}, {0, 776}, {120, 790}}), 0.9, GOLD, -1);
    });
    hat("hat/mushroom", [](Pen& p) {
        const Path cap = PathBuilder({-250, 740}).SmoothTo({{-220, 850}, {-110, 920}, {0, 934}, {110, 920}, {220, 850}, {250, 740}})
                             .BulgeTo({-250, 740}, 0.12).Close();
        p.Main(cap);
        p.Pattern(Layer::Acc, cap, Join({Circle(-130, 830, 30), Circle(0, 880, 36), Circle(130, 834, 28), Circle(-60, 780, 18), Circle(80, 776, 20), Circle(210, 770, 16), Circle(-205, 772, 16)}),
                  {}, 0);
        // Outlines only the three largest spots. Their positions and radii are copied from the
        // pattern list, so a change there is needed here as well.
        p.Stroke(Layer::Acc, Join({Circle(-130, 830, 30), Circle(0, 880, 36), Circle(130, 834, 28)}), 0.6, {}, 1);
    });
}

// --- accessories (hair ornaments and headbands) ---

void Bow(Pen& p, Layer layer, double cx, double cy, double s, double rot = 0) {
    const double c = std::cos(rot * M_PI / 180), sn = std::sin(rot * M_PI / 180);
    auto P = [&](double x, double y) { return Pt{cx + (x * c - y * sn) * s, cy + (x * sn + y * c) * s}; };
    p.Shape(layer, Smooth({P(0, 0), P(-30, 24), P(-46, 10), P(-44, -16), P(-28, -22)}, 0.9), {.shadow = 0.6, .light = 0.6});
    p.Shape(layer, Smooth({P(0, 0), P(30, 24), P(46, 10), P(44, -16), P(28, -22)}, 0.9), {.shadow = 0.6, .light = 0.6});
    p.Shape(layer, Smooth({P(-6, -6), P(-16, -44), P(-4, -40)}, 0.6), {.shadow = 0, .light = 0});
    p.Shape(layer, Smooth({P(6, -6), P(16, -44), P(4, -40)}, 0.6), {.shadow = 0, .light = 0});
    p.Shape(layer, Ellipse(cx, cy, 10 * s, 12 * s, rot), {.shadow = 0, .light = 0.5});
}

void AddAccessories(std::vector<ShapeDef>& out) {
    auto acc = [&](std::string id, std::function<void(Pen&)> draw) { out.push_back({std::move(id), {{"accessory", std::move(draw), {}}}}); };
    acc("accessory/bow", [](Pen& p) { Bow(p, Layer::Main, -118, 762, 1.25, 25); p.Acc(Circle(-118, 762, 7), {.shadow = 0, .light = 0}); });
    acc("accessory/flowerclip", [](Pen& p) {
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5 + 0.3;
            // The petal's tilt of k * 72 + 17 degrees matches its position angle, since the 0.3
            // radian offset is about 17.2 degrees. The long axis therefore points outwards; change
            // both offsets together.
            p.Main(Ellipse(-130 + 22 * std::cos(a), 740 + 22 * std::sin(a), 17, 13, k * 72 + 17), {.shadow = 0.4, .light = 0});
        }
        p.Acc(Circle(-130, 740, 12), {.shadow = 0.3});
    });
    acc("accessory/starclips", [](Pen& p) {
        p.Main(Star(-126, 748, 26, 12, 5, 100, 0.3));
        p.Main(Star(-150, 700, 18, 8, 5, 80, 0.3));
        p.Acc(Circle(-126, 748, 5), {.shadow = 0, .light = 0});
    });
    acc("accessory/heartclip", [](Pen& p) {
        p.Main(Heart(-124, 746, 28, 20));
        p.Acc(RRect(-168, 718, -108, 728, 4), {.shadow = 0, .light = 0});
    });
    // Shared headband, 14 thick at the top and 10 at the ends. Later entries capture it by value
    // because their callbacks outlive this function; a reference to this local would dangle.
    auto band = [](Pen& p) {
        p.Acc(PathBuilder({-186, 650}).SmoothTo({{-160, 760}, {-80, 812}, {0, 822}, {80, 812}, {160, 760}, {186, 650}})
                  .LineTo({176, 648}).SmoothTo({{150, 748}, {76, 798}, {0, 808}, {-76, 798}, {-150, 748}, {-176, 648}}).Close(),
              {.shadow = 0.3, .light = 0});
    };
    acc("accessory/catears", [band](Pen& p) {
        band(p);
        for (double s : {-1.0, 1.0}) {
            p.Main(Smooth({{s * 60, 800}, {s * 110, 900}, {s * 150, 770}}, 0.5));
            p.Acc(Smooth({{s * 80, 804}, {s * 110, 866}, {s * 134, 784}}, 0.5), {.shadow = 0, .light = 0});
        }
    });
    acc("accessory/bunnyears", [band](Pen& p) {
        band(p);
        // The ears are separate point lists, not a mirrored pair: the left one stands nearly
        // upright to y 1010 while the right one leans outwards to x 170.
        p.Main(Smooth({{-70, 800}, {-110, 920}, {-100, 1010}, {-64, 1000}, {-40, 920}, {-34, 806}}));
        p.Main(Smooth({{70, 800}, {96, 900}, {140, 980}, {170, 960}, {136, 880}, {104, 800}}));
        p.Acc(Smooth({{-58, 820}, {-86, 920}, {-78, 980}, {-62, 970}, {-50, 900}}), {.shadow = 0, .light = 0});
        p.Acc(Smooth({{84, 820}, {106, 890}, {144, 950}, {156, 940}, {124, 870}}), {.shadow = 0, .light = 0});
    });
    acc("accessory/bearears", [band](Pen& p) {
        band(p);
        for (double s : {-1.0, 1.0}) {
            p.Main(Circle(s * 140, 806, 42));
            p.Acc(Circle(s * 140, 806, 22), {.shadow = 0, .light = 0});
        }
    });
    acc("accessory/horns", [band](Pen& p) {
        band(p);
        for (double s : {-1.0, 1.0})
            p.Main(PathBuilder({s * 80, 804}).BulgeTo({s * 138, 900}, s * 0.18).BulgeTo({s * 124, 800}, s * 0.12).Close());
    });
    acc("accessory/halo", [](Pen& p) {
        p.Main(Join({Ellipse(0, 880, 130, 30), Ellipse(0, 880, 100, 17)}), {.shadow = 0.3, .light = 0.8});
        p.Flat(Layer::Fix, Ellipse(0, 880, 150, 40), Hex(0xfff6c0, 0.35), -1);
    });
    acc("accessory/antennae", [band](Pen& p) {
        band(p);
        for (double s : {-1.0, 1.0}) {
            // Both strokes follow the same three points, so the lists must be kept identical. The
            // ball drawn after them has radius 22 and is centred about 9 units from the end of the
            // stalk, hiding it.
            p.Stroke(Layer::Acc, SmoothOpen({{s * 70, 806}, {s * 90, 880}, {s * 120, 930}}), 1.6, {}, 0);
            p.Stroke(Layer::Acc, SmoothOpen({{s * 70, 806}, {s * 90, 880}, {s * 120, 930}}), 0.9, {}, 2);
            p.Main(Circle(s * 124, 938, 22));
        }
    });
    acc("accessory/tiara", [](Pen& p) {
        p.Main(PathBuilder({-120, 770}).BulgeTo({120, 770}, -0.14).LineTo({100, 790}).LineTo({50, 800}).LineTo({0, 842})
                   .LineTo({-50, 800}).LineTo({-100, 790}).Close());
        p.Fix(Ellipse(0, 812, 11, 14), GEM_BLUE);
        p.Fix(Circle(-56, 790, 7), GEM_PINK);
        p.Fix(Circle(56, 790, 7), GEM_PINK);
    });
}

// --- headphones ---

void Cups(Pen& p, double rx, double ry, Layer layer, double y = 600) {
    for (double s : {-1.0, 1.0}) p.Shape(layer, Ellipse(s * 186, y, rx, ry), {.shadow = 0.7, .light = 0.6});
}

// Traces the outer arch left to right and the inner arch back, with w as the thickness. With the
// defaults the top runs from 822 down to 806 and the right foot from x 194 in to 178. The feet
// stop at y 610, close to the cup centres at 600, so cups need enough size to cover them; the slim
// cups still span x 160 to 212.
Path Headband(double w = 16, double top = 822, double halfW = 190) {
    return PathBuilder({-halfW - 4, 610}).SmoothTo({{-halfW + 6, 730}, {-120, top - 30}, {0, top}, {120, top - 30}, {halfW - 6, 730}, {halfW + 4, 610}})
        .LineTo({halfW + 4 - w, 610})
        .SmoothTo({{halfW - 6 - w, 726}, {120 - w * 0.6, top - 30 - w}, {0, top - w}, {-120 + w * 0.6, top - 30 - w}, {-halfW + 6 + w, 726}, {-halfW - 4 + w, 610}})
        .Close();
}

void AddHeadphones(std::vector<ShapeDef>& out) {
    auto hp = [&](std::string id, std::function<void(Pen&)> draw) { out.push_back({std::move(id), {{"headphone", std::move(draw), {}}}}); };
    hp("headphone/round", [](Pen& p) {
        p.Main(Headband());
        Cups(p, 38, 54, Layer::Main);
        for (double s : {-1.0, 1.0}) p.Acc(Ellipse(s * 190, 600, 20, 34), {.shadow = 0, .light = 0.5});
    });
    hp("headphone/catear", [](Pen& p) {
        p.Main(Headband());
        for (double s : {-1.0, 1.0}) {
            p.Main(Smooth({{s * 60, 796}, {s * 118, 890}, {s * 156, 760}}, 0.5));
            p.Acc(Smooth({{s * 84, 800}, {s * 118, 856}, {s * 140, 776}}, 0.5), {.shadow = 0, .light = 0});
        }
        Cups(p, 36, 50, Layer::Main);
        for (double s : {-1.0, 1.0}) p.Fix(Ellipse(s * 190, 600, 14, 22), Hex(0xbff6ff), {.shadow = 0});
    });
    hp("headphone/gamer", [](Pen& p) {
        p.Main(Headband(22));
        Cups(p, 44, 62, Layer::Main);
        for (double s : {-1.0, 1.0}) p.Acc(Ellipse(s * 194, 600, 22, 38), {.shadow = 0.2, .light = 0});
        // The microphone arm starts at the left cup and narrows to 12 units at its free end, where
        // the Acc circle at (-70, 470) covers the tip.
        p.Main(PathBuilder({-186, 560}).SmoothTo({{-170, 500}, {-120, 470}, {-70, 476}}).LineTo({-72, 464})
                   .SmoothTo({{-126, 458}, {-180, 490}, {-198, 556}}).Close(), {.shadow = 0, .light = 0});
        p.Acc(Circle(-70, 470, 12), {.shadow = 0.3});
    });
    hp("headphone/heart", [](Pen& p) {
        p.Main(Headband(14));
        for (double s : {-1.0, 1.0}) p.Main(Heart(s * 188, 598, 44, s * -8));
        for (double s : {-1.0, 1.0}) p.Acc(Heart(s * 190, 600, 22, s * -8), {.shadow = 0, .light = 0});
    });
    hp("headphone/star", [](Pen& p) {
        p.Main(Headband(14));
        for (double s : {-1.0, 1.0}) p.Main(Star(s * 188, 600, 56, 30, 5, 90, 0.4));
        for (double s : {-1.0, 1.0}) p.Acc(Circle(s * 188, 598, 18), {.shadow = 0});
    });
    hp("headphone/earmuffs", [](Pen& p) {
        p.Acc(Headband(12));
        for (double s : {-1.0, 1.0}) {
            std::vector<Pt> fluff;
            // Sixteen points alternate between radius 56 and 48 for a fluffy edge. The count must
            // be even so the alternation carries on across the closing point.
            for (int i = 0; i < 16; ++i) {
                const double a = i * 2 * M_PI / 16, r = i % 2 ? 48 : 56;
                fluff.push_back({s * 186 + r * std::cos(a), 596 + r * std::sin(a)});
            }
            p.Main(Smooth(fluff, 1.1));
        }
    });
    hp("headphone/scifi", [](Pen& p) {
        p.Main(Headband(18));
        for (double s : {-1.0, 1.0}) {
            // The corners are offset from the mirrored centre instead of being multiplied by s.
            // That keeps the left edge smaller than the right on both sides: x -222 to -150 and
            // 150 to 222.
            p.Main(RRect(s * 186 - 36, 540, s * 186 + 36, 660, 20));
            p.Fix(RRect(s * 186 - 12, 560, s * 186 + 12, 640, 8), Hex(0x7ff7ff), {.shadow = 0});
            p.Stroke(Layer::Acc, Line({s * 200, 660}, {s * 230, 760}), 1.2, {}, 0);
            p.Acc(Circle(s * 232, 764, 10), {.shadow = 0});
        }
    });
    hp("headphone/slim", [](Pen& p) {
        p.Main(Headband(10));
        Cups(p, 26, 36, Layer::Acc);
    });
}

}  // namespace

// Appends to out without clearing it or checking for ids already present. The order is hair, hats,
// accessories, headphones, and a given id keeps its place within its group.
void AddHeadShapes(std::vector<ShapeDef>& out) {
    AddHair(out);
    AddHats(out);
    AddAccessories(out);
    AddHeadphones(out);
}

}  // namespace ArtGen
