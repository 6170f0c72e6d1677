/*
 * Rasterises shape parts with cairo by running a part's draw function through a Pen bound to one
 * layer. Measuring replays the drawing into a recording surface, and the resulting box sizes the
 * cropped picture, so rendering a part draws it twice. Composing draws the layer into a temporary
 * surface, tints it there and paints it over the target. Skeleton y points up and cairo y down, so
 * measuring, rendering and FitMatrix each negate the y scale.
 */
#include "tools/artgen/render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ArtGen {

// Empty boxes are skipped on either side, so a default Box can start a union without pulling it
// towards the origin.
void Box::Add(const Box& b) {
    if (b.empty()) return;
    if (empty()) {
        *this = b;
        return;
    }
    x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
}

Surface NewSurface(int w, int h) {
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1)));
}

std::optional<Box> MeasurePart(const PartDraw& part, Layer layer, double lineWidth) {
    // Null extents make the recording unbounded, so ink at negative coordinates is measured too.
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    cairo_scale(cr, 1, -1);
    Pen pen(cr, layer, lineWidth);
    part.draw(pen);
    cairo_destroy(cr);
    double x, y, w, h;
    cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
    cairo_surface_destroy(rec);
    if (w <= 0 || h <= 0) return std::nullopt;
    // Undoes the flip: ink from skeleton y 100 to 150 is recorded as y = -150, h = 50, giving y0 =
    // 100 and y1 = 150.
    return Box{x, -(y + h), x + w, -y};
}

std::optional<PartPicture> RenderPart(const PartDraw& part, Layer layer, double scale, double lineWidth, int margin) {
    const auto box = MeasurePart(part, layer, lineWidth);
    if (!box) return std::nullopt;
    const int w = static_cast<int>(std::ceil(box->width() * scale)) + 2 * margin;
    const int h = static_cast<int>(std::ceil(box->height() * scale)) + 2 * margin;
    PartPicture pic;
    pic.surface = NewSurface(w, h);
    pic.width = w, pic.height = h;
    cairo_t* cr = cairo_create(pic.surface.get());
    cairo_translate(cr, margin - box->x0 * scale, margin + box->y1 * scale);
    cairo_scale(cr, scale, -scale);
    Pen pen(cr, layer, lineWidth);
    part.draw(pen);
    cairo_destroy(cr);
    // Antialiasing may reach a hair past the measured ink; the margin stays clear.
    ClearBorder(pic.surface.get(), margin);
    pic.unitsW = w / scale, pic.unitsH = h / scale;
    // Rounding the size up leaves the ink slightly off the middle, so the centre is that of the
    // whole picture: with x0 = 10, ink width 10.3, scale 2 and margin 2, w is 25 and the centre x
    // is 15.25, not 15.15.
    pic.centre = {box->x0 + (w / 2.0 - margin) / scale, box->y1 - (h / 2.0 - margin) / scale};
    return pic;
}

void ClearBorder(cairo_surface_t* surface, int width) {
    cairo_t* cr = cairo_create(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_rectangle(cr, width, h - width, w - 2 * width, -(h - 2 * width));   // the inside, reversed: a hole
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void TintPixels(cairo_surface_t* surface, Rgb tint) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Factors run to 256, not 255, so that a tint of 1 survives the shift by 8 unchanged: 255 *
    // 256 >> 8 = 255, while 0.5 gives 255 * 128 >> 8 = 127.
    const uint32_t tr = static_cast<uint32_t>(std::lround(std::clamp(tint.r, 0.0, 1.0) * 256));
    const uint32_t tg = static_cast<uint32_t>(std::lround(std::clamp(tint.g, 0.0, 1.0) * 256));
    const uint32_t tb = static_cast<uint32_t>(std::lround(std::clamp(tint.b, 0.0, 1.0) * 256));
    const uint32_t ta = static_cast<uint32_t>(std::lround(std::clamp(tint.a, 0.0, 1.0) * 256));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            if (p == 0) continue;
            const uint32_t a = (((p >> 24) & 0xff) * ta) >> 8;
            // Premultiplied colours must take the alpha factor as well as their own, and may not
            // exceed the new alpha.
            const uint32_t r = ((((p >> 16) & 0xff) * tr) >> 8) * ta >> 8;
            const uint32_t g = ((((p >> 8) & 0xff) * tg) >> 8) * ta >> 8;
            const uint32_t b = (((p & 0xff) * tb) >> 8) * ta >> 8;
            row[x] = (a << 24) | (std::min(r, a) << 16) | (std::min(g, a) << 8) | std::min(b, a);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void ComposePart(cairo_surface_t* target, const cairo_matrix_t& skeletonToPixel, const PartDraw& part, Layer layer,
                 double lineWidth, Rgb tint, const Box* ink) {
    const int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    int x0 = 0, y0 = 0, x1 = tw, y1 = th;
    if (ink) {
        // The ink box in target pixels, grown by the outline and a pixel of antialiasing.
        double xs[2] = {ink->x0, ink->x1}, ys[2] = {ink->y0, ink->y1};
        double lx = 1e30, ly = 1e30, hx = -1e30, hy = -1e30;
        // All four corners are mapped because the matrix may flip or rotate the box.
        for (double x : xs)
            for (double y : ys) {
                double px = x, py = y;
                cairo_matrix_transform_point(&skeletonToPixel, &px, &py);
                lx = std::min(lx, px), hx = std::max(hx, px), ly = std::min(ly, py), hy = std::max(hy, py);
            }
        x0 = std::max(0, static_cast<int>(std::floor(lx)) - 3), y0 = std::max(0, static_cast<int>(std::floor(ly)) - 3);
        x1 = std::min(tw, static_cast<int>(std::ceil(hx)) + 3), y1 = std::min(th, static_cast<int>(std::ceil(hy)) + 3);
        if (x1 <= x0 || y1 <= y0) return;
    }
    const int w = x1 - x0, h = y1 - y0;
    Surface tmp = NewSurface(w, h);
    cairo_t* cr = cairo_create(tmp.get());
    // Cairo applies the later transform first: points go through skeletonToPixel, then shift by
    // the crop origin.
    cairo_translate(cr, -x0, -y0);
    cairo_transform(cr, &skeletonToPixel);
    Pen pen(cr, layer, lineWidth);
    part.draw(pen);
    cairo_destroy(cr);
    const bool white = tint.r >= 1 && tint.g >= 1 && tint.b >= 1 && tint.a >= 1;
    if (!white) TintPixels(tmp.get(), tint);
    cairo_t* out = cairo_create(target);
    cairo_set_source_surface(out, tmp.get(), x0, y0);
    cairo_paint(out);
    cairo_destroy(out);
}

cairo_matrix_t FitMatrix(const Box& box, double x, double y, double w, double h, double maxScale, double* scaleOut) {
    // The tightest limit wins: a 100 x 200 box in a 300 x 300 rectangle with maxScale 2 gives
    // min(3, 1.5, 2) = 1.5. The 1e-6 floor avoids dividing by zero for a flat box.
    const double s = std::min({w / std::max(box.width(), 1e-6), h / std::max(box.height(), 1e-6), maxScale});
    const double cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    cairo_matrix_t m;
    cairo_matrix_init(&m, s, 0, 0, -s, x + w / 2 - cx * s, y + h / 2 + cy * s);
    if (scaleOut) *scaleOut = s;
    return m;
}

}  // namespace ArtGen
