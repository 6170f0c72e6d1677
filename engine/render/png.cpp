#include "engine/render/png.h"

#include <libdeflate.h>
#include <spng.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Engine {
namespace {

// Ancillary chunks (text, ICC profiles) are not used; these bound what a file can make us hold.
constexpr size_t MAX_CHUNK_BYTES = size_t{8} << 20;
constexpr size_t MAX_CHUNK_CACHE = size_t{32} << 20;

// Bytes R, G, B, A in memory (PNG's order) -> 0xAARRGGBB, from `src` to `dst` (which may be
// the same); answers the AND of the alphas so the caller learns opaqueness in the same pass.
uint32_t SwizzleRow(const void* src, uint32_t* dst, size_t n) {
    uint32_t alpha = 0xFF;
    const auto* from = static_cast<const uint8_t*>(src);
    size_t i = 0;
#if defined(__SSE2__)
    if constexpr (std::endian::native == std::endian::little) {
        const __m128i ag = _mm_set1_epi32(static_cast<int>(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
        __m128i alphas = _mm_set1_epi32(-1);
        for (; i + 4 <= n; i += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i * 4));
            const __m128i r = _mm_or_si128(_mm_and_si128(v, ag),
                                           _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low), _mm_slli_epi32(_mm_and_si128(v, low), 16)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), r);
            alphas = _mm_and_si128(alphas, v);
        }
        alignas(16) uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), alphas);
        alpha &= (lanes[0] & lanes[1] & lanes[2] & lanes[3]) >> 24;
    }
#endif
    for (; i < n; ++i) {
        uint32_t v;
        std::memcpy(&v, from + i * 4, 4);
        if constexpr (std::endian::native == std::endian::little)
            v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        else
            v = (v >> 8) | (v << 24);
        dst[i] = v;
        alpha &= v >> 24;
    }
    return alpha;
}

std::string Describe(int rc) {
    switch (rc) {
        case SPNG_ESIGNATURE: return "not a PNG file";
        case SPNG_IO_EOF:
        case SPNG_EIDAT_TOO_SHORT:
        case SPNG_EIDAT_STREAM: return std::string("truncated or damaged (") + spng_strerror(rc) + ")";
        case SPNG_EUSER_WIDTH:
        case SPNG_EUSER_HEIGHT: return "too large (more than " + std::to_string(MAX_PNG_SIDE) + " pixels a side)";
        default: return spng_strerror(rc);
    }
}

uint32_t BigEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// One row of 4-byte pixels unfiltered: `raw` (filter type first) and the row above `up` (the
// unfiltered bytes, zeros for the top row) give `out`. False for an unknown filter type.
bool UnfilterRow4(const uint8_t* raw, const uint8_t* up, uint8_t* out, size_t n) {
    const uint8_t type = *raw++;
    switch (type) {
        case 0: std::memcpy(out, raw, n); return true;
#if defined(__SSE2__)
        // Rows are whole pixels (n is a multiple of 4). Sub and average depend on the pixel to
        // the left: one pixel per step, kept in a register rather than read back from memory.
        case 1: {
            __m128i a = _mm_setzero_si128();
            for (size_t i = 0; i + 4 <= n; i += 4) {
                int32_t word;
                std::memcpy(&word, raw + i, 4);
                a = _mm_add_epi8(a, _mm_cvtsi32_si128(word));
                word = _mm_cvtsi128_si32(a);
                std::memcpy(out + i, &word, 4);
            }
            return true;
        }
        case 2: {
            size_t i = 0;
            for (; i + 16 <= n; i += 16) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + i));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(up + i));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_add_epi8(x, b));
            }
            for (; i < n; ++i) out[i] = static_cast<uint8_t>(raw[i] + up[i]);
            return true;
        }
        case 3: {
            // floor((a + b) / 2) = rounded-up average minus the dropped low bit.
            const __m128i one = _mm_set1_epi8(1);
            __m128i a = _mm_setzero_si128();
            for (size_t i = 0; i + 4 <= n; i += 4) {
                int32_t word;
                std::memcpy(&word, up + i, 4);
                const __m128i b = _mm_cvtsi32_si128(word);
                std::memcpy(&word, raw + i, 4);
                const __m128i x = _mm_cvtsi32_si128(word);
                const __m128i avg = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
                a = _mm_add_epi8(x, avg);
                word = _mm_cvtsi128_si32(a);
                std::memcpy(out + i, &word, 4);
            }
            return true;
        }
#else
        case 1:
            for (size_t i = 0; i < 4 && i < n; ++i) out[i] = raw[i];
            for (size_t i = 4; i < n; ++i) out[i] = static_cast<uint8_t>(raw[i] + out[i - 4]);
            return true;
        case 2:
            for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(raw[i] + up[i]);
            return true;
        case 3:
            for (size_t i = 0; i < 4 && i < n; ++i) out[i] = static_cast<uint8_t>(raw[i] + (up[i] >> 1));
            for (size_t i = 4; i < n; ++i) out[i] = static_cast<uint8_t>(raw[i] + ((out[i - 4] + up[i]) >> 1));
            return true;
