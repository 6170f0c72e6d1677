// Wings, tails, cloaks, bags, necklaces, chokers and the props held in the right hand.
#include <cmath>

#include "tools/artgen/shapes.h"

namespace ArtGen {
namespace {

using namespace Geo;

// Named colours go to drawings on the Fix layer, which bring their own colour. Main and Acc
// drawings leave the fill at its default instead.
const Rgb GOLD = Hex(0xffcc4d);
const Rgb SILVER = Hex(0xe4eaf4);
const Rgb WHITE = Hex(0xffffff);
const Shade FLAT{.shadow = 0, .light = 0};
const Shade SOFT{.shadow = 0.5, .light = 0.5};

using Draw = std::function<void(Pen&)>;

// A thick curve with an outline: a tail, a strap, a stick.
void Tube(Pen& p, Layer layer, const Path& path, double width, Rgb fill = {}) {
    // Stroke widths are passed as multiples of the pen's line width, hence the divisions. With a
    // line width of 4 and a tube width of 24 the three strokes are 8, 6 and 1.5 wide. The widest
    // goes first and adds one line width on each side, which remains visible as the outline; drawn
    // later, it would cover the body and the thin centre streak.
    p.Stroke(layer, path, (width + 2 * p.lineWidth()) / p.lineWidth(), fill, 0);
    p.Stroke(layer, path, width / p.lineWidth(), fill, 2);
    p.Stroke(layer, path, width * 0.25 / p.lineWidth(), fill, 3, 0.6);
}

// --- wings (the shape is drawn for the right side and mirrored for the left) ---

void AddWings(std::vector<ShapeDef>& out) {
    // The draw callback gets s = -1 for the left wing and 1 for the right, and must multiply x
    // offsets, rotation angles and edge bends by it. A number that misses the factor makes the two
    // sides differ.
    auto wings = [&](std::string id, std::function<void(Pen&, double)> draw) {
        ShapeDef def{std::move(id), {}};
        // s and draw are captured by value because the part callbacks stay in out after this
        // function has returned; references to the loop variable or to the parameter would dangle.
        for (double s : {-1.0, 1.0})
            def.parts.push_back({s < 0 ? "wing_l" : "wing_r", [s, draw](Pen& p) { draw(p, s); }, {}});
        out.push_back(std::move(def));
    };
    wings("wing/angel", [](Pen& p, double s) {
        // The outline starts near the spine, follows the upper edge out to the tip, and comes back
        // along the lower edge as feather points. y grows upwards, so the 612 at the tip is the
        // top of the wing.
        PathBuilder b({s * 20, 420});
        b.SmoothTo({{s * 80, 520}, {s * 150, 590}, {s * 222, 612}});
        b.SmoothTo({{s * 236, 560}, {s * 228, 500}});
        // The bend is scaled by s because mirroring the points reverses the direction in which the
        // path turns; with a fixed sign the feathers would curve the other way on one wing.
        b.Strands({{s * 196, 446}, {s * 162, 400}, {s * 124, 362}, {s * 86, 340}, {s * 50, 350}, {s * 20, 380}}, s * 0.3);
        // lightX is chosen per side instead of being multiplied by s: 0.6 on the left wing, 0.35
        // on the right.
        p.Main(b.Close(), {.shadow = 0.8, .light = 0.8, .lightX = s < 0 ? 0.6 : 0.35});
        PathBuilder c({s * 30, 430});
        c.SmoothTo({{s * 90, 510}, {s * 160, 560}, {s * 200, 566}});
        c.Strands({{s * 168, 500}, {s * 130, 462}, {s * 92, 440}, {s * 56, 424}}, s * 0.3);
        p.Acc(c.Close(), SOFT);
    });
    wings("wing/bat", [](Pen& p, double s) {
        PathBuilder b({s * 20, 410});
        b.SmoothTo({{s * 100, 520}, {s * 180, 580}, {s * 236, 590}});
        b.LineTo({s * 228, 500});
        // The bend has the opposite sign to the angel wing's, so the edge between the points
        // curves the other way, as skin stretched between fingers.
        b.Strands({{s * 176, 440}, {s * 172, 400}, {s * 118, 360}, {s * 110, 330}, {s * 56, 330}, {s * 20, 370}}, s * -0.25);
        p.Main(b.Close(), {.shadow = 0.7, .light = 0.6});
        // These three points repeat lower-edge points of the outline above, without s, which is
        // applied in the stroke. If the outline moves, they must move too or the finger bones end
        // off the edge. For {176, 440} the middle point of the bone is (156.8, 490) before
        // mirroring.
        for (Pt q : {Pt{176, 440}, Pt{118, 360}, Pt{56, 330}})
            p.Stroke(Layer::Acc, SmoothOpen({{s * 40, 430}, {s * (q.x + 20) * 0.8, (q.y + 540) / 2}, {s * q.x, q.y}}), 0.9, {}, 0);
        p.Stroke(Layer::Acc, SmoothOpen({{s * 20, 410}, {s * 100, 520}, {s * 180, 580}, {s * 236, 590}}), 1.4, {}, 0);
    });
    wings("wing/butterfly", [](Pen& p, double s) {
        const Path top = Smooth({{s * 20, 410}, {s * 60, 520}, {s * 140, 610}, {s * 220, 600}, {s * 230, 520}, {s * 160, 440}, {s * 60, 400}}, 0.9);
        const Path low = Smooth({{s * 20, 390}, {s * 90, 380}, {s * 160, 330}, {s * 150, 260}, {s * 90, 250}, {s * 40, 320}}, 0.9);
        // The lower wing is drawn before the upper one, so the upper lies on top where they meet
        // near the body. Both paths are kept in variables because the spots below need the same
        // outlines again.
        p.Main(low, {.shadow = 0.6, .light = 0.5});
        p.Main(top, {.shadow = 0.7, .light = 0.7});
        p.Pattern(Layer::Acc, top, Join({Circle(s * 170, 540, 26), Circle(s * 110, 500, 14), Circle(s * 200, 590, 8)}), {}, 0);
        p.Pattern(Layer::Acc, low, Join({Circle(s * 110, 310, 18), Circle(s * 70, 290, 9)}), {}, 0);
    });
    wings("wing/fairy", [](Pen& p, double s) {
        // The tilt is mirrored along with the centre; flipping x alone would leave both wings
        // leaning the same way. The low alpha makes the overlapping ellipses look like thin
        // membranes.
        p.Main(Ellipse(s * 110, 500, 120, 52, s * 35), {.shadow = 0.3, .light = 1.2, .alpha = 0.62});
        p.Main(Ellipse(s * 90, 350, 84, 38, s * -25), {.shadow = 0.3, .light = 1, .alpha = 0.62});
        p.Stroke(Layer::Acc, Join({SmoothOpen({{s * 20, 420}, {s * 110, 500}, {s * 200, 560}}), SmoothOpen({{s * 20, 400}, {s * 90, 350}, {s * 150, 320}})}), 0.8, {}, 0);
        p.Flat(Layer::Fix, Join({Circle(s * 160, 540, 5), Circle(s * 120, 470, 3.5), Circle(s * 100, 340, 4)}), WHITE, -1);
    });
    wings("wing/dragon", [](Pen& p, double s) {
        PathBuilder b({s * 20, 414});
        b.SmoothTo({{s * 110, 540}, {s * 200, 620}});
        b.LineTo({s * 230, 640});
        b.LineTo({s * 226, 560});
        b.Strands({{s * 200, 470}, {s * 150, 420}, {s * 150, 370}, {s * 96, 340}, {s * 80, 300}, {s * 30, 360}}, s * -0.3);
        p.Main(b.Close(), {.shadow = 0.7, .light = 0.6});
        p.Acc(PathBuilder({s * 40, 420}).SmoothTo({{s * 110, 520}, {s * 190, 590}}).LineTo({s * 190, 560}).Strands({{s * 150, 450}, {s * 100, 380}, {s * 50, 380}}, s * -0.2).Close(), SOFT);
        Tube(p, Layer::Main, SmoothOpen({{s * 20, 414}, {s * 110, 540}, {s * 200, 620}, {s * 230, 640}}), 10);
    });
    wings("wing/mech", [](Pen& p, double s) {
        // Four blades fan out from the hub, each shorter, steeper and rooted 16 lower than the one
        // before. Blade 0 has angle 30 degrees and length 190, with its tip near (194, 495); blade
        // 3 has 96 degrees and length 112, so its tip, near (18, 391), leans slightly back towards
        // the body.
        for (int i = 0; i < 4; ++i) {
            const double a = (30 + i * 22) * M_PI / 180;
            const double len = 190 - i * 26;
            const Pt tip{s * (30 + len * std::cos(a)), 400 + len * std::sin(a) - i * 40};
            p.Main(Capsule({s * 30, 400.0 - i * 16}, tip, 16, 11), {.shadow = 0.6, .light = 0.6});
            p.Acc(Capsule({s * 40, 400.0 - i * 16}, {tip.x - s * 14, tip.y - 6}, 4, 3), FLAT);
        }
        // The hub comes after the blades so that it lies over the roots of the upper ones.
        p.Main(Circle(s * 30, 396, 22), SOFT);
        p.Fix(Circle(s * 30, 396, 9), Hex(0x7ff7ff), FLAT);
    });
    wings("wing/bee", [](Pen& p, double s) {
        p.Main(Ellipse(s * 84, 470, 74, 44, s * 30), {.shadow = 0.3, .light = 1.2, .alpha = 0.7});
        p.Main(Ellipse(s * 70, 380, 52, 30, s * -20), {.shadow = 0.3, .light = 1, .alpha = 0.7});
        p.Stroke(Layer::Acc, Join({SmoothOpen({{s * 24, 420}, {s * 84, 470}, {s * 140, 500}}), SmoothOpen({{s * 24, 404}, {s * 70, 380}, {s * 110, 364}})}), 0.8, {}, 0);
    });
    wings("wing/leaf", [](Pen& p, double s) {
        // Three leaves grow from one root at angles 20, 52 and 84 degrees, with lengths 180, 150
        // and 120 and half-widths 34, 30 and 26.
        for (int i = 0; i < 3; ++i) {
            const double ang = (20 + i * 32);
            const double a = ang * M_PI / 180, len = 180 - i * 30;
            // The extra -50 lowers the tip after the angle has been applied, so the leaf hangs
            // flatter than its angle says: leaf 0 ends near (189, 412), only about 12 above its
            // root.
            const Pt tip{s * (20 + len * std::cos(a)), 400 + len * std::sin(a) - 50};
            const Pt mid{(s * 20 + tip.x) / 2, (400 + tip.y) / 2};
            const double r = 34 - i * 4;
            // The outline is root, one side, tip, other side. The side points lie r away from the
            // middle, at right angles to the angle a, and only the x part of that offset takes s.
            p.Main(Smooth({{s * 20, 400}, {mid.x - s * r * std::sin(a), mid.y + r * std::cos(a)}, tip, {mid.x + s * r * std::sin(a), mid.y - r * std::cos(a)}}, 0.7),
                   {.shadow = 0.6, .light = 0.6});
            p.Stroke(Layer::Acc, Line({s * 24, 400}, tip), 0.9, {}, 0);
        }
    });
}

// --- tails ---

void AddTails(std::vector<ShapeDef>& out) {
    // Wraps one callback as a shape with a single "tail" part. Tails are not mirrored, so their
    // coordinates are used as written.
    auto tail = [&](std::string id, Draw d) { out.push_back({std::move(id), {{"tail", std::move(d), {}}}}); };
    tail("tail/cat", [](Pen& p) {
        const Path t = SmoothOpen({{20, 236}, {90, 222}, {140, 250}, {158, 310}, {140, 360}, {164, 392}});
        Tube(p, Layer::Main, t, 24);
        // The tip is painted over the end of the main tube. It has the same width and the same end
        // point, so it reads as a change of colour and not as a second object; change both
        // together.
        Tube(p, Layer::Acc, SmoothOpen({{146, 356}, {154, 378}, {164, 392}}), 24);
    });
    tail("tail/fox", [](Pen& p) {
        const Path t = Smooth({{30, 250}, {100, 220}, {170, 250}, {210, 330}, {206, 420}, {180, 440}, {170, 380}, {130, 300}, {60, 270}}, 0.9);
        p.Main(t, {.shadow = 0.8, .light = 0.7});
        // The ellipse is larger than the tail's end and Clip trims it to the outline, so only its
        // inner edge shapes the coloured tip. The callback captures by reference, so it must run
        // before the enclosing function returns.
        p.Clip(Layer::Acc, t, [&] { p.Acc(Ellipse(196, 424, 40, 50, -20), SOFT); });
        p.Stroke(Layer::Main, SmoothOpen({{100, 250}, {150, 280}, {180, 340}}), 0.7, {}, 1);
    });
    tail("tail/bunny", [](Pen& p) {
        std::vector<Pt> fluff;
        // Points alternate between radius 39 and 33 to give a bumpy ball. The count has to stay
        // even: point 21 is a short one and meets the long point 0, while an odd count would put
        // two long ones side by side.
        for (int i = 0; i < 22; ++i) {
            const double a = i * 2 * M_PI / 22, r = i % 2 ? 33 : 39;
            fluff.push_back({84 + r * std::cos(a), 226 + r * std::sin(a)});
        }
        p.Main(Smooth(fluff, 1.1), {.shadow = 0.9, .light = 1.2});
        // Five short fur marks run from radius 14 to 24, inside the smallest outline radius of 33.
        // The 0.4 turns them off the horizontal axis.
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5 + 0.4;
            p.Stroke(Layer::Main, Line({84 + 14 * std::cos(a), 226 + 14 * std::sin(a)}, {84 + 24 * std::cos(a), 226 + 24 * std::sin(a)}), 0.6, {}, 1);
        }
    });
    tail("tail/devil", [](Pen& p) {
        Tube(p, Layer::Main, SmoothOpen({{20, 236}, {100, 216}, {150, 250}, {150, 310}, {176, 350}}), 12);
        // The spade starts at y 344, a little below the tube's end at 350, so the two overlap and
        // no gap shows.
        p.Acc(Smooth({{176, 344}, {150, 360}, {168, 390}, {186, 410}, {200, 380}, {206, 350}}, 0.5), SOFT);
    });
    tail("tail/dragon", [](Pen& p) {
        const Path t = Smooth({{20, 260}, {100, 250}, {170, 230}, {220, 180}, {236, 150}, {200, 176}, {150, 200}, {90, 214}, {30, 220}}, 0.8);
        // The spikes go down before the body, which then covers their bases. They descend with the
        // back of the tail: spike 0 stands on (60, 240) with its tip at (76, 276), spike 3 on
        // (180, 222) with its tip at (196, 240).
        for (int i = 0; i < 4; ++i) p.Acc(Poly({{60.0 + i * 40, 240.0 - i * 6}, {76.0 + i * 40, 276.0 - i * 12}, {92.0 + i * 40, 238.0 - i * 10}}), SOFT);
        p.Main(t, {.shadow = 0.7, .light = 0.6});
    });
    tail("tail/dino", [](Pen& p) {
        const Path t = Smooth({{20, 270}, {110, 250}, {190, 190}, {230, 140}, {190, 160}, {110, 196}, {30, 206}}, 0.8);
        // Same order as for the dragon, with rounded plates and a steeper descent of 14 to 18 per
        // step to follow this tail's slope.
        for (int i = 0; i < 4; ++i) p.Acc(Smooth({{70.0 + i * 36, 244.0 - i * 14}, {84.0 + i * 36, 278.0 - i * 18}, {100.0 + i * 36, 238.0 - i * 18}}, 0.5), SOFT);
        p.Main(t, {.shadow = 0.7, .light = 0.6});
    });
    tail("tail/squirrel", [](Pen& p) {
        const Path t = Smooth({{30, 240}, {120, 220}, {200, 280}, {230, 400}, {200, 500}, {140, 520}, {120, 470}, {170, 430}, {170, 330}, {110, 280}, {50, 270}}, 0.9);
        p.Main(t, {.shadow = 0.8, .light = 0.7});
        p.Clip(Layer::Acc, t, [&] { p.Acc(Smooth({{140, 460}, {180, 420}, {196, 470}, {170, 510}, {130, 500}}, 0.8), SOFT); });
        p.Stroke(Layer::Main, SmoothOpen({{130, 270}, {190, 330}, {200, 420}}), 0.7, {}, 1);
    });
    tail("tail/lion", [](Pen& p) {
        Tube(p, Layer::Main, SmoothOpen({{20, 236}, {100, 210}, {150, 240}, {160, 300}}), 12);
        std::vector<Pt> tuft;
        // Again an even number of points with alternating radii, 28 and 20, stretched by 1.2 in
        // height. The centre sits just above the end of the tube so that the tuft covers it.
        for (int i = 0; i < 12; ++i) {
            const double a = i * 2 * M_PI / 12, r = i % 2 ? 20 : 28;
            tuft.push_back({162 + r * std::cos(a), 316 + r * 1.2 * std::sin(a)});
        }
        p.Acc(Smooth(tuft, 1.0), SOFT);
    });
}

// --- cloaks ---

Path CapeBack(double hem, double half, int jag = 0) {
    // The path runs from the left of the neck down to the hem, across it, up the right side and
    // back over the neck. hem is the height of the lower edge, so a smaller value means a longer
    // cape, and half is half the width there. A jag above 0 replaces the curved hem with that many
    // notches.
    PathBuilder b({-66, 440});
    b.SmoothTo({{-100, 380}, {-half + 10, (440 + hem) / 2}, {-half, hem}});
    if (jag > 0) {
        // Each step cuts one notch upwards and returns to the hem, with heights alternating
        // between 26 and 38. For half 150, hem 90 and jag 7 the first notch peaks near (-128.6,
        // 116) and ends near (-107.1, 90); the last ends at x = 150, where the right side begins.
        for (int i = 0; i < jag; ++i) {
            const double x0 = -half + 2 * half * i / jag;
            b.LineTo({x0 + half / jag, hem + 26 + (i % 2) * 12});
            b.LineTo({x0 + 2 * half / jag, hem});
        }
    } else {
        b.BulgeTo({half, hem}, -0.05);
    }
    // Mirrors the left side in reverse order, so a change to one side's points has to be made on
    // the other as well.
    b.SmoothTo({{half - 10, (440 + hem) / 2}, {100, 380}, {66, 440}});
    b.BulgeTo({-66, 440}, -0.1);
    return b.Close();
}

void Clasp(Pen& p, Rgb c = GOLD) {
    p.Fix(Circle(-36, 434, 9), c, SOFT);
    p.Fix(Circle(36, 434, 9), c, SOFT);
    p.Stroke(Layer::Fix, Line({-30, 432}, {30, 432}), 1.0, c, 0);
}

// drop moves only the two lowest points, at x = -70 and 70; a smaller value makes the collar hang
// further down over the shoulders while the neckline stays put.
Path ShoulderCollar(double drop = 404) {
    return Smooth({{-30, 452}, {-84, 440}, {-92, 418}, {-70, drop}, {-34, 420}, {0, 426}, {34, 420}, {70, drop}, {92, 418}, {84, 440}, {30, 452}}, 0.8);
}

void AddCloaks(std::vector<ShapeDef>& out) {
    // An empty front callback is allowed and leaves a shape with the back part alone; the test has
    // to come before the callback is moved into the part.
    auto cloak = [&](std::string id, Draw back, Draw front) {
        ShapeDef def{std::move(id), {{"cloak_back", std::move(back), {}}}};
        if (front) def.parts.push_back({"cloak_front", std::move(front), {}});
        out.push_back(std::move(def));
    };
    cloak("cloak/cape", [](Pen& p) {
        p.Main(CapeBack(70, 150));
        // Pattern is given the cape outline again, so these CapeBack arguments must match the ones
        // in the line above, or the panel will not fit the cape.
        p.Pattern(Layer::Main, CapeBack(70, 150), Ellipse(0, 250, 80, 200), {}, 1);
        // The lower edge of the trim repeats the hem, from x = 150 to -150 at y 70. It is walked
        // from right to left, which is why its bulge is 0.05 where the hem, walked from left to
        // right, has -0.05.
        p.Acc(PathBuilder({-146, 100}).BulgeTo({146, 100}, 0.05).LineTo({150, 70}).BulgeTo({-150, 70}, 0.05).Close(), SOFT);
    }, [](Pen& p) {
        p.Main(Join({Smooth({{-30, 450}, {-74, 440}, {-60, 420}, {-28, 428}}, 0.7), Smooth({{30, 450}, {74, 440}, {60, 420}, {28, 428}}, 0.7)}), SOFT);
        Clasp(p);
    });
    cloak("cloak/hooded", [](Pen& p) {
        p.Main(Smooth({{-196, 560}, {-200, 690}, {-140, 800}, {0, 840}, {140, 800}, {200, 690}, {196, 560}, {140, 520}, {0, 520}, {-140, 520}}, 0.9));
        // Takes the first seven points of the hood outline and leaves out its three lower ones.
        // Changes to the hood's upper contour have to be repeated here.
        p.Pattern(Layer::Main, Smooth({{-196, 560}, {-200, 690}, {-140, 800}, {0, 840}, {140, 800}, {200, 690}, {196, 560}}, 0.9), Ellipse(0, 640, 170, 160), {}, 1);
        p.Main(CapeBack(60, 156));
        p.Pattern(Layer::Main, CapeBack(60, 156), Ellipse(0, 250, 80, 200), {}, 1);
    }, [](Pen& p) {
        p.Main(ShoulderCollar(410), SOFT);
        p.Stroke(Layer::Acc, Join({SmoothOpen({{-18, 426}, {-22, 390}, {-16, 364}}), SmoothOpen({{18, 426}, {22, 390}, {16, 364}})}), 1.2, {}, 0);
        p.Acc(Join({Circle(-16, 360, 7), Circle(16, 360, 7)}), SOFT);
    });
    // With the hem at 300 the back is short, to go with the front, which reaches down to about
    // 336.
    cloak("cloak/capelet", [](Pen& p) { p.Main(CapeBack(300, 110)); },
          [](Pen& p) {
              p.Main(Smooth({{-30, 452}, {-90, 440}, {-108, 396}, {-96, 350}, {-40, 336}, {0, 340}, {40, 336}, {96, 350}, {108, 396}, {90, 440}, {30, 452}}, 0.8));
              p.Acc(Join({Smooth({{0, 420}, {-36, 438}, {-40, 410}, {-26, 400}}, 0.8), Smooth({{0, 420}, {36, 438}, {40, 410}, {26, 400}}, 0.8)}), SOFT);
              p.Acc(Join({Poly({{-6, 416}, {-22, 370}, {-10, 372}, {0, 414}}), Poly({{6, 416}, {22, 370}, {10, 372}, {0, 414}})}), SOFT);
          });
    cloak("cloak/royal", [](Pen& p) {
        p.Main(CapeBack(20, 176));
        p.Pattern(Layer::Main, CapeBack(20, 176), Ellipse(0, 220, 90, 220), {}, 1);
        p.Acc(PathBuilder({-172, 60}).BulgeTo({172, 60}, 0.05).LineTo({176, 20}).BulgeTo({-176, 20}, 0.05).Close(), SOFT);
    }, [](Pen& p) {
        // The lower fur edge is built from left to right as 15 points on a parabola, with every
        // second one raised by 8. The ends lie at y 434 and the middle point, which is an odd one,
        // at 412.
        std::vector<Pt> fur;
        for (int i = 0; i <= 14; ++i) {
            const double t = i / 14.0, x = -100 + 200 * t;
            fur.push_back({x, 404 + (i % 2) * 8 + 30 * std::pow(std::abs(x) / 100, 2)});
        }
        // The upper edge is appended from right to left, so the list goes once round the collar;
        // in the other direction the outline would cross itself.
        fur.insert(fur.end(), {{96, 450}, {40, 462}, {0, 466}, {-40, 462}, {-96, 450}});
        const Path f = Smooth(fur, 0.8);
        p.Acc(f, SOFT);
        p.Pattern(Layer::Fix, f, Join({Ellipse(-70, 430, 3, 6), Ellipse(-30, 420, 3, 6), Ellipse(30, 420, 3, 6), Ellipse(70, 430, 3, 6), Ellipse(0, 446, 3, 6)}),
                  Hex(0x4a4460), -1);
    });
    cloak("cloak/tattered", [](Pen& p) {
        // Seven notches make the torn hem. The pattern below needs the same jag count too, or it
        // would be fitted to a cape with a smooth hem.
        p.Main(CapeBack(90, 150, 7));
        p.Pattern(Layer::Main, CapeBack(90, 150, 7), Ellipse(0, 260, 80, 200), {}, 1);
    }, [](Pen& p) {
        p.Main(ShoulderCollar(), SOFT);
        p.Acc(Circle(0, 426, 10), SOFT);
    });
    cloak("cloak/star", [](Pen& p) {
        const Path c = CapeBack(50, 160);
        p.Main(c);
        p.Pattern(Layer::Acc, c, Join({Star(-110, 150, 16, 7, 5, 90, 0.3), Star(-40, 90, 12, 5, 5, 90, 0.3), Star(90, 130, 18, 8, 5, 90, 0.3), Star(130, 250, 11, 5, 5, 90, 0.3), Star(-130, 300, 10, 4, 5, 90, 0.3), Star(40, 210, 9, 4, 5, 90, 0.3)}),
                  {}, 0);
    }, [](Pen& p) {
        p.Main(Join({Smooth({{-30, 450}, {-74, 440}, {-60, 420}, {-28, 428}}, 0.7), Smooth({{30, 450}, {74, 440}, {60, 420}, {28, 428}}, 0.7)}), SOFT);
        p.Fix(Star(0, 430, 16, 7, 5, 90, 0.3), GOLD, SOFT);
    });
    cloak("cloak/leaf", [](Pen& p) {
        // Seven leaves hang from x = -150 to 150 in steps of 50. Their tops are drawn together by
        // 0.4, to between -60 and 60, so they spread out from the neck. At y 220 each is 52 wide,
        // slightly more than the step, so neighbours overlap there instead of leaving gaps.
        for (int i = 0; i < 7; ++i) {
            const double x = -150 + i * 50;
            p.Main(Smooth({{x * 0.4, 430}, {x - 26, 220}, {x, 60}, {x + 26, 220}}, 0.7), {.shadow = 0.6, .light = 0.5});
            p.Stroke(Layer::Acc, Line({x * 0.4, 420}, {x, 80}), 0.8, {}, 0);
        }
    }, [](Pen& p) {
        // Six leaves lie along a shallow arc from 18 to 162 degrees that dips at the throat. The
        // minus on the cosine makes it run from left to right. The first is centred near (-80,
        // 428) and turned by 72 degrees, the last near (80, 428) and turned by -72.
        for (int i = 0; i < 6; ++i) {
            const double a = M_PI * (0.1 + 0.8 * i / 5.0);
            const Pt c{-84 * std::cos(a), 436 - 26 * std::sin(a)};
            p.Main(Ellipse(c.x, c.y, 24, 12, -a * 180 / M_PI + 90), SOFT);
        }
    });
    cloak("cloak/vampire", [](Pen& p) {
        p.Main(PathBuilder({-60, 444}).LineTo({-180, 600}).LineTo({-150, 480}).LineTo({-90, 430}).Close());
        p.Main(PathBuilder({60, 444}).LineTo({180, 600}).LineTo({150, 480}).LineTo({90, 430}).Close());
        // The lining triangles lie just inside the collar halves, so a rim of the main colour
        // stays visible around them.
        p.Acc(PathBuilder({-64, 448}).LineTo({-160, 566}).LineTo({-136, 484}).Close(), FLAT);
        p.Acc(PathBuilder({64, 448}).LineTo({160, 566}).LineTo({136, 484}).Close(), FLAT);
        p.Main(CapeBack(40, 166));
        p.Pattern(Layer::Acc, CapeBack(40, 166), Ellipse(0, 220, 110, 210), {}, 0);
    }, [](Pen& p) {
        Clasp(p, GOLD);
        // The stone sits on the middle of the clasp's chain, at the chain's height of 432, and
        // therefore has to come after it.
        p.Fix(Ellipse(0, 432, 10, 12), Hex(0xe0405a), SOFT);
    });
}

// --- bags ---

void Strap(Pen& p, Pt a, Pt b, double w = 9) { Tube(p, Layer::Acc, Line(a, b), w); }

void AddBags(std::vector<ShapeDef>& out) {
    auto bag = [&](std::string id, Draw d) { out.push_back({std::move(id), {{"bag", std::move(d), {}}}}); };
    bag("bag/satchel", [](Pen& p) {
        // The strap crosses the chest from the left shoulder to the top of the bag at y 262. It is
        // drawn first so that the bag lies over its end.
        Strap(p, {-56, 440}, {92, 262});
        p.Main(RRect(58, 206, 126, 262, 12));
        p.Acc(PathBuilder({58, 262}).LineTo({126, 262}).LineTo({124, 230}).BulgeTo({60, 230}, -0.2).Close(), SOFT);
        // The buckle spans y 218 to 234 and so straddles the lower edge of the flap, whose corners
        // are at 230.
        p.Fix(RRect(84, 218, 100, 234, 3), GOLD, SOFT);
    });
    bag("bag/heart", [](Pen& p) {
        Strap(p, {-56, 440}, {92, 268}, 7);
        p.Main(Heart(96, 234, 36));
        p.Acc(Heart(96, 236, 14), SOFT);
    });
    bag("bag/star", [](Pen& p) {
        Strap(p, {-56, 440}, {92, 268}, 7);
        p.Main(Star(96, 236, 44, 24, 5, 90, 0.4));
        p.Acc(Circle(96, 236, 10), SOFT);
    });
    bag("bag/tote", [](Pen& p) {
        // The handles end at y 330, which is 10 below the bag's top edge at 340; the body drawn
        // afterwards hides those ends.
        Tube(p, Layer::Acc, SmoothOpen({{96, 330}, {90, 400}, {70, 432}}), 8);
        Tube(p, Layer::Acc, SmoothOpen({{124, 330}, {120, 400}, {84, 438}}), 8);
        p.Main(PathBuilder({88, 340}).LineTo({132, 340}).LineTo({140, 262}).BulgeTo({82, 262}, 0.04).Close());
        p.Acc(Heart(111, 300, 12), SOFT);
    });
    bag("bag/fanny", [](Pen& p) {
        p.Acc(PathBuilder({-78, 292}).BulgeTo({78, 292}, 0.03).LineTo({78, 278}).BulgeTo({-78, 278}, -0.03).Close(), SOFT);
        p.Main(Smooth({{-44, 296}, {0, 304}, {44, 296}, {50, 266}, {0, 254}, {-50, 266}}, 0.8));
        p.Stroke(Layer::Fix, SmoothOpen({{-40, 288}, {0, 294}, {40, 288}}), 0.8, SILVER, -1);
        p.Acc(Star(24, 274, 9, 4, 5, 90, 0.3), FLAT);
    });
    bag("bag/potion", [](Pen& p) {
        p.Main(PathBuilder({-80, 290}).BulgeTo({80, 290}, 0.03).LineTo({80, 274}).BulgeTo({-80, 274}, -0.03).Close(), SOFT);
        // Three bottles hang at x = -50, 0 and 50. The points of a bottle are relative to x and y,
        // so moving one means changing only these two values.
        for (int i = 0; i < 3; ++i) {
            const double x = -50 + i * 50, y = 254;
            const Path bottle = Smooth({{x - 6, y + 24}, {x - 16, y + 6}, {x - 14, y - 12}, {x, y - 18}, {x + 14, y - 12}, {x + 16, y + 6}, {x + 6, y + 24}}, 0.8);
            p.Fix(bottle, Hex(0xeaf8ff, 0.7), {.shadow = 0, .light = 1});
            // The liquid is a plain box, wider than the bottle, that Clip cuts to the glass. Its
            // top at y + 2 sets the fill level; the bottle itself reaches from y - 18 to y + 24.
            p.Clip(Layer::Acc, bottle, [&] { p.Acc(RRect(x - 20, y - 20, x + 20, y + 2, 2), FLAT); });
            p.Fix(RRect(x - 5, y + 22, x + 5, y + 32, 2), Hex(0xc89a6a), FLAT);
        }
        p.Fix(RRect(-10, 274, 10, 290, 3), GOLD, SOFT);
    });
    bag("bag/bunny", [](Pen& p) {
        Strap(p, {-56, 440}, {92, 268}, 7);
        // The ears reach down to about y 270 and the head up to 276, so drawing the head second
        // hides where they join. The inner ears further down repeat these centres and tilts.
        p.Main(Join({Ellipse(80, 296, 10, 26, 10), Ellipse(112, 296, 10, 26, -10)}), SOFT);
        p.Main(Circle(96, 240, 36));
        p.Fix(Join({Circle(84, 244, 4), Circle(108, 244, 4)}), Hex(0x4a3048), FLAT);
        p.Acc(Join({Ellipse(80, 296, 4, 16, 10), Ellipse(112, 296, 4, 16, -10), Ellipse(96, 232, 5, 4)}), FLAT);
    });
    bag("bag/camera", [](Pen& p) {
        // Both straps stop at y 370, inside the camera body, whose top is at 378, so their ends
        // vanish when the body is drawn.
        Tube(p, Layer::Acc, SmoothOpen({{-40, 440}, {-30, 390}, {-20, 370}}), 7);
        Tube(p, Layer::Acc, SmoothOpen({{40, 440}, {30, 390}, {20, 370}}), 7);
        p.Main(RRect(-40, 326, 40, 378, 10));
        p.Main(RRect(-24, 374, -6, 386, 3), FLAT);
        p.Fix(Circle(0, 350, 18), Hex(0x5a5a78), SOFT);
        p.Fix(Circle(0, 350, 10), Hex(0x9fd8ff), SOFT);
        p.Acc(Circle(26, 368, 5), FLAT);
    });
}

// --- necklaces and chokers ---

Path ChainU(double depth = 388) { return SmoothOpen({{-32, 448}, {-22, 412}, {0, depth}, {22, 412}, {32, 448}}); }

void AddNecklaces(std::vector<ShapeDef>& out) {
    auto neck = [&](std::string id, Draw d) { out.push_back({std::move(id), {{"necklace", std::move(d), {}}}}); };
    neck("necklace/heart", [](Pen& p) {
        // The chain's lowest point is at y 388 by default and the pendants are placed to suit:
        // this heart is centred 12 below it. A pendant does not follow when the depth changes.
        p.Stroke(Layer::Main, ChainU(), 0.9, {}, 0);
        p.Acc(Heart(0, 376, 14));
    });
    neck("necklace/pearls", [](Pen& p) {
        for (int i = 0; i <= 10; ++i) {
            // Eleven pearls run from x = -34 to 34, 6.8 apart with radius 6.5, so they overlap.
            // Height rises from 396 in the middle to 448 at the ends. The abs is essential: pow of
            // a negative base with the exponent 1.6 gives NaN.
            const double t = i / 10.0, x = -34 + 68 * t;
            p.Main(Circle(x, 396 + 52 * std::pow(std::abs(x) / 34, 1.6), 6.5), {.shadow = 0.4, .light = 1.2, .lineScale = 0.6});
        }
    });
    neck("necklace/star", [](Pen& p) {
        p.Stroke(Layer::Main, ChainU(), 0.9, {}, 0);
        p.Acc(Star(0, 374, 16, 7, 5, 90, 0.3));
    });
    neck("necklace/locket", [](Pen& p) {
        p.Stroke(Layer::Main, ChainU(), 0.9, {}, 0);
        p.Main(Ellipse(0, 372, 14, 17));
        p.Acc(Heart(0, 372, 7), FLAT);
    });
    neck("necklace/shell", [](Pen& p) {
        p.Stroke(Layer::Acc, ChainU(), 0.9, {}, 0);
        p.Main(Smooth({{0, 362}, {-18, 374}, {-14, 390}, {0, 394}, {14, 390}, {18, 374}}, 0.8));
        // The ribs are pulled together by 0.4 at the lower end and spread out at the upper one,
        // for example from (3.2, 364) to (8, 390).
        for (double x : {-8.0, 0.0, 8.0}) p.Stroke(Layer::Main, Line({x * 0.4, 364}, {x, 390}), 0.6, {}, 1);
    });
    neck("necklace/gem", [](Pen& p) {
        p.Stroke(Layer::Main, ChainU(), 0.9, {}, 0);
        p.Main(Poly({{-12, 392}, {12, 392}, {8, 386}, {-8, 386}}), FLAT);
        p.Acc(Poly({{-14, 388}, {14, 388}, {0, 358}}), {.shadow = 0.5, .light = 1.2});
    });
    neck("necklace/key", [](Pen& p) {
        // This chain hangs to 392 instead of 388, so that it meets the ring of the key, whose top
        // is at 390.
        p.Stroke(Layer::Acc, ChainU(392), 0.9, {}, 0);
        p.Main(Ring(0, 380, 10, 5));
        p.Main(RRect(-3, 340, 3, 372, 2), FLAT);
        p.Main(Join({RRect(0, 344, 10, 350, 1), RRect(0, 354, 8, 359, 1)}), FLAT);
    });
    neck("necklace/lei", [](Pen& p) {
        for (int i = 0; i <= 8; ++i) {
            // Nine flowers sit 14 apart on a curve from y 446 at the ends to 386 in the middle. As
            // with the pearls, abs keeps pow away from a negative base.
            const double t = i / 8.0, x = -56 + 112 * t;
            const double y = 386 + 60 * std::pow(std::abs(x) / 56, 1.8);
            for (int k = 0; k < 5; ++k) {
                // Adding i, in radians, turns each flower differently, so the petals do not line
                // up along the garland.
                const double a = k * 2 * M_PI / 5 + i;
                p.Main(Circle(x + 7 * std::cos(a), y + 7 * std::sin(a), 7), {.shadow = 0.3, .light = 0, .lineScale = 0.6});
            }
            p.Acc(Circle(x, y, 4), FLAT);
        }
    });
}

Path NeckBand(double y = 436, double h = 14) {
    // y is the middle of the band and h its height at the sides. The lower edge is walked from
    // left to right and the upper one back, so the opposite bulge signs make the two curve in
    // parallel.
    return PathBuilder({-23, y - h / 2}).BulgeTo({23, y - h / 2}, 0.12).LineTo({23, y + h / 2}).BulgeTo({-23, y + h / 2}, -0.12).Close();
}

void AddChokers(std::vector<ShapeDef>& out) {
    auto ch = [&](std::string id, Draw d) { out.push_back({std::move(id), {{"choker", std::move(d), {}}}}); };
    ch("choker/ribbon", [](Pen& p) {
        p.Main(NeckBand(), SOFT);
        p.Acc(Join({Smooth({{0, 428}, {-22, 440}, {-24, 420}, {-14, 414}}, 0.8), Smooth({{0, 428}, {22, 440}, {24, 420}, {14, 414}}, 0.8)}), SOFT);
        p.Acc(Circle(0, 428, 5), FLAT);
    });
    ch("choker/lace", [](Pen& p) {
        PathBuilder b({-24, 442});
        b.LineTo({24, 442});
        // Six scallops run from right to left because the path already stands at x = 24: they end
        // at x = 16, 8, 0, -8, -16 and -24. The last lies below the starting point, and Close adds
        // the left edge.
        for (int i = 0; i < 6; ++i) b.BulgeTo({24 - (i + 1) * 8.0, 428}, 0.5);
        p.Main(b.Close(), SOFT);
        p.Acc(Join({Circle(-12, 436, 2.5), Circle(0, 436, 2.5), Circle(12, 436, 2.5)}), FLAT);
    });
    ch("choker/bell", [](Pen& p) {
        p.Main(NeckBand(), SOFT);
        p.Fix(Smooth({{0, 430}, {-11, 420}, {-12, 406}, {12, 406}, {11, 420}}, 0.7), GOLD, SOFT);
        // The clapper spans y 404 to 412 and overlaps the bell's lower edge, at about 406, so it
        // shows just beneath it.
        p.Fix(RRect(-2, 404, 2, 412, 1), Hex(0x8a6020), FLAT);
    });
    ch("choker/gem", [](Pen& p) {
        p.Main(NeckBand(), SOFT);
        p.Acc(Poly({{-8, 432}, {8, 432}, {0, 414}}), {.shadow = 0.5, .light = 1.2});
    });
    ch("choker/pearl", [](Pen& p) {
        // Seven pearls, 7 apart and 9 wide, overlap into a closed row. The sine lowers the middle
        // one by 3, to y 433, and leaves both ends at 436.
        for (int i = 0; i < 7; ++i) p.Main(Circle(-21 + i * 7, 436 - 3 * std::sin(i * M_PI / 6), 4.5), {.shadow = 0.3, .light = 1.2, .lineScale = 0.5});
    });
    ch("choker/ring", [](Pen& p) {
        p.Main(NeckBand(), SOFT);
        p.Acc(Ring(0, 424, 9, 5), SOFT);
    });
    ch("choker/star", [](Pen& p) {
        p.Main(NeckBand(), SOFT);
        p.Acc(Star(0, 420, 11, 5, 5, 90, 0.3), SOFT);
    });
    ch("choker/studs", [](Pen& p) {
        p.Main(NeckBand(436, 16), SOFT);
        // Five studs stand 9 apart from x = -18 to 18. They span y 431 to 440, within the band,
        // which is 16 high here and reaches from 428 to 444 at its sides.
        for (int i = -2; i <= 2; ++i) p.Acc(Poly({{i * 9.0 - 3, 431}, {i * 9.0 + 3, 431}, {i * 9.0, 440}}), FLAT);
    });
}

// --- props held in the right hand ---

constexpr Pt GRIP{90, 281};
// Direction of a held stick: up and outwards.
constexpr double DIR_X = 0.38, DIR_Y = 0.925;

// The direction has a length of almost exactly 1, so t is a distance in drawing units from the
// hand: positive towards the top of the prop, negative below the fist. Along(200) is (166, 466).
Pt Along(double t) { return {GRIP.x + DIR_X * t, GRIP.y + DIR_Y * t}; }

// Builds the two parts a prop consists of. The grip part is the same for all props and is placed
// by GRIP alone, so the draw callback has to put something holdable near distance 0.
ShapeDef Prop(std::string id, Draw d) {
    return {std::move(id),
            {{"weapon", std::move(d), {}},
             {"weapon_grip", [](Pen& p) {
                  // n is the stick's direction turned by 90 degrees. The bar reaches 15 to either
                  // side of GRIP along it, so it lies across the stick like closed fingers, raised
                  // by 4.
                  const Pt n{-DIR_Y, DIR_X};
                  p.Body(Capsule({GRIP.x + n.x * 15, GRIP.y + n.y * 15 + 4}, {GRIP.x - n.x * 15, GRIP.y - n.y * 15 + 4}, 9, 9),
                         {.shadow = 0.5, .light = 0.4});
              }, {}}}};
}

// from and to are distances as in Along. A negative from lets the stick stick out below the hand.
void Stick(Pen& p, Layer layer, double from, double to, double w) { Tube(p, layer, Line(Along(from), Along(to)), w); }

void AddProps(std::vector<ShapeDef>& out) {
    out.push_back(Prop("weapon/starwand", [](Pen& p) {
        Stick(p, Layer::Acc, -26, 140, 9);
        const Pt t = Along(162);
        p.Main(Star(t.x, t.y, 36, 16, 5, 90, 0.35), {.shadow = 0.6, .light = 1});
        p.Flat(Layer::Fix, Join({Star(t.x + 40, t.y + 24, 8, 2, 4, 0, 0.1), Star(t.x - 34, t.y + 30, 6, 1.5, 4, 0, 0.1)}), WHITE, -1);
    }));
    out.push_back(Prop("weapon/sword", [](Pen& p) {
        const Pt a = Along(22), b = Along(200);
        const Pt n{-DIR_Y, DIR_X};
        // The blade goes up one edge, over the tip at 222 and down the other edge. Offsets along n
        // give it a half-width of 11 at the base and 9 at distance 200, just before the point.
        p.Main(Poly({{a.x + n.x * 11, a.y + n.y * 11}, {b.x + n.x * 9, b.y + n.y * 9}, Along(222), {b.x - n.x * 9, b.y - n.y * 9}, {a.x - n.x * 11, a.y - n.y * 11}}),
               {.shadow = 0.5, .light = 1.2});
        p.Stroke(Layer::Main, Line(Along(30), Along(196)), 0.6, {}, 1);
        Stick(p, Layer::Acc, -24, 12, 10);
        // The handle ends at 12 and the blade begins at 22. The guard is centred between them and
        // drawn after both to bridge the gap.
        const Pt g = Along(18);
        p.Acc(Capsule({g.x + n.x * 28, g.y + n.y * 28}, {g.x - n.x * 28, g.y - n.y * 28}, 7, 7), SOFT);
        const Pt pm = Along(-30);
        p.Fix(Circle(pm.x, pm.y, 8), GOLD, SOFT);
    }));
    out.push_back(Prop("weapon/staff", [](Pen& p) {
        Stick(p, Layer::Main, -90, 200, 11);
        const Pt t = Along(222);
        p.Main(Join({Ellipse(t.x - 20, t.y - 6, 10, 24, 30), Ellipse(t.x + 20, t.y - 6, 10, 24, -30)}), SOFT);
        // A flat disc of radius 34 lies behind the orb of radius 24 at the same centre, leaving a
        // ring 10 wide as a glow. Both must be moved together.
        p.Flat(Layer::Acc, Circle(t.x, t.y + 6, 34), {}, 0);
        p.Acc(Circle(t.x, t.y + 6, 24), {.shadow = 0.5, .light = 1.3});
    }));
    out.push_back(Prop("weapon/umbrella", [](Pen& p) {
        Stick(p, Layer::Acc, -20, 190, 7);
        const Pt t = Along(190);
        // The canopy is offset from t in plain x and y, not along the stick, so it stays level
        // although the stick leans.
        PathBuilder b({t.x - 96, t.y - 24});
        b.SmoothTo({{t.x - 60, t.y + 30}, {t.x, t.y + 46}, {t.x + 60, t.y + 30}, {t.x + 96, t.y - 24}});
        // Four scallops of 48 lead back from the right corner to x offsets 48, 0, -48 and -96,
        // which closes the canopy at its starting point. The ribs below aim at the three inner
        // joints and stop 2 short of them.
        for (int i = 0; i < 4; ++i) b.BulgeTo({t.x + 96 - (i + 1) * 48.0, t.y - 24}, -0.3);
        p.Main(b.Close(), {.shadow = 0.6, .light = 0.8});
        for (double x : {-48.0, 0.0, 48.0}) p.Stroke(Layer::Main, Line({t.x, t.y + 44}, {t.x + x, t.y - 22}), 0.6, {}, 1);
        const Pt h = Along(-20);
        // With its centre 12 to the right and radius 12, the arc begins exactly at the stick's
        // lower end and passes below it. It has the stick's width and layer, so the two look like
        // one piece.
        Tube(p, Layer::Acc, Arc(h.x + 12, h.y, 12, 180, 360), 7);
    }));
    out.push_back(Prop("weapon/lollipop", [](Pen& p) {
        Tube(p, Layer::Fix, Line(Along(-24), Along(150)), 8, WHITE);
        const Pt t = Along(186);
        const Path candy = Circle(t.x, t.y, 50);
        p.Main(candy, {.shadow = 0.6, .light = 1.2});
        std::vector<Pt> spiral;
        // Over 26 points the spiral makes a little more than two turns while its radius grows from
        // 4 to 46.5.
        for (int i = 0; i < 26; ++i) {
            const double a = i * 0.55, r = 4 + i * 1.7;
            spiral.push_back({t.x + r * std::cos(a), t.y + r * std::sin(a)});
        }
        // With half the tube width of 9 added, the outer turn reaches 51, past the candy's radius
        // of 50, so it has to be clipped.
        p.Clip(Layer::Acc, candy, [&] { Tube(p, Layer::Acc, SmoothOpen(spiral), 9); });
    }));
    out.push_back(Prop("weapon/heartwand", [](Pen& p) {
        Stick(p, Layer::Main, -24, 140, 9);
        const Pt t = Along(166);
        p.Acc(Join({Ellipse(t.x - 34, t.y + 10, 24, 12, 30), Ellipse(t.x + 34, t.y + 10, 24, 12, -30)}), SOFT);
        p.Main(Heart(t.x, t.y, 32), {.shadow = 0.6, .light = 1});
    }));
    out.push_back(Prop("weapon/trident", [](Pen& p) {
        Stick(p, Layer::Main, -70, 190, 9);
        const Pt t = Along(190);
        const Pt n{-DIR_Y, DIR_X};
        // k places the prongs 22 apart across the shaft. The middle one gets a longer rise, 70
        // against 56. Comparing k with 0 is exact because the values come straight from the list.
        for (double k : {-1.0, 0.0, 1.0}) {
            const Pt base{t.x + n.x * k * 22, t.y + n.y * k * 22};
            const Pt tip{base.x + DIR_X * 60, base.y + DIR_Y * (k == 0 ? 70 : 56)};
            p.Main(Poly({{base.x + n.x * 6, base.y + n.y * 6}, tip, {base.x - n.x * 6, base.y - n.y * 6}}), SOFT);
        }
        // The crossbar reaches 26 to each side, past the outer prongs at 22, and follows them so
        // that it covers all three bases.
        p.Main(Capsule({t.x + n.x * 26, t.y + n.y * 26}, {t.x - n.x * 26, t.y - n.y * 26}, 7, 7), SOFT);
        p.Acc(Capsule(Along(150), Along(166), 11, 11), SOFT);
    }));
    out.push_back(Prop("weapon/hammer", [](Pen& p) {
        Stick(p, Layer::Acc, -24, 130, 11);
        const Pt t = Along(150);
        const Pt n{-DIR_Y, DIR_X};
        // The head lies along n, at right angles to the handle. The two bands below use the same
        // axis and thickness, so they fit it only as long as these numbers agree.
        p.Main(Capsule({t.x + n.x * 44, t.y + n.y * 44}, {t.x - n.x * 44, t.y - n.y * 44}, 30, 30), {.shadow = 0.6, .light = 1});
        p.Acc(Capsule({t.x + n.x * 40, t.y + n.y * 40}, {t.x + n.x * 30, t.y + n.y * 30}, 30, 30), SOFT);
        p.Acc(Capsule({t.x - n.x * 40, t.y - n.y * 40}, {t.x - n.x * 30, t.y - n.y * 30}, 30, 30), SOFT);
    }));
    out.push_back(Prop("weapon/fan", [](Pen& p) {
        const Pt c = Along(-4);
        std::vector<Pt> rim;
        // Thirteen rim points cover 20 to 160 degrees at radius 110. The angles are absolute, so
        // the fan opens straight up and does not lean with the held direction.
        for (int i = 0; i <= 12; ++i) {
            const double a = (20 + 140 * i / 12.0) * M_PI / 180;
            rim.push_back({c.x + 110 * std::cos(a), c.y + 110 * std::sin(a)});
        }
        PathBuilder b(c);
        b.LineTo(rim.front());
        // Starts at 1 because the line from the pivot has already reached the first rim point.
        // Twelve small arcs follow, and Close returns to the pivot.
        for (size_t i = 1; i < rim.size(); ++i) b.BulgeTo(rim[i], 0.08);
        const Path fan = b.Close();
        p.Main(fan, {.shadow = 0.5, .light = 0.8});
        // The ring's outer radius of 112 is slightly beyond the rim's 110, so the coloured border
        // reaches the edge of the fan; 86 sets how far it comes inwards.
        p.Pattern(Layer::Acc, fan, Ring(c.x, c.y, 112, 86), {}, 0);
        // Every second rim point gets a rib, seven in all including both sides. The rivet comes
        // last to cover the spot where they meet.
        for (size_t i = 0; i < rim.size(); i += 2) p.Stroke(Layer::Main, Line(c, rim[i]), 0.6, {}, 1);
        p.Fix(Circle(c.x, c.y, 7), GOLD, SOFT);
    }));
    out.push_back(Prop("weapon/mic", [](Pen& p) {
        const Pt n{-DIR_Y, DIR_X};
        const Pt a = Along(-20), b = Along(60);
        // The handle widens from a half-width of 8 at the bottom to 13 at distance 60. The head,
        // centred at 86 with radius 28, reaches back to 58 and so overlaps its end.
        p.Acc(Poly({{a.x + n.x * 8, a.y + n.y * 8}, {b.x + n.x * 13, b.y + n.y * 13}, {b.x - n.x * 13, b.y - n.y * 13}, {a.x - n.x * 8, a.y - n.y * 8}}), SOFT);
        const Pt t = Along(86);
        p.Main(Circle(t.x, t.y, 28), {.shadow = 0.6, .light = 1.2});
        // The bars extend 30 from the centre, more than the radius of 28, so the cross reaches
        // right to the head's outline.
        p.Pattern(Layer::Main, Circle(t.x, t.y, 28), Join({RRect(t.x - 30, t.y - 2, t.x + 30, t.y + 2, 1), RRect(t.x - 2, t.y - 30, t.x + 2, t.y + 30, 1)}), {}, 1);
        p.Fix(Star(t.x + 30, t.y + 30, 10, 4, 5, 90, 0.3), Hex(0xfff0a0), SOFT);
    }));
    out.push_back(Prop("weapon/key", [](Pen& p) {
        Stick(p, Layer::Main, -20, 150, 12);
        const Pt t = Along(170);
        p.Acc(Heart(t.x, t.y, 30), {.shadow = 0.6, .light = 1});
        p.Main(Heart(t.x, t.y + 2, 12), FLAT);
        const Pt n{-DIR_Y, DIR_X};
        // The key is held at its toothed end. Each tooth is a parallelogram standing out 22 on one
        // side of the shaft and 10 long along it, starting at distances -12 and 6.
        for (double k : {-12.0, 6.0}) {
            const Pt b = Along(k);
            p.Main(Poly({b, {b.x - n.x * 22, b.y - n.y * 22}, {b.x - n.x * 22 + DIR_X * 10, b.y - n.y * 22 + DIR_Y * 10}, {b.x + DIR_X * 10, b.y + DIR_Y * 10}}), FLAT);
        }
    }));
    out.push_back(Prop("weapon/flag", [](Pen& p) {
        Tube(p, Layer::Fix, Line(Along(-30), Along(220)), 7, Hex(0xd8b48a));
        const Pt t = Along(212);
        // The cloth runs from near the top of the pole out to its free corner and back to distance
        // 130. Close then draws the last edge along the pole, which keeps the cloth attached to
        // it.
        const Path flag = PathBuilder(t).BulgeTo({t.x + 120, t.y - 30}, -0.1).BulgeTo(Along(130), -0.1).Close();
        p.Main(flag, {.shadow = 0.6, .light = 0.8});
        p.Acc(Star(t.x + 40, t.y - 36, 16, 7, 5, 90, 0.3), SOFT);
        // Eight further along the direction from 212 is distance 220, the end of the pole, so the
        // knob sits on its tip. Changing the pole's length means changing this too.
        p.Fix(Circle(t.x + DIR_X * 8, t.y + DIR_Y * 8, 7), GOLD, SOFT);
    }));
    out.push_back(Prop("weapon/brush", [](Pen& p) {
        Stick(p, Layer::Main, -40, 120, 12);
        // The metal sleeve starts at 118, just before the handle's end at 120, and runs to 140,
        // where the bristles begin, so neither joint leaves a gap.
        p.Fix(Capsule(Along(118), Along(140), 12, 12), SILVER, SOFT);
        const Pt a = Along(140), t = Along(206);
        // The base of the bristles is offset in plain x, not across the handle, and the tip has -6
        // on one side and 8 on the other, which makes it slightly uneven.
        p.Acc(Smooth({{a.x - 12, a.y}, {t.x - 6, t.y - 20}, t, {t.x + 8, t.y - 20}, {a.x + 12, a.y}}, 0.6), {.shadow = 0.6, .light = 0.8});
    }));
}

}  // namespace

// The one function here visible outside this source file. It appends to out without clearing it or
// looking for existing ids, so calling it twice on the same list adds every shape twice.
void AddExtraShapes(std::vector<ShapeDef>& out) {
    AddWings(out);
    AddTails(out);
    AddCloaks(out);
    AddBags(out);
    AddNecklaces(out);
    AddChokers(out);
    AddProps(out);
}

}  // namespace ArtGen
