/*
 * Checks the PNG decoder and encoder against a small computed picture, against spng itself and
 * against damaged files. Test files come either from spng directly, which allows every colour kind
 * and row filter used here, or from EncodePng. Each file is decoded to texels or RGB bytes and
 * compared pixel by pixel with what its format can hold. Since a decoder works only once and keeps
 * a view of the file bytes, each decode gets a fresh decoder and the bytes stay alive beside it.
 * The failure cases start from a good file and cut it, flip a bit or rewrite its header.
 */
#include "engine/render/png.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr int W = 5, H = 3;   // odd sizes: every interlace pass has a partial row

// Four bytes in r, g, b, a order without padding, the same layout as an RGBA pixel, so pixels can
// be copied with memcpy.
struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// The largest values, at x = 4 and y = 2, are 170, 165, 120 and 240, so no channel wraps. Column 0
// is opaque and the rest of row 0 has alpha 0 with colour still present, which shows whether
// transparent texels keep their colour. Texel (2, 1) is 90, 85, 60, 60.
Rgba Expected(int x, int y) {
    return {static_cast<uint8_t>(x * 40 + 10), static_cast<uint8_t>(y * 80 + 5), static_cast<uint8_t>((x + y) * 20),
            static_cast<uint8_t>(x == 0 ? 255 : x * y * 30)};
}

// The inverse of the decoder's 0xAARRGGBB packing; each cast keeps the low 8 bits of the shifted
// value.
Rgba FromArgb(uint32_t v) {
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
            static_cast<uint8_t>(v >> 24)};
}

// Bytes of a PNG that spng writes from samples in the file's own layout.
std::vector<uint8_t> SpngEncode(const spng_ihdr& header, const std::vector<uint8_t>& raw, int filterChoice = -1,
                                const spng_plte* plte = nullptr, const spng_trns* trns = nullptr) {
    spng_ihdr ihdr = header;
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    // -1 leaves the filter choice at spng's default.
    if (filterChoice >= 0) spng_set_option(ctx, SPNG_FILTER_CHOICE, filterChoice);
    EXPECT_EQ(spng_set_ihdr(ctx, &ihdr), 0);
    if (plte) {
        EXPECT_EQ(spng_set_plte(ctx, const_cast<spng_plte*>(plte)), 0);
    }
    if (trns) {
        EXPECT_EQ(spng_set_trns(ctx, const_cast<spng_trns*>(trns)), 0);
    }
    // SPNG_FMT_PNG says that the samples already have the layout the header describes, so raw must
    // hold exactly that many bytes.
    EXPECT_EQ(spng_encode_image(ctx, raw.data(), raw.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE), 0);
    size_t len = 0;
    int error = 0;
    auto* buffer = static_cast<uint8_t*>(spng_get_png_buffer(ctx, &len, &error));
    std::vector<uint8_t> out(buffer, buffer + len);
    // The caller owns the malloc'ed buffer, so it is released here once its bytes are copied.
    std::free(buffer);
    spng_ctx_free(ctx);
    return out;
}

// A PNG of the given kind holding the Expected() picture as far as the kind can.
std::vector<uint8_t> EncodeKind(uint8_t colorType, uint8_t depth, bool interlaced) {
    std::vector<uint8_t> raw;
    spng_plte plte{};
    spng_trns trns{};
    auto put16 = [&](uint8_t v) {
        // Times 257 repeats the byte in both halves: 90 becomes 23130 = 0x5A5A. Reducing it to 8
        // bits gives 90 again, so the 16-bit file can be held to the same picture.
        const uint16_t s = static_cast<uint16_t>(v * 257);   // host-endian, as spng takes them
        uint8_t b[2];
        std::memcpy(b, &s, 2);
        raw.insert(raw.end(), b, b + 2);
    };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Rgba p = Expected(x, y);
            // Only RGBA honours a depth of 16; the other kinds write one byte per sample and need
            // depth 8. Grey kinds take the red channel as their grey.
            switch (colorType) {
                case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA:
                    if (depth == 16) {
                        for (uint8_t v : {p.r, p.g, p.b, p.a}) put16(v);
                    } else {
                        raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
                    }
                    break;
                case SPNG_COLOR_TYPE_TRUECOLOR: raw.insert(raw.end(), {p.r, p.g, p.b}); break;
                case SPNG_COLOR_TYPE_GRAYSCALE: raw.push_back(p.r); break;
                case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA: raw.insert(raw.end(), {p.r, p.a}); break;
                case SPNG_COLOR_TYPE_INDEXED: {
                    // Each pixel gets a palette entry of its own, so the 15 entries hold the
                    // picture without loss: (2, 1) is entry 7. Colour goes into the palette and
                    // alpha into tRNS under the same index.
                    const auto i = static_cast<uint8_t>(y * W + x);
                    plte.entries[i] = {p.r, p.g, p.b, 0};
                    trns.type3_alpha[i] = p.a;
                    raw.push_back(i);
                    break;
                }
            }
        }
    // The two zeros are the compression and filter methods, the only values PNG defines; 1 in the
    // last field selects Adam7 interlacing.
    const spng_ihdr ihdr{W, H, depth, colorType, 0, 0, static_cast<uint8_t>(interlaced ? 1 : 0)};
    if (colorType != SPNG_COLOR_TYPE_INDEXED) return SpngEncode(ihdr, raw);
    plte.n_entries = W * H;
    trns.n_type3_entries = W * H;
    return SpngEncode(ihdr, raw, -1, &plte, &trns);
}

