#pragma once
// A CPU canvas of premultiplied RGBA8 pixels with a bilinear, affine textured-quad blitter:
// the software path of the skeleton drawer. SDL's software renderer draws rotated triangles
// about nine times slower per pixel than upright copies, so a character is composed here
// once per pose and then shown as one upright texture.
//
// Pixels are uint32 values holding the bytes R, G, B, A in memory order (SDL's RGBA32),
// premultiplied by alpha. Sources are premultiplied pages made once per texture
// (PremultipliedPage::Of) and converted tile by tile as regions are drawn. Drawing blends
// "over" the canvas. Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/fwd.h"
#include "engine/render/image.h"

namespace Engine {

// A texture's pixels, premultiplied, for the blitter. A page made from a texture (Of) converts
// its texels in square tiles when a region first needs them (Prepare), so a character drawn from
// a few regions of a large atlas neither waits for nor keeps the rest of it: the unconverted
// tiles are never written, so their memory is never made resident.
class PremultipliedPage {
public:
    static constexpr int TILE = 64;   // texels per tile side

    PremultipliedPage() = default;
    // From straight RGBA8 rows (w * h * 4 bytes), converted at once.
    static PremultipliedPage FromRGBA(int w, int h, std::span<const uint8_t> rgba);
    // The page of a texture, made on first use and shared while the texture lives; its tiles
    // are converted by Prepare.
    static std::shared_ptr<const PremultipliedPage> Of(const TexturePtr& texture);

    int width() const { return _w; }
    int height() const { return _h; }
    // Converts the tiles `region` touches that are not converted yet (from the texture the page
    // was made of; transparent when that texture is gone).
    void Prepare(const PixelRect& region) const;
    // Row-major premultiplied texels; only prepared tiles hold defined values.
    const uint32_t* data() const { return _px.get(); }
    size_t preparedTiles() const;

private:
    void ConvertTile(int tx, int ty, const Texture* source) const;

    int _w = 0, _h = 0, _tilesX = 0, _tilesY = 0;
    std::unique_ptr<uint32_t[]> _px;
    mutable std::vector<uint8_t> _ready;   // per tile, row-major
    std::weak_ptr<const Texture> _source;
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
    // Draws the pixel rectangle `region` of `page`, its unit square (u right, v down from the
    // region's top edge) mapped to canvas pixels by `regionToPixel`, multiplied by the straight
    // colour `tint`. Pixels whose centres fall inside the mapped quad are drawn; samples are
    // clamped to the region, so neighbours in an atlas never bleed in. Any affine map works
    // (rotation, mirroring, shear); a degenerate one draws nothing.
    void DrawRegion(const PremultipliedPage& page, const PixelRect& region, const Affine2D& regionToPixel, Color tint);
    // The canvas as straight (non-premultiplied) RGBA8 rows, for a texture.
    void ToStraightRGBA(std::vector<uint8_t>& out) const;

private:
    int _w = 0, _h = 0;
    std::vector<uint32_t> _px;
};

}  // namespace Engine
