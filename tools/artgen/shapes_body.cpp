// The bare body: head, torso, limbs, hands (with the peace-sign hand), the blink lids and the
// ground shadow. Drawn in the base skin tone; the body colour tints it.
#include <stdexcept>

#include "tools/artgen/shapes.h"

namespace ArtGen {
namespace {

using namespace Geo;

const Rgb LASH = Hex(0x5a3a52);

Path TorsoPath() {
    return Smooth({{-60, 430}, {-72, 406}, {-68, 364}, {-61, 310}, {-67, 262}, {-72, 232}, {-54, 206},
                   {0, 198}, {54, 206}, {72, 232}, {67, 262}, {61, 310}, {68, 364}, {72, 406}, {60, 430},
                   {0, 438}});
}

Path HeadPath() {
    return Smooth({{0, HEAD_TOP}, {-100, 742}, {-156, 690}, {-170, 612}, {-160, 532}, {-124, 478}, {-64, 449},
                   {0, CHIN}, {64, 449}, {124, 478}, {160, 532}, {170, 612}, {156, 690}, {100, 742}});
}

Path HandPath(double side) {
    // A rounded mitten with the thumb towards the body.
    const double s = side;
    return Smooth({{s * 89, 306}, {s * 107, 297}, {s * 113, 279}, {s * 105, 260}, {s * 88, 255}, {s * 73, 263},
                   {s * 67, 278}, {s * 71, 294}});
}

void DrawHand(Pen& p, double side) {
    p.Body(HandPath(side), {.shadow = 0.6, .light = 0.8, .lightX = 0.35, .lightY = 0.7});
    // thumb crease
    p.Stroke(Layer::Body, SmoothOpen({{side * 74, 290}, {side * 79, 282}, {side * 78, 274}}), 0.7);
}

void DrawPeaceHand(Pen& p) {
    // Index and middle finger spread in a V, pointing away from the wrist (downwards in the
    // set-up pose, up when the arm is raised).
    p.Body(Capsule({81, 280}, {70, 242}, 8.5, 7.5), {.shadow = 0.4, .light = 0.5});
    p.Body(Capsule({97, 280}, {109, 243}, 8.5, 7.5), {.shadow = 0.4, .light = 0.5});
    // The palm comes after the fingers because their round roots start at y 280, inside the palm's
    // 265 to 306. Painted last, it covers those ends and the fingers seem to grow out of it.
    p.Body(Smooth({{89, 306}, {105, 299}, {109, 282}, {101, 268}, {88, 265}, {75, 272}, {70, 287}, {75, 300}}),
           {.shadow = 0.6, .light = 0.7});
    p.Stroke(Layer::Body, SmoothOpen({{82, 275}, {89, 271}, {96, 275}}), 0.7);
}

void DrawLids(Pen& p, bool left, bool right) {
    for (double s : {-1.0, 1.0}) {
        if ((s < 0 && !left) || (s > 0 && !right)) continue;
        // The lid follows EYE_SCALE, so it grows with the eye designs: 41 * 1.14 is about 47 to
        // each side and 47 * 1.14 about 54 up and down. With no outline or shading it blends into
        // the face and leaves the lash line to be seen.
        p.Body(Ellipse(s * EYE_X, EYE_Y + 2, 41 * EYE_SCALE, 47 * EYE_SCALE), {.shadow = 0, .light = 0, .outline = false});
        p.Stroke(Layer::Body,
                 SmoothOpen({{s * (EYE_X - 33), EYE_Y - 2}, {s * EYE_X, EYE_Y - 18}, {s * (EYE_X + 33), EYE_Y - 2}}),
                 1.6, LASH, -1);
        p.Stroke(Layer::Body, Line({s * (EYE_X + 28), EYE_Y - 3}, {s * (EYE_X + 38), EYE_Y + 4}), 1.2, LASH, -1);
    }
}

void DrawWink(Pen& p) {
    const double s = -1;
    p.Body(Ellipse(s * EYE_X, EYE_Y + 2, 41 * EYE_SCALE, 47 * EYE_SCALE), {.shadow = 0, .light = 0, .outline = false});
    // y grows upwards, so a middle point 20 above both ends makes an arch, while the lash line in
    // DrawLids sags 16 below its ends. With s fixed at -1 the eye at x = 70 stays uncovered.
    p.Stroke(Layer::Body,
             SmoothOpen({{s * (EYE_X + 28), EYE_Y - 14}, {s * EYE_X, EYE_Y + 6}, {s * (EYE_X - 28), EYE_Y - 14}}), 1.7,
             LASH, -1);
}

}  // namespace

void AddBodyShapes(std::vector<ShapeDef>& out) {
    ShapeDef body{"body", {}};
    auto add = [&](std::string group, std::function<void(Pen&)> draw, std::string attachment = {}) {
        body.parts.push_back({std::move(group), std::move(draw), std::move(attachment)});
    };
    add("shadow", [](Pen& p) { p.Glow(Layer::Fix, 0, 8, 118, 20, Hex(0x6a4a8a), 0.22); });
    for (double s : {-1.0, 1.0}) {
        const std::string side = s < 0 ? "_l" : "_r";
        // s is captured by value because the stored drawing runs after this function has returned;
        // a reference to the loop variable would dangle.
        add("leg" + side, [s](Pen& p) {
            p.Body(Capsule({s * 33, 226}, {s * 36, 42}, 27, 22), {.shadow = 0.7, .light = 0.6, .lightY = 0.8});
        });
        add("foot" + side, [s](Pen& p) {
            p.Body(Smooth({{s * 14, 44}, {s * 8, 20}, {s * 20, 3}, {s * 52, 0}, {s * 74, 12}, {s * 70, 36},
                           {s * 52, 48}}),
                   {.shadow = 0.7, .light = 0.7});
        });
        add("arm_upper" + side, [s](Pen& p) {
            p.Body(Capsule({s * 66, 406}, {s * 78, 346}, 19.5, 17), {.shadow = 0.6, .light = 0.5});
        });
        // The upper arm ends at y 346 with radius 17 and this piece starts at 348 with the same
        // radius, so the two round caps lie over each other and the elbow shows no gap when it
        // bends.
        add("arm_lower" + side, [s](Pen& p) {
            p.Body(Capsule({s * 78, 348}, {s * 86, 298}, 17, 15.5), {.shadow = 0.6, .light = 0.5});
        });
        add("hand" + side, [s](Pen& p) { DrawHand(p, s); });
    }
    // A second picture for the group that already has the plain right hand. It needs its own
    // attachment name, since an empty one would mean the slot's default and clash with that hand.
    add("hand_r", DrawPeaceHand, "hand_r_peace");
    add("torso", [](Pen& p) {
        p.Body(TorsoPath(), {.shadow = 0.8, .light = 0.8, .lightY = 0.8});
        p.Stroke(Layer::Body, Circle(0, 290, 2.4), 0.8);   // navel
    });
    add("neck", [](Pen& p) { p.Body(RRect(-21, 404, 21, 470, 13), {.shadow = 1.2, .light = 0}); });
    add("head", [](Pen& p) {
        // Ears go first so that the head covers their inner halves. They reach from 144 to 188
        // while the head is 170 wide at most, which leaves about 18 showing on each side.
        for (double s : {-1.0, 1.0}) {
            p.Body(Ellipse(s * EAR_X, EAR_Y, 22, 28), {.shadow = 0.5, .light = 0});
            p.Stroke(Layer::Body, Arc(s * EAR_X, EAR_Y, 11, s < 0 ? 100 : -80, s < 0 ? 260 : 80), 0.7);
        }
        p.Body(HeadPath(), {.shadow = 0.9, .light = 1.3, .lightX = 0.28, .lightY = 0.78});
    });
    add("eyelids", [](Pen& p) { DrawLids(p, true, true); }, "eyelids");
    add("eyelids", DrawWink, "eyelids_wink");
    out.push_back(std::move(body));
}

const std::map<std::string, ShapeDef>& ShapeLibrary() {
    // Built on the first call. If the lambda throws, the static stays uninitialised and the next
    // call builds the library again.
    static const std::map<std::string, ShapeDef> library = [] {
        std::vector<ShapeDef> all;
        AddBodyShapes(all);
        AddHeadShapes(all);
        AddFaceShapes(all);
        AddClothesShapes(all);
        AddExtraShapes(all);
        std::map<std::string, ShapeDef> m;
        for (ShapeDef& s : all) {
            // The id is copied before the move, because a moved-from shape may have lost it and
            // the error text still needs it.
            const std::string id = s.id;
            if (!m.emplace(id, std::move(s)).second) throw std::runtime_error("shape listed twice: " + id);
        }
        return m;
    }();
    return library;
}

const ShapeDef& ShapeNamed(const std::string& id) {
    const auto& lib = ShapeLibrary();
    auto it = lib.find(id);
    if (it == lib.end()) throw std::runtime_error("unknown shape " + id);
    // The reference points into the static map, which is not changed after it is built, so callers
    // may keep it.
    return it->second;
}

}  // namespace ArtGen