#endif
        case 4: {
#if defined(__SSE2__)
            // One pixel per step, its four channels side by side in 16-bit lanes.
            const __m128i zero = _mm_setzero_si128();
            __m128i a = zero, c = zero;   // left and upper-left, unfiltered
            for (size_t i = 0; i + 4 <= n; i += 4) {
                int32_t word;
                std::memcpy(&word, up + i, 4);
                const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero);
                std::memcpy(&word, raw + i, 4);
                const __m128i x = _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero);
                // p - a = b - c, p - b = a - c, p - c = (b - c) + (a - c)
                __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
                __m128i pc = _mm_add_epi16(pa, pb);
                pa = _mm_max_epi16(pa, _mm_sub_epi16(zero, pa));
                pb = _mm_max_epi16(pb, _mm_sub_epi16(zero, pb));
                pc = _mm_max_epi16(pc, _mm_sub_epi16(zero, pc));
                const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
                const __m128i isA = _mm_cmpeq_epi16(smallest, pa), isB = _mm_cmpeq_epi16(smallest, pb);
                const __m128i bOrC = _mm_or_si128(_mm_and_si128(isB, b), _mm_andnot_si128(isB, c));
                const __m128i pred = _mm_or_si128(_mm_and_si128(isA, a), _mm_andnot_si128(isA, bOrC));
                a = _mm_and_si128(_mm_add_epi16(x, pred), _mm_set1_epi16(0xFF));
                c = b;
                word = _mm_cvtsi128_si32(_mm_packus_epi16(a, a));
                std::memcpy(out + i, &word, 4);
            }
#else
            for (size_t i = 0; i < n; ++i) {
                const int a = i >= 4 ? out[i - 4] : 0, b = up[i], c = i >= 4 ? up[i - 4] : 0;
                const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                const int pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                out[i] = static_cast<uint8_t>(raw[i] + pred);
            }
#endif
            return true;
        }
        default: return false;
    }
}

}  // namespace

PngDecoder::PngDecoder(std::span<const uint8_t> file) {
    _ctx = spng_ctx_new(0);
    if (!_ctx) {
        Fail("out of memory");
        return;
    }
    spng_set_image_limits(_ctx, MAX_PNG_SIDE, MAX_PNG_SIDE);
    spng_set_chunk_limits(_ctx, MAX_CHUNK_BYTES, MAX_CHUNK_CACHE);
    if (file.empty()) {
        Fail("empty file");
        return;
    }
    // Said first, so a file of another kind is named as such even when it is shorter than a
    // PNG header.
    static constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(file.data(), SIGNATURE, std::min(file.size(), sizeof SIGNATURE)) != 0) {
        Fail("not a PNG file");
        return;
    }
    if (const int rc = spng_set_png_buffer(_ctx, file.data(), file.size())) {
        Fail(Describe(rc));
        return;
    }
    spng_ihdr ihdr{};
    if (const int rc = spng_get_ihdr(_ctx, &ihdr)) {
        Fail(Describe(rc));
        return;
    }
    if (static_cast<int64_t>(ihdr.width) * ihdr.height > MAX_PNG_PIXELS) {
        Fail("too large (" + std::to_string(ihdr.width) + "x" + std::to_string(ihdr.height) + ", more than " +
             std::to_string(MAX_PNG_PIXELS) + " pixels)");
        return;
    }
    _w = static_cast<int>(ihdr.width);
    _h = static_cast<int>(ihdr.height);
    _interlaced = ihdr.interlace_method != SPNG_INTERLACE_NONE;
    _plainRgba = ihdr.bit_depth == 8 && ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA && !_interlaced;
    _file = file;
}

PngDecoder::~PngDecoder() {
    if (_ctx) spng_ctx_free(_ctx);
}

bool PngDecoder::Fail(std::string error) {
    _error = std::move(error);
    return false;
}

