#pragma once
// Rasterising shape parts: measuring a part layer's ink box, rendering it into a cropped
// picture for the rig atlas, and composing tinted layers into a larger picture (item pictures,
// previews). Pictures are cairo ARGB32 (premultiplied) surfaces. Thread-safe: no shared state.
#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/paint.h"
#include "tools/artgen/shapes.h"

namespace ArtGen {

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // skeleton space, y up
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    void Add(const Box& b);
    bool empty() const { return !(x1 > x0 && y1 > y0); }
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Surface NewSurface(int w, int h);

// The ink box of one layer of a part at the given line width, or nothing when the layer draws
// nothing.
std::optional<Box> MeasurePart(const PartDraw& part, Layer layer, double lineWidth);

// One layer of a part cropped to its ink plus `margin` transparent pixels on every side.
struct PartPicture {
    Surface surface;
    int width = 0, height = 0;
    Pt centre;                 // skeleton-space centre of the picture
    double unitsW = 0, unitsH = 0;
};
std::optional<PartPicture> RenderPart(const PartDraw& part, Layer layer, double scale, double lineWidth, int margin);

// Draws one layer of a part into `target` through `skeletonToPixel` (a cairo matrix mapping
// skeleton space to target pixels), tinted by multiplication with `tint`.
// `ink`, when known, bounds the drawing in skeleton space (speeds up tinting).
void ComposePart(cairo_surface_t* target, const cairo_matrix_t& skeletonToPixel, const PartDraw& part, Layer layer,
                 double lineWidth, Rgb tint, const Box* ink = nullptr);

// A matrix mapping the skeleton box `box` into the pixel rectangle (x, y, w, h), centred and
// uniformly scaled; the scale is at most `maxScale`.
cairo_matrix_t FitMatrix(const Box& box, double x, double y, double w, double h, double maxScale, double* scaleOut);

// Makes the outermost `width` pixels of the surface transparent.
void ClearBorder(cairo_surface_t* surface, int width);

// Multiplies the premultiplied pixels inside the rectangle by `tint`.
void TintPixels(cairo_surface_t* surface, Rgb tint);

}  // namespace ArtGen
