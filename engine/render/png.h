#pragma once
// PNG files in memory: a decoder that reads the header first and then the pixels straight into
// a buffer the caller owns, and an encoder to bytes. Every PNG kind (grey, palette, 16-bit,
// interlaced, tRNS transparency) decodes to 8-bit channels; no gamma or colour management.
//
// Untrusted input: each picture is limited to MAX_PNG_SIDE per side and MAX_PNG_PIXELS in all,
// checked before any pixel memory is asked for, so a small file that claims a huge picture
// (a decompression bomb) costs nothing. A decoder is used by one thread at a time; separate
// decoders run on separate threads freely.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct spng_ctx;

namespace Engine {

constexpr int MAX_PNG_SIDE = 16384;
constexpr int64_t MAX_PNG_PIXELS = int64_t{4096} * 4096;   // 64 MiB of RGBA

class PngDecoder {
public:
    // Reads the signature and the header of `file`, which must outlive the decoder. On failure
    // ok() is false and error() says why ("not a PNG file", "truncated", "too large ...").
    explicit PngDecoder(std::span<const uint8_t> file);
    ~PngDecoder();
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }
    int width() const { return _w; }
    int height() const { return _h; }

    // Decodes to texels 0xAARRGGBB (uint32, SDL's ARGB8888): `pitch` texels from one row to the
    // next, top row first, height() rows. `opaque` (when given) answers whether every alpha is
    // 255. False with error() set on a damaged file; the rows may then be partly written.
    // Decodes once: a second call fails.
    bool DecodeArgb(uint32_t* out, size_t pitch, bool* opaque = nullptr);
    // Decodes to RGB24 rows of width() * 3 bytes, no padding; alpha is dropped.
    bool DecodeRgb(uint8_t* out);

private:
    bool Fail(std::string error);
    bool DecodePlainRgba(uint32_t* out, size_t pitch, bool* opaque);

    spng_ctx* _ctx = nullptr;
    int _w = 0, _h = 0;
    bool _interlaced = false;
    bool _plainRgba = false;   // 8-bit RGBA, not interlaced: decoded by DecodePlainRgba
    std::span<const uint8_t> _file;
    bool _used = false;
    std::string _error;
};

// Encodes `w` x `h` pixels of `channels` bytes each (3 = RGB, 4 = RGBA), rows tightly packed,
// top row first. Nothing, with `error` set, for bad sizes or when encoding fails.
std::optional<std::vector<uint8_t>> EncodePng(int w, int h, int channels, std::span<const uint8_t> pixels,
                                              std::string* error = nullptr);

}  // namespace Engine
