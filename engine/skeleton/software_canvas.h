#pragma once
// A CPU canvas of premultiplied RGBA8 pixels with a bilinear, affine textured-quad blitter:
// the software path of the skeleton drawer. SDL's software renderer draws rotated triangles
// about nine times slower per pixel than upright copies, so a character is composed here
// once per pose and then shown as one upright texture.
//
// Pixels are uint32 values holding the bytes R, G, B, A in memory order (SDL's RGBA32),
// premultiplied by alpha. Sources are premultiplied pages made once per texture
// (PremultipliedPage::Of) and converted region by region as regions are drawn. Drawing blends
// "over" the canvas. A canvas belongs to one thread at a time; canvases on different threads
// may draw from the same pages at once (see PremultipliedPage).
#include <climits>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/fwd.h"
#include "engine/render/image.h"

namespace Engine {

// A texture's pixels, premultiplied, for the blitter. A page made from a texture (Of) converts
// the texels of a region when the region is first drawn (Prepare) and keeps each region in a
// block of its own, so a character drawn from a few regions of a large atlas neither waits for
// nor keeps the rest of it, and the memory it touches is only the regions' own.
class PremultipliedPage {
public:
    // The texels of one region: page texel (x, y) of the region is at data[(y - y0) * stride +
    // (x - x0)]. Null data: nothing to draw.
    struct Texels {
        const uint32_t* data = nullptr;
        int stride = 0;
        int x0 = 0, y0 = 0;
    };

    PremultipliedPage();
    ~PremultipliedPage();
    PremultipliedPage(PremultipliedPage&&) noexcept;
    PremultipliedPage& operator=(PremultipliedPage&&) noexcept;

    // From straight RGBA8 rows (w * h * 4 bytes), converted at once.
    static PremultipliedPage FromRGBA(int w, int h, std::span<const uint8_t> rgba);
    // The page of a texture, made on first use and shared while the texture lives; its regions
    // are converted by Prepare. Main thread only.
    static std::shared_ptr<const PremultipliedPage> Of(const TexturePtr& texture);

    int width() const { return _w; }
    int height() const { return _h; }
    // The texels of `region` (clipped to the page), converted on the first call for that exact
    // rectangle from the texture the page was made of (transparent when that texture is gone).
    // Any thread; a call for a region another thread is converting waits for it. Texels stay
    // valid and unchanged while the page lives. A thread other than the main one must hold the
    // texture alive meanwhile (the page only watches it).
    Texels Prepare(const PixelRect& region) const;
    // Regions converted so far (0 for a page converted at once).
    size_t preparedRegions() const;
    // Whether Prepare(region) would answer at once (converted, or the page converted at once).
    bool IsPrepared(const PixelRect& region) const;

private:
    struct Lazy;
    int _w = 0, _h = 0;
    std::unique_ptr<uint32_t[]> _whole;   // every texel (FromRGBA)
    std::unique_ptr<Lazy> _lazy;          // regions of a texture (Of)
};

class SoftwareCanvas {
public:
    // SSE2 inner loop where the CPU has it (the default); off: the portable loop, which gives
    // the same pixels (tests compare them).
    static bool simd();
    static void setSimd(bool on);

    int width() const { return _w; }
    int height() const { return _h; }
    const std::vector<uint32_t>& pixels() const { return _px; }

    // Resizes (when needed) and fills with transparent black.
    void Reset(int w, int h);
    // Resizes without filling: rows hold anything until ClearRows (composing in bands, where
    // each band clears its own rows on its own thread).
    void Resize(int w, int h);
    // Fills rows [begin, end) with transparent black.
    void ClearRows(int begin, int end);
    // Draws the pixel rectangle `region` of `page`, its unit square (u right, v down from the
    // region's top edge) mapped to canvas pixels by `regionToPixel`, multiplied by the straight
    // colour `tint`. Pixels whose centres fall inside the mapped quad are drawn; samples are
    // clamped to the region, so neighbours in an atlas never bleed in. Any affine map works
    // (rotation, mirroring, shear); a degenerate one draws nothing.
    // Only canvas rows [rowBegin, rowEnd) are touched: threads may draw different rows of one
    // canvas at once, and a picture drawn in bands is the picture drawn whole.
    void DrawRegion(const PremultipliedPage& page, const PixelRect& region, const Affine2D& regionToPixel, Color tint,
                    int rowBegin = 0, int rowEnd = INT_MAX);
    // The canvas as straight (non-premultiplied) RGBA8 rows, for a texture.
    void ToStraightRGBA(std::vector<uint8_t>& out) const;
    // Rows [begin, end) of it into `out`, which holds width() * height() * 4 bytes (row y at
    // out + y * width() * 4).
    void ToStraightRGBARows(uint8_t* out, int begin, int end) const;

private:
    int _w = 0, _h = 0;
    std::vector<uint32_t> _px;
};

}  // namespace Engine