bool PngDecoder::DecodeArgb(uint32_t* out, size_t pitch, bool* opaque) {
    if (!ok()) return false;
    if (_used) return Fail("decoded twice");
    _used = true;
    if (!out || pitch < static_cast<size_t>(_w)) return Fail("no room for the pixels");
    if (_plainRgba) return DecodePlainRgba(out, pitch, opaque);
    if (const int rc = spng_decode_image(_ctx, nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
        return Fail(Describe(rc));
    const size_t rowBytes = static_cast<size_t>(_w) * 4;
    uint32_t alpha = 0xFF;
    int rc = 0;
    // Rows come in file order; an interlaced file visits each row once per pass, so it is
    // converted only at the end. Plain files are converted row by row while the row is in cache.
    do {
        spng_row_info info{};
        rc = spng_get_row_info(_ctx, &info);
        if (rc) break;
        uint32_t* row = out + static_cast<size_t>(info.row_num) * pitch;
        rc = spng_decode_row(_ctx, row, rowBytes);
        if ((rc == 0 || rc == SPNG_EOI) && !_interlaced) alpha &= SwizzleRow(row, row, static_cast<size_t>(_w));
    } while (rc == 0);
    if (rc != SPNG_EOI) return Fail(Describe(rc));
    if (_interlaced)
        for (int y = 0; y < _h; ++y) {
            uint32_t* row = out + static_cast<size_t>(y) * pitch;
            alpha &= SwizzleRow(row, row, static_cast<size_t>(_w));
        }
    if (opaque) *opaque = alpha == 0xFF;
    return true;
}

// The kind our art is saved in (8-bit RGBA, not interlaced) is decoded here rather than by
// spng: libdeflate inflates the whole stream at once about twice as fast as zlib does, and the
// Paeth filter that most rows use runs four channels at a time. The zlib stream's Adler-32 and
// its exact length check the data; chunk CRCs are not checked again.
bool PngDecoder::DecodePlainRgba(uint32_t* out, size_t pitch, bool* opaque) {
    std::vector<uint8_t> stream;
    size_t at = 8;
    bool ended = false;
    while (!ended) {
        if (_file.size() - at < 12) return Fail("truncated or damaged (the file ends inside a chunk)");
        const uint32_t length = BigEndian32(&_file[at]);
        if (length > 0x7FFFFFFFu || _file.size() - at - 12 < length)
            return Fail("truncated or damaged (the file ends inside a chunk)");
        const uint8_t* type = &_file[at + 4];
        if (std::memcmp(type, "IDAT", 4) == 0) stream.insert(stream.end(), type + 4, type + 4 + length);
        ended = std::memcmp(type, "IEND", 4) == 0;
        at += 12 + static_cast<size_t>(length);
    }
    const size_t rowBytes = static_cast<size_t>(_w) * 4;
    const size_t rawBytes = (rowBytes + 1) * static_cast<size_t>(_h);
    auto raw = std::make_unique_for_overwrite<uint8_t[]>(rawBytes);
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater) return Fail("out of memory");
    const libdeflate_result rc =
        libdeflate_zlib_decompress(inflater, stream.data(), stream.size(), raw.get(), rawBytes, nullptr);
    libdeflate_free_decompressor(inflater);
    stream = {};
    if (rc == LIBDEFLATE_SHORT_OUTPUT) return Fail("truncated or damaged (too little pixel data)");
    if (rc == LIBDEFLATE_INSUFFICIENT_SPACE) return Fail("damaged (too much pixel data)");
    if (rc != LIBDEFLATE_SUCCESS) return Fail("damaged (the pixel data do not inflate)");
    // Two rows of unfiltered bytes in turn: the one being made and the one above it.
    std::vector<uint8_t> rows(rowBytes * 2, 0);
    uint8_t* up = rows.data() + rowBytes;
    uint8_t* cur = rows.data();
    uint32_t alpha = 0xFF;
    for (int y = 0; y < _h; ++y) {
        if (!UnfilterRow4(raw.get() + static_cast<size_t>(y) * (rowBytes + 1), up, cur, rowBytes))
            return Fail("damaged (unknown row filter)");
        alpha &= SwizzleRow(cur, out + static_cast<size_t>(y) * pitch, static_cast<size_t>(_w));
        std::swap(up, cur);
    }
    if (opaque) *opaque = alpha == 0xFF;
    return true;
}

bool PngDecoder::DecodeRgb(uint8_t* out) {
    if (!ok()) return false;
    if (_used) return Fail("decoded twice");
    _used = true;
    size_t len = 0;
    if (const int rc = spng_decoded_image_size(_ctx, SPNG_FMT_RGB8, &len)) return Fail(Describe(rc));
    if (len != static_cast<size_t>(_w) * _h * 3) return Fail("unexpected decoded size");
    if (const int rc = spng_decode_image(_ctx, out, len, SPNG_FMT_RGB8, 0)) return Fail(Describe(rc));
    return true;
}

std::optional<std::vector<uint8_t>> EncodePng(int w, int h, int channels, std::span<const uint8_t> pixels,
                                              std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::vector<uint8_t>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (w <= 0 || h <= 0 || w > MAX_PNG_SIDE || h > MAX_PNG_SIDE || (channels != 3 && channels != 4))
        return fail("bad picture size");
    const size_t size = static_cast<size_t>(w) * h * channels;
    if (pixels.size() < size) return fail("too few pixel bytes");
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!ctx) return fail("out of memory");
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(w);
    ihdr.height = static_cast<uint32_t>(h);
    ihdr.bit_depth = 8;
    ihdr.color_type = channels == 4 ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    int rc = spng_set_ihdr(ctx, &ihdr);
    if (!rc) rc = spng_encode_image(ctx, pixels.data(), size, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::optional<std::vector<uint8_t>> out;
    if (!rc) {
        size_t len = 0;
        int bufferError = 0;
        void* buffer = spng_get_png_buffer(ctx, &len, &bufferError);
        rc = bufferError;
        if (buffer && !rc) {
            const auto* bytes = static_cast<const uint8_t*>(buffer);
            out.emplace(bytes, bytes + len);
        }
        std::free(buffer);   // spng hands the buffer over, allocated with malloc
    }
    spng_ctx_free(ctx);
    if (!out) return fail(rc ? spng_strerror(rc) : "no output");
    return out;
}

}  // namespace Engine
