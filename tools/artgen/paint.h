#pragma once
// The drawing toolkit of the art generator: colours, tones, path builders and the Pen that
// draws one layer of a costume part in the house style (flat fill, one soft shadow tone, one
// small highlight, a soft outline in a darker shade of the fill).
//
// Coordinates are skeleton units (reference pixels of the 1080 x 1920 layout) with y up; the
// caller sets the cairo transform that maps them to pixels. Everything here is deterministic.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ArtGen {

struct Rgb {
    double r = 1, g = 1, b = 1, a = 1;
};

// 0xRRGGBB.
Rgb Hex(uint32_t rgb, double alpha = 1);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Scale(Rgb c, double f);             // multiplies r, g, b
Rgb Lighten(Rgb c, double t);           // towards white
Rgb Darken(Rgb c, double t);            // towards a deep, slightly warm shade (never black)
Rgb WithAlpha(Rgb c, double a);
std::string HexText(Rgb c);             // "rrggbbaa"

// The four tones of one shape.
struct Tone {
    Rgb fill, shadow, light, line;
};
// A full-colour tone made from a fill colour.
Tone ToneOf(Rgb fill);

// Which layer of a part a drawing call belongs to. Main and Acc are drawn in neutral greys and
// tinted at run time (attachment colour) with the item's main and accent colours; Fix keeps its
// own colours; Body is drawn in the base skin tone and tinted with the body colour.
enum class Layer { Main, Acc, Fix, Body };

// Neutral grey levels of tinted layers: fill, shadow, highlight, outline. A desired fill colour
// becomes the tint fill / NEUTRAL_FILL (clamped).
inline constexpr double NEUTRAL_FILL = 0.93;
Tone NeutralTone();
Tone BodyTone();
// The tint that makes a neutral fill show `desired` (clamped to 1 per channel).
Rgb TintFor(Rgb desired);
// The tint that makes the base skin tone show `desired`.
Rgb BodyTintFor(Rgb desired);
// What a neutral fill looks like under `tint`.
Rgb ShownFill(Rgb tint);

struct Pt {
    double x = 0, y = 0;
};

using Path = std::function<void(cairo_t*)>;

// --- path builders (closed unless named otherwise) ---
Path Ellipse(double cx, double cy, double rx, double ry, double rotationDeg = 0);
Path Circle(double cx, double cy, double r);
Path RRect(double x0, double y0, double x1, double y1, double r);
Path Poly(std::vector<Pt> pts);                          // straight edges
Path Smooth(std::vector<Pt> pts, double tension = 1);    // closed Catmull-Rom through the points
Path SmoothOpen(std::vector<Pt> pts, double tension = 1);
Path Capsule(Pt a, Pt b, double ra, double rb);          // rounded limb from a (radius ra) to b
Path Star(double cx, double cy, double rOuter, double rInner, int points, double rotationDeg = 90,
          double roundness = 0.25);
Path Heart(double cx, double cy, double size, double rotationDeg = 0);
Path Line(Pt a, Pt b);                                   // open
Path Arc(double cx, double cy, double r, double a0Deg, double a1Deg);   // open, counter-clockwise
Path Ring(double cx, double cy, double rOuter, double rInner);   // a hoop (filled with a hole)
// `outer` with the `holes` cut out (even-odd filling).
Path WithHoles(const Path& outer, std::vector<Path> holes);
Path Join(std::vector<Path> parts);                     // several sub-paths as one path
Path Mirror(const Path& p);                              // mirrored about x = 0
Path Moved(const Path& p, double dx, double dy);

// Builds a closed outline from straight, smooth and bulging pieces, for shapes with both round
// runs and sharp tips (fringes, spikes, jagged hems).
class PathBuilder {
public:
    explicit PathBuilder(Pt start);
    PathBuilder& LineTo(Pt p);
    // A smooth (Catmull-Rom) run from the current point through `pts`.
    PathBuilder& SmoothTo(std::vector<Pt> pts, double tension = 1);
    // A curve to `p` bowed sideways by `bulge` times its length (positive: to the left of the
    // direction of travel).
    PathBuilder& BulgeTo(Pt p, double bulge);
    // Bulging segments through every point in turn (a fringe of strands).
    PathBuilder& Strands(const std::vector<Pt>& pts, double bulge);
    Path Close() const;
    Path Open() const;

private:
    std::vector<Pt> _pts;   // flattened polyline with Bézier control points: triples after the start
    Pt _start;
    Pt _current;
};

struct Shade {
    double shadow = 1;          // 0: no shadow; scales the crescent width
    double light = 1;           // 0: no highlight; scales its size
    double lightX = 0.3;        // highlight centre as a fraction of the box (0 left, 1 right)
    double lightY = 0.75;       // (0 bottom, 1 top)
    bool outline = true;
    double lineScale = 1;
    double alpha = 1;           // opacity of the fill (the outline stays opaque)
};

// Draws the calls of one layer (the active one) and ignores the others, so a part's drawing
// function can be run once per layer. lineWidth is in skeleton units.
class Pen {
public:
    Pen(cairo_t* cr, Layer active, double lineWidth) : _cr(cr), _active(active), _lw(lineWidth) {}

    cairo_t* cr() const { return _cr; }
    Layer active() const { return _active; }
    double lineWidth() const { return _lw; }
    bool Draws(Layer layer) const { return layer == _active; }

    // A shaded shape in the tone of `layer` (Fix uses `fill`).
    void Shape(Layer layer, const Path& path, const Shade& shade = {}, Rgb fill = {});
    void Main(const Path& path, const Shade& shade = {}) { Shape(Layer::Main, path, shade); }
    void Acc(const Path& path, const Shade& shade = {}) { Shape(Layer::Acc, path, shade); }
    void Fix(const Path& path, Rgb fill, const Shade& shade = {}) { Shape(Layer::Fix, path, shade, fill); }
    void Body(const Path& path, const Shade& shade = {}) { Shape(Layer::Body, path, shade); }
    // Flat fill, no shading or outline. A negative toneIndex uses `fill` as it is, whatever the layer.
    void Flat(Layer layer, const Path& path, Rgb fill = {}, int toneIndex = 0);
    // Stroke in the layer's outline tone (toneIndex: 0 line, 1 shadow, 2 fill, 3 light).
    void Stroke(Layer layer, const Path& path, double widthScale = 1, Rgb fill = {}, int toneIndex = 0,
                double alpha = 1);
    // Flat fill of `pattern`, clipped to `clip` (stripes, dots), in the given tone index.
    void Pattern(Layer layer, const Path& clip, const Path& pattern, Rgb fill = {}, int toneIndex = 1,
                 double alpha = 1);
    // Runs `body` with drawing clipped to `clip` (only when `layer` is the active one).
    void Clip(Layer layer, const Path& clip, const std::function<void()>& body);
    // Soft round spot (blush, glows): radial fade of the fill tone.
    void Glow(Layer layer, double cx, double cy, double rx, double ry, Rgb fill = {}, double alpha = 1);

private:
    Tone ToneFor(Layer layer, Rgb fill) const;
    void SetColour(Rgb c, double alpha = 1) const;

    cairo_t* _cr;
    Layer _active;
    double _lw;
};

}  // namespace ArtGen
