#pragma once
// CPU images in pixel space (origin top-left, rows top to bottom) and PNG files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace Engine {

// A rectangle of whole pixels; origin top-left, y grows downwards (SDL's convention).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    constexpr PixelRect Intersect(const PixelRect& o) const {
        const int x0 = x > o.x ? x : o.x, y0 = y > o.y ? y : o.y;
        const int x1 = (x + w) < (o.x + o.w) ? (x + w) : (o.x + o.w);
        const int y1 = (y + h) < (o.y + o.h) ? (y + h) : (o.y + o.h);
        return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    }
    constexpr bool operator==(const PixelRect&) const = default;
};

struct PixelSize {
    int w = 0, h = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

// An RGB24 image: `rgb` holds w * h * 3 bytes, rows top to bottom, no padding.
struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;

    struct Pixel {
        uint8_t r = 0, g = 0, b = 0;
        constexpr bool operator==(const Pixel&) const = default;
    };
    // The pixel at (x, y); black outside the image.
    Pixel At(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return {};
        const size_t i = (static_cast<size_t>(y) * w + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Writes `image` as a PNG file, atomically (the old file stays on failure). False with a log
// line on failure (empty image, unwritable folder, full disk).
bool WritePng(const Image& image, const std::filesystem::path& path);
// Reads a PNG file into RGB24 (alpha dropped); nothing + a log line naming the path when it is
// missing, not a PNG, damaged or too large (see png.h).
std::optional<Image> ReadImageFile(const std::filesystem::path& path);

}  // namespace Engine
