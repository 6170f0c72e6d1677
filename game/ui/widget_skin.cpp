/*
 * Draws the widget icons on the CPU from signed distance functions and keeps one set of sprites
 * for the current renderer. A getter goes through Pick to Sprites, which on first use or after a
 * renderer change lists one job per picture and has them all made together. Each icon job runs a
 * pixel function that paints shapes back to front with its own Painter and returns the bytes. The
 * static sprite set is the only state kept between calls.
 */
#include "game/ui/widget_skin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/ui/procedural_sprites.h"

namespace Game {

namespace {

using Engine::Color;
using Engine::Vec2;
using Engine::UI::ProceduralSprites;

// ---- signed distances in design units (a 112 x 112 box, centre 0, y up; negative inside) ----

float Disc(Vec2 p, Vec2 c, float r) { return std::hypot(p.x - c.x, p.y - c.y) - r; }

// Rounded box: the corner radius is taken off the half size first and off the distance last, so
// `half` stays the outer size; r must not exceed either half extent. With half {10, 10} and r 2,
// the point (13, 0) gives qx 5 and qy -8, so 5 + 0 - 2 = 3 outside; the centre gives 0 - 8 - 2 =
// -10.
float Box(Vec2 p, Vec2 c, Vec2 half, float r) {
    const float qx = std::fabs(p.x - c.x) - (half.x - r), qy = std::fabs(p.y - c.y) - (half.y - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A line with round ends: h is the position of the nearest point along a-b, clamped to the ends.
// The points a and b must differ, or the division is 0 / 0.
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
    const float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
    return std::hypot(pa.x - ba.x * h, pa.y - ba.y * h) - r;
}

// Exact distance to a simple polygon (inside negative).
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    // Distances stay squared until the return, so one root serves all edges. Reading v[0] means
    // the list must not be empty.
    float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e{v[j].x - v[i].x, v[j].y - v[i].y};
        const Vec2 w{p.x - v[i].x, p.y - v[i].y};
        const float h = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        const Vec2 b{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, b.x * b.x + b.y * b.y);
        // Each edge that crosses the horizontal line through p on one side of it flips the sign,
        // so an odd number of flips means inside. The >= and < pair counts a vertex lying exactly
        // on that line for one of its two edges only. The winding direction of the points does not
        // matter.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Counter-clockwise with y up. Callers turn the sample point rather than the shape, so the drawn
// shape appears turned the other way: at 45 degrees a box centred at (0, 34) shows at about (24,
// 24).
Vec2 Rotate(Vec2 p, float degrees) {
    const float a = degrees * Engine::DEG2RAD, c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

using Shape = std::function<float(Vec2)>;

// Paints shapes over each other into a square of `size` pixels; anti-aliased over one pixel.
class Painter {
public:
    // Shapes keep their design units at any size: the scale is 1 at 112 pixels and about 0.857 at
    // 96.
    explicit Painter(int size) : _size(size), _scale(size / 112.0f), _px(static_cast<size_t>(size) * size, Color::Clear()) {}

    // `grow` widens the shape (design units): outlines are the shape grown and painted first.
    void Fill(const Shape& shape, Color colour, float grow = 0) {
        for (int y = 0; y < _size; ++y)
            for (int x = 0; x < _size; ++x) {
                // Samples the pixel's centre and flips y, as row 0 is the top: at size 112, pixel
                // (0, 0) is the point (-55.5, 55.5).
                const Vec2 p{(x + 0.5f - _size / 2.0f) / _scale, (_size / 2.0f - (y + 0.5f)) / _scale};
                const float d = (shape(p) - grow) * _scale;
                // The distance is in pixels here, so the edge fades over one pixel whatever the
                // size: -0.5 gives full coverage, 0 gives half and 0.5 gives none.
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (coverage <= 0) continue;
                Color& dst = _px[static_cast<size_t>(y) * _size + x];
                // Source-over blending with straight alpha; dividing by outA keeps the colour from
                // darkening at soft edges. White at half coverage on a clear pixel gives outA 0.5
                // and still pure white. The check on outA avoids dividing by zero when a fully
                // transparent colour meets a clear pixel.
                const float a = colour.a * coverage;
                const float outA = a + dst.a * (1 - a);
                if (outA <= 0) continue;
                dst = {(colour.r * a + dst.r * dst.a * (1 - a)) / outA, (colour.g * a + dst.g * dst.a * (1 - a)) / outA,
                       (colour.b * a + dst.b * dst.a * (1 - a)) / outA, outA};
            }
    }
    // The outline is a larger copy underneath, of which the fill leaves only the rim visible. A
    // translucent fill would let the outline colour show through.
    void Outlined(const Shape& shape, Color fill, Color outline, float width) {
        Fill(shape, outline, width);
        Fill(shape, fill);
    }
    // Four bytes per pixel in the order r, g, b, a, top row first.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out(_px.size() * 4);
        for (size_t i = 0; i < _px.size(); ++i) {
            out[i * 4] = Color::ToByte(_px[i].r);
            out[i * 4 + 1] = Color::ToByte(_px[i].g);
            out[i * 4 + 2] = Color::ToByte(_px[i].b);
            out[i * 4 + 3] = Color::ToByte(_px[i].a);
        }
        return out;
    }

private:
    int _size;
    float _scale;
    std::vector<Color> _px;
};

constexpr Color PLUM = WidgetPalette::PLUM;
constexpr Color WHITE = Color::White();
constexpr float GLYPH_OUTLINE = 5;

// Alternates outer and inner corners counter-clockwise from the top, in steps of PI / points. Five
// points give ten corners 36 degrees apart.
std::vector<Vec2> StarPoints(int points, float outer, float inner, Vec2 c = {0, 0}) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = Engine::PI / 2 + i * Engine::PI / points;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

std::vector<uint8_t> HomePixels(int size) {
    Painter p(size);
    // Subtracting 3 from the roof's distance below widens it by 3 units and rounds its corners.
    // Taking the minimum joins it to the walls, so the outline runs round the whole house and not
    // between the two.
    const std::vector<Vec2> roof{{0, 40}, {-44, 2}, {44, 2}};
    Shape house = [roof](Vec2 q) {
        return std::min(Polygon(q, roof) - 3, Box(q, {0, -16}, {29, 24}, 5));
    };
    // Painted before the house, whose roof then hides the chimney's foot.
    p.Fill([](Vec2 q) { return Box(q, {24, 28}, {6, 12}, 2); }, PLUM, GLYPH_OUTLINE);   // chimney
    p.Fill([](Vec2 q) { return Box(q, {24, 28}, {6, 12}, 2); }, WHITE);
    p.Outlined(house, WHITE, PLUM, GLYPH_OUTLINE);
    p.Fill([](Vec2 q) { return Box(q, {0, -24}, {10, 16}, 6); }, WidgetPalette::PINK);
    return p.Bytes();
}

std::vector<uint8_t> BackPixels(int size) {
    Painter p(size);
    // All three strokes start at the tip (-28, 0) and are joined before painting, so no outline
    // crosses the arrow.
    Shape arrow = [](Vec2 q) {
        const float shaft = Segment(q, {-28, 0}, {30, 0}, 8);
        const float up = Segment(q, {-28, 0}, {-4, 24}, 8);
        const float down = Segment(q, {-28, 0}, {-4, -24}, 8);
        return std::min({shaft, up, down});
    };
    p.Outlined(arrow, WHITE, PLUM, GLYPH_OUTLINE);
    return p.Bytes();
}

std::vector<uint8_t> GearPixels(int size) {
    Painter p(size);
    Shape gear = [](Vec2 q) {
        float d = Disc(q, {0, 0}, 30);
        // Eight teeth, 45 degrees apart, reach from 22 to 46 units and so overlap the disc of
        // radius 30.
        for (int i = 0; i < 8; ++i) d = std::min(d, Box(Rotate(q, i * 45.0f), {0, 34}, {9, 12}, 4));
        // The maximum with the negated disc cuts the hole. Growing the shape for the outline also
        // narrows it, from radius 12 to a clear opening of 7.
        return std::max(d, -Disc(q, {0, 0}, 12));
    };
    p.Outlined(gear, WHITE, PLUM, GLYPH_OUTLINE);
    return p.Bytes();
}

std::vector<uint8_t> PlusBadgePixels(int size) {
    Painter p(size);
    const Color pink = WidgetPalette::PINK;
    // Radius 48 plus a rim of 6 makes 54, which stays within the 56 units from centre to edge; a
    // larger sum would be cut off at the sides.
    p.Outlined([](Vec2 q) { return Disc(q, {0, 0}, 48); }, pink, WidgetPalette::Darker(pink, 0.8f), 6);
    p.Fill([](Vec2 q) { return Disc(q, {-14, 18}, 14); }, Color(1, 1, 1, 0.28f));
    Shape plus = [](Vec2 q) { return std::min(Segment(q, {-22, 0}, {22, 0}, 8), Segment(q, {0, -22}, {0, 22}, 8)); };
    p.Outlined(plus, WHITE, WidgetPalette::Darker(pink, 0.62f), 3);
    return p.Bytes();
}

std::vector<uint8_t> ClockPixels(int size) {
    Painter p(size);
    const Color lavender = WidgetPalette::ACTIVE_TAB;
    p.Outlined([](Vec2 q) { return Disc(q, {0, 0}, 46); }, WHITE, WidgetPalette::Darker(lavender, 0.85f), 9);
    p.Fill([](Vec2 q) { return Segment(q, {0, 0}, {0, 30}, 5); }, PLUM);
    p.Fill([](Vec2 q) { return Segment(q, {0, 0}, {20, -8}, 5); }, PLUM);
    p.Fill([](Vec2 q) { return Disc(q, {0, 0}, 7); }, WidgetPalette::PINK);
    return p.Bytes();
}

std::vector<uint8_t> SparklePixels(int size) {
    Painter p(size);
    // A four-pointed sparkle with curved sides: the points of a star of very thin waist.
    const std::vector<Vec2> star = StarPoints(4, 54, 13);
    p.Fill([star](Vec2 q) { return Polygon(q, star) - 1; }, WHITE);
    return p.Bytes();
}

std::vector<uint8_t> RingPixels(int size) {
    Painter p(size);
    // The absolute value turns the disc's edge into a band 5 units to either side, from radius 41
    // to 51.
    p.Fill([](Vec2 q) { return std::fabs(Disc(q, {0, 0}, 46)) - 5; }, WHITE);
    return p.Bytes();
}

std::vector<uint8_t> CoinPixels(int size) {
    Painter p(size);
    const Color gold = WidgetPalette::GOLD;
    const Color rim = Color::FromBytes(214, 146, 28);
    p.Outlined([](Vec2 q) { return Disc(q, {0, 0}, 48); }, gold, rim, 5);
    // Inner face a touch lighter, with its own thin rim, and an embossed star.
    p.Outlined([](Vec2 q) { return Disc(q, {0, 0}, 34); }, Color::FromBytes(255, 214, 104), Color::FromBytes(232, 166, 40), 3);
    // The centre is one unit low because a five-pointed star reaches higher above its centre than
    // below it.
    const std::vector<Vec2> star = StarPoints(5, 22, 10, {0, -1});
    p.Fill([star](Vec2 q) { return Polygon(q, star) - 1.5f; }, Color::FromBytes(236, 160, 32));
    // One soft highlight at the upper left.
    p.Fill([](Vec2 q) { return Box(Rotate(q, 40), {-4, 36}, {14, 5}, 5); }, Color(1, 1, 1, 0.65f));
    return p.Bytes();
}

std::vector<uint8_t> GemPixels(int size) {
    Painter p(size);
    const Color teal = WidgetPalette::TEAL;
    const Color rim = Color::FromBytes(28, 136, 156);
    const std::vector<Vec2> outline{{-44, 16}, {-24, 40}, {24, 40}, {44, 16}, {0, -46}};
    // Later facets cover earlier ones, so the order matters: the table lies over the crown, and
    // the left part of the lower half stays plain teal because no facet is painted there.
    p.Outlined([outline](Vec2 q) { return Polygon(q, outline) - 2; }, teal, rim, 5);
    // Facets: a lighter crown, a darker right pavilion, and one bright glint.
    const std::vector<Vec2> crown{{-44, 16}, {-24, 40}, {24, 40}, {44, 16}};
    p.Fill([crown](Vec2 q) { return Polygon(q, crown); }, Color::FromBytes(130, 228, 234));
    const std::vector<Vec2> table{{-14, 16}, {-8, 40}, {8, 40}, {14, 16}};
    p.Fill([table](Vec2 q) { return Polygon(q, table); }, Color::FromBytes(186, 242, 246));
    const std::vector<Vec2> pavilion{{14, 16}, {44, 16}, {0, -46}};
    p.Fill([pavilion](Vec2 q) { return Polygon(q, pavilion); }, Color::FromBytes(44, 170, 190));
    const std::vector<Vec2> middle{{-14, 16}, {14, 16}, {0, -46}};
    p.Fill([middle](Vec2 q) { return Polygon(q, middle); }, Color::FromBytes(88, 212, 222));
    p.Fill([](Vec2 q) { return Segment(q, {-30, 22}, {-20, 33}, 3.5f); }, Color(1, 1, 1, 0.85f));
    return p.Bytes();
}

// A new picture needs a member here, a job in Sprites and a getter.
struct SkinSprites {
    Engine::Sprite pill, card, circle, roundButton, shadow, sparkle, ring, coin, gem, home, back, gear, plus, clock;
};

// The sprites of the current renderer; made again when the renderer changed (tests make one
// per fixture), detected by the textures' own renderer link.
const SkinSprites* Sprites() {
    static SkinSprites s_sprites;
    static Engine::Renderer* s_for = nullptr;
    Engine::RenderBackend* backend = Engine::RenderBackend::Current();
    if (!backend) return nullptr;
    Engine::Renderer& renderer = backend->renderer();
    // A new renderer can land at the address of an old one, so the pill's texture must link to it
    // too. The pill stands for the whole set, since all sprites are made in one call; while it is
    // empty, each call tries again.
    if (s_for == &renderer && s_sprites.pill && s_sprites.pill.texture->renderer() == &renderer) return &s_sprites;
    s_for = &renderer;

    // Every picture is drawn at once on worker threads, then uploaded (ProceduralSprites::MakeAll).
    ProceduralSprites::Shape pill;
    pill.width = pill.height = 120;
    // Half of the height, so the ends are full half circles.
    pill.radius = 60;
    pill.borderWidth = 5;
    pill.border = Color::FromBytes(208, 192, 236);
    pill.softness = 1.5f;
    ProceduralSprites::Shape card;
    card.width = card.height = 100;
    card.radius = 40;
    card.softness = 1.5f;
    using Job = ProceduralSprites::Job;
    // The inner lambda copies size and pixels, because these parameters are gone by the time the
    // job runs. A pixel function must use only its own data and constants, as several run at once.
    auto drawn = [](int size, std::vector<uint8_t> (*pixels)(int), const char* name, Engine::Sprite* out) {
        return Job{size, size, [size, pixels] { return pixels(size); }, name, 0, out};
    };
    std::vector<Job> jobs{
        ProceduralSprites::RoundedRectJob(pill, "widgets.pill", &s_sprites.pill),
        ProceduralSprites::RoundedRectJob(card, "widgets.card", &s_sprites.card),
        ProceduralSprites::CircleJob(128, WHITE, 0, WHITE, "widgets.circle", &s_sprites.circle),
        ProceduralSprites::CircleJob(128, WHITE, 7, Color(0.80f, 0.80f, 0.80f, 1), "widgets.roundButton", &s_sprites.roundButton),
        ProceduralSprites::SoftShadowJob(176, 176, 44, 32, WHITE, "widgets.shadow", &s_sprites.shadow),
        drawn(96, &SparklePixels, "widgets.sparkle", &s_sprites.sparkle),
        drawn(128, &RingPixels, "widgets.ring", &s_sprites.ring),
        drawn(112, &CoinPixels, "widgets.coin", &s_sprites.coin),
        drawn(112, &GemPixels, "widgets.gem", &s_sprites.gem),
        drawn(112, &HomePixels, "widgets.home", &s_sprites.home),
        drawn(112, &BackPixels, "widgets.back", &s_sprites.back),
        drawn(112, &GearPixels, "widgets.gear", &s_sprites.gear),
        drawn(96, &PlusBadgePixels, "widgets.plus", &s_sprites.plus),
        drawn(96, &ClockPixels, "widgets.clock", &s_sprites.clock),
    };
    // The jobs write through pointers into the static set, which outlives them.
    ProceduralSprites::MakeAll(renderer, jobs);
    return &s_sprites;
}

// Returns a copy, or an empty sprite when there is no render backend.
Engine::Sprite Pick(Engine::Sprite SkinSprites::*member) {
    const SkinSprites* s = Sprites();
    return s ? s->*member : Engine::Sprite{};
}

}  // namespace

// The first getter called for a renderer pays for drawing the whole set, not just its own sprite.
Engine::Sprite WidgetSkin::Pill() { return Pick(&SkinSprites::pill); }
Engine::Sprite WidgetSkin::Card() { return Pick(&SkinSprites::card); }
Engine::Sprite WidgetSkin::Circle() { return Pick(&SkinSprites::circle); }
Engine::Sprite WidgetSkin::RoundButton() { return Pick(&SkinSprites::roundButton); }
Engine::Sprite WidgetSkin::Shadow() { return Pick(&SkinSprites::shadow); }
Engine::Sprite WidgetSkin::Sparkle() { return Pick(&SkinSprites::sparkle); }
Engine::Sprite WidgetSkin::Ring() { return Pick(&SkinSprites::ring); }
Engine::Sprite WidgetSkin::Coin() { return Pick(&SkinSprites::coin); }
Engine::Sprite WidgetSkin::Gem() { return Pick(&SkinSprites::gem); }
Engine::Sprite WidgetSkin::Home() { return Pick(&SkinSprites::home); }
Engine::Sprite WidgetSkin::Back() { return Pick(&SkinSprites::back); }
Engine::Sprite WidgetSkin::Gear() { return Pick(&SkinSprites::gear); }
Engine::Sprite WidgetSkin::PlusBadge() { return Pick(&SkinSprites::plus); }
Engine::Sprite WidgetSkin::Clock() { return Pick(&SkinSprites::clock); }

}  // namespace Game