TEST(PngDecoder, EveryKindOfPngDecodesToTheSameTexels) {
    struct Case {
        const char* name;
        uint8_t colorType, depth;
        bool interlaced;
        std::function<Rgba(Rgba)> seen;   // what the file can hold of the picture
    };
    const auto same = [](Rgba p) { return p; };
    const auto noAlpha = [](Rgba p) { return Rgba{p.r, p.g, p.b, 255}; };
    const auto grey = [](Rgba p) { return Rgba{p.r, p.r, p.r, 255}; };
    const auto greyAlpha = [](Rgba p) { return Rgba{p.r, p.r, p.r, p.a}; };
    const Case cases[] = {
        {"rgba8", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, false, same},
        {"rgba8 interlaced", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, true, same},
        {"rgba16", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 16, false, same},
        {"rgb8", SPNG_COLOR_TYPE_TRUECOLOR, 8, false, noAlpha},
        {"grey8", SPNG_COLOR_TYPE_GRAYSCALE, 8, false, grey},
        {"grey+alpha8", SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, false, greyAlpha},
        {"palette with tRNS", SPNG_COLOR_TYPE_INDEXED, 8, false, same},
    };
    for (const Case& c : cases) {
        const auto file = EncodeKind(c.colorType, c.depth, c.interlaced);
        constexpr size_t PITCH = W + 2;   // wider rows than the picture: the padding stays untouched
        std::vector<uint32_t> texels(PITCH * H, 0x12345678u);
        PngDecoder decoder(file);
        ASSERT_TRUE(decoder.ok()) << c.name << ": " << decoder.error();
        EXPECT_EQ(decoder.width(), W);
        EXPECT_EQ(decoder.height(), H);
        // Starts as true, so a decoder that left it unset would fail on the kinds that have alpha.
        bool opaque = true;
        ASSERT_TRUE(decoder.DecodeArgb(texels.data(), PITCH, &opaque)) << c.name << ": " << decoder.error();
        bool allOpaque = true;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const Rgba want = c.seen(Expected(x, y));
                allOpaque &= want.a == 255;
                EXPECT_EQ(FromArgb(texels[y * PITCH + x]), want) << c.name << " at " << x << "," << y;
            }
            // The first padding texel of the row must still hold the fill value, so neither the
            // decode nor the swizzle ran past the picture.
            EXPECT_EQ(texels[y * PITCH + W], 0x12345678u) << c.name;
        }
        EXPECT_EQ(opaque, allOpaque) << c.name;
        EXPECT_FALSE(decoder.DecodeArgb(texels.data(), PITCH)) << c.name << ": decodes once";

        // The first decoder is used up, so the RGB output needs its own.
        PngDecoder rgbDecoder(file);
        std::vector<uint8_t> rgb(W * H * 3);
        ASSERT_TRUE(rgbDecoder.DecodeRgb(rgb.data())) << c.name << ": " << rgbDecoder.error();
        for (int i = 0; i < W * H; ++i) {
            const Rgba want = c.seen(Expected(i % W, i / W));
            // Alpha is set to 255 on both sides because RGB24 has none. The colour must come
            // through unblended: texel (1, 0) has alpha 0 and still gives 50, 5, 20.
            EXPECT_EQ((Rgba{rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 255}), (Rgba{want.r, want.g, want.b, 255}))
                << c.name << " rgb at " << i;
        }
    }
}

