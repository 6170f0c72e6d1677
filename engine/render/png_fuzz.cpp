// Feeds arbitrary bytes to the PNG decoder, both outputs: it must never crash, never write
// outside the rows it was given, and accept only pictures within the size limits.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);
    // Pictures this large are real but slow to fill on every run; the header checks that
    // refuse them are exercised all the same.
    constexpr int64_t FUZZ_PIXELS = int64_t{1} << 20;
    {
        Engine::PngDecoder decoder(file);
        if (!decoder.ok()) return 0;
        const int w = decoder.width(), h = decoder.height();
        if (w < 1 || h < 1 || w > Engine::MAX_PNG_SIDE || h > Engine::MAX_PNG_SIDE ||
            int64_t{w} * h > Engine::MAX_PNG_PIXELS)
            __builtin_trap();
        if (int64_t{w} * h > FUZZ_PIXELS) return 0;
        // Rows wider than the picture: the decoder must honour the pitch.
        const size_t pitch = static_cast<size_t>(w) + 3;
        std::vector<uint32_t> texels(pitch * h);
        bool opaque = false;
        if (decoder.DecodeArgb(texels.data(), pitch, &opaque) && decoder.DecodeArgb(texels.data(), pitch))
            __builtin_trap();   // a decoder decodes once
    }
    Engine::PngDecoder decoder(file);
    if (!decoder.ok()) __builtin_trap();   // the same bytes gave a header above
    std::vector<uint8_t> rgb(static_cast<size_t>(decoder.width()) * decoder.height() * 3);
    decoder.DecodeRgb(rgb.data());
    return 0;
}