// 8-bit RGBA has a decoder of its own (png.cpp); each row filter must give what spng gives.
TEST(PngDecoder, EveryRowFilterOfPlainRgbaMatchesSpng) {
    // A row is 37 * 4 = 148 bytes, nine blocks of 16 and 4 left over, so loops that work in blocks
    // also run their tail.
    constexpr int FW = 37, FH = 9;
    std::vector<uint8_t> rgba(FW * FH * 4);
    uint32_t seed = 12345;
    for (size_t i = 0; i < rgba.size(); ++i) {
        // A fixed seed and unsigned wraparound give the same noise on every run. The noise is
        // taken from bit 16 up because the low bits of such a generator repeat quickly.
        seed = seed * 1103515245u + 12345u;
        // Smooth ramps with noise: every predictor wins somewhere and sums wrap past 255.
        rgba[i] = static_cast<uint8_t>((i % 4) * 60 + (i / 4) % FW * 5 + (i / (FW * 4)) * 20 + ((seed >> 16) & 15));
    }
    // 8-bit RGBA without interlacing is exactly what sends DecodeArgb to DecodePlainRgba.
    const spng_ihdr ihdr{FW, FH, 8, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 0, 0, 0};
    // The first five choices allow a single filter type; the last lets spng pick one for each row.
    for (const int choice : {SPNG_FILTER_CHOICE_NONE, SPNG_FILTER_CHOICE_SUB, SPNG_FILTER_CHOICE_UP,
                             SPNG_FILTER_CHOICE_AVG, SPNG_FILTER_CHOICE_PAETH, SPNG_FILTER_CHOICE_ALL}) {
        const std::vector<uint8_t> file = SpngEncode(ihdr, rgba, choice);
        spng_ctx* ref = spng_ctx_new(0);
        spng_set_png_buffer(ref, file.data(), file.size());
        std::vector<uint8_t> want(rgba.size());
        ASSERT_EQ(spng_decode_image(ref, want.data(), want.size(), SPNG_FMT_RGBA8, 0), 0);
        spng_ctx_free(ref);
        // Settles that the file and the reference are right before the decoder under test is
        // judged by them.
        ASSERT_EQ(want, rgba) << "filter choice " << choice;

        PngDecoder decoder(file);
        std::vector<uint32_t> texels(FW * FH);
        ASSERT_TRUE(decoder.DecodeArgb(texels.data(), FW)) << choice << ": " << decoder.error();
        for (int i = 0; i < FW * FH; ++i)
            ASSERT_EQ(FromArgb(texels[i]), (Rgba{want[i * 4], want[i * 4 + 1], want[i * 4 + 2], want[i * 4 + 3]}))
                << "filter choice " << choice << ", texel " << i;
    }
}

TEST(EncodePng, RoundTripsRgbAndRgbaAndRefusesBadSizes) {
    std::vector<uint8_t> rgba(W * H * 4), rgb(W * H * 3);
    for (int i = 0; i < W * H; ++i) {
        const Rgba p = Expected(i % W, i / W);
        std::memcpy(&rgba[i * 4], &p, 4);
        // Copies r, g and b and leaves out the alpha that follows them.
        std::memcpy(&rgb[i * 3], &p, 3);
    }
    // The two channel counts also take different decoding paths: 3 goes through spng, 4 through
    // DecodePlainRgba.
    for (const int channels : {3, 4}) {
        const auto file = EncodePng(W, H, channels, channels == 4 ? rgba : rgb);
        ASSERT_TRUE(file);
        PngDecoder decoder(*file);
        std::vector<uint32_t> texels(W * H);
        ASSERT_TRUE(decoder.DecodeArgb(texels.data(), W));
        for (int i = 0; i < W * H; ++i) {
            Rgba want = Expected(i % W, i / W);
            // A file without alpha decodes as opaque.
            if (channels == 3) want.a = 255;
            EXPECT_EQ(FromArgb(texels[i]), want) << channels << " channels, texel " << i;
        }
    }
    std::string why;
    EXPECT_FALSE(EncodePng(0, 3, 4, rgba, &why));
    EXPECT_FALSE(why.empty());
    // No error string is passed from here on: a refusal must also work when nobody asks for the
    // reason.
    EXPECT_FALSE(EncodePng(W, H, 2, rgba));
    // The picture needs 5 * 3 * 4 = 60 bytes and gets 10.
    EXPECT_FALSE(EncodePng(W, H, 4, std::span(rgba).first(10)));
    // The bytes are enough for the one row, so only the side limit can refuse this.
    EXPECT_FALSE(EncodePng(MAX_PNG_SIDE + 1, 1, 3, std::vector<uint8_t>((MAX_PNG_SIDE + 1) * 3)));
}

// The CRC-32 that PNG chunks use, bit by bit: it starts from all ones, works from the lowest bit
// up and is inverted at the end.
uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // 0u - (c & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// PNG stores its integers with the highest byte first: 5000 = 0x1388 is written as 00 00 13 88.
void PutBe32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24), p[1] = static_cast<uint8_t>(v >> 16), p[2] = static_cast<uint8_t>(v >> 8),
    p[3] = static_cast<uint8_t>(v);
}

// `file` with the header's size replaced and its CRC made right again: a small file that
// claims a big picture.
std::vector<uint8_t> ClaimSize(std::vector<uint8_t> file, uint32_t w, uint32_t h) {
    // signature (8), IHDR length (4), "IHDR" (4), width, height, ... , CRC after 13 data bytes
    PutBe32(&file[16], w);
    PutBe32(&file[20], h);
    // The CRC covers the chunk type and its data, 4 + 13 = 17 bytes from offset 12, and is stored
    // right after them at 12 + 17 = 29. With a stale CRC the header could be refused for that
    // instead of for its size.
    PutBe32(&file[29], Crc32(&file[12], 17));
    // The file was taken by value, so the caller's good copy stays intact for further cases.
    return file;
}

TEST(PngDecoder, DamagedOrHugeFilesFailWithAReason) {
    std::vector<uint8_t> big(64 * 48 * 4);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7 + i / 13);
    const std::vector<uint8_t> good = *EncodePng(64, 48, 4, big);
    std::vector<uint8_t> flipped = good;
    // DecodePlainRgba skips the chunk CRCs, so this flip has to be caught by the zlib stream's own
    // checks.
    flipped[good.size() / 2] ^= 0x40;   // inside the pixel data
    // Three channels need 64 * 48 * 3 = 9216 bytes; the encoder takes them from the front of the
    // longer buffer.
    const std::vector<uint8_t> rgb = *EncodePng(64, 48, 3, big);   // decoded by spng
    std::vector<uint8_t> flippedRgb = rgb;
    flippedRgb[rgb.size() / 2] ^= 0x40;
    const std::string text = "certainly not a picture";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // Whether the constructor accepts the file. Cases with true must pass the header checks
        // and fail only while decoding.
        bool headerOk;
        const char* reason;   // part of error()
    };
    // 5000 x 5000 keeps each side within 16384 but makes 25000000 pixels, over the limit of
    // 16777216. 64 x 4000 passes both limits, yet needs 257 * 4000 = 1028000 filtered bytes where
    // the stream holds 257 * 48 = 12336.
    const Case cases[] = {
        {"empty", {}, false, "empty"},
        {"text", {text.begin(), text.end()}, false, "not a PNG"},
        {"signature only", {good.begin(), good.begin() + 8}, false, ""},
        {"cut in the header", {good.begin(), good.begin() + 20}, false, ""},
        {"cut in the pixels", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}, true, "truncated"},
        {"damaged pixels", flipped, true, "damaged"},
        {"rgb cut in the pixels", {rgb.begin(), rgb.begin() + static_cast<long>(rgb.size() / 2)}, true, ""},
        {"rgb damaged pixels", flippedRgb, true, ""},
        {"too wide", ClaimSize(good, MAX_PNG_SIDE + 1, 1), false, "too large"},
        {"too many pixels", ClaimSize(good, 5000, 5000), false, "too large"},
        {"more rows than the data hold", ClaimSize(good, 64, 4000), true, "too little pixel data"},
        {"zero size", ClaimSize(good, 0, 16), false, ""},
    };
    for (const Case& c : cases) {
        PngDecoder decoder(c.bytes);
        EXPECT_EQ(decoder.ok(), c.headerOk) << c.name << ": " << decoder.error();
        // A refused header leaves the size at 0 x 0; at least 1 x 1 gives the decoder a real
        // buffer, so a failure cannot come from missing room.
        const size_t w = static_cast<size_t>(std::max(decoder.width(), 1)), h = static_cast<size_t>(std::max(decoder.height(), 1));
        std::vector<uint32_t> texels(w * h);
        EXPECT_FALSE(decoder.DecodeArgb(texels.data(), w)) << c.name;
        // ok() reports an empty error text, so a decode that fails after a good header must turn
        // it false as well.
        EXPECT_FALSE(decoder.ok()) << c.name;
        EXPECT_NE(decoder.error().find(c.reason), std::string::npos) << c.name << ": " << decoder.error();
        EXPECT_FALSE(decoder.error().empty()) << c.name;
        PngDecoder rgbDecoder(c.bytes);
        std::vector<uint8_t> out(w * h * 3);
        EXPECT_FALSE(rgbDecoder.DecodeRgb(out.data())) << c.name;
    }
}

}  // namespace
}  // namespace Engine
