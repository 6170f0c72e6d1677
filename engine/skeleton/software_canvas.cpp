/*
 * Draws textured quads on the CPU into a buffer of premultiplied 32-bit pixels and converts the
 * result to straight RGBA. A PremultipliedPage supplies the texels, either converted whole up
 * front or region by region on first use, with a mutex guarding the claims. DrawRegion inverts the
 * quad's map, finds for each canvas row the run of pixels whose centres lie inside the quad, and
 * passes that run to a row function that samples, tints and blends. One switch picks the scalar or
 * the SSE2 loops. Drawing, clearing and converting back accept row ranges, so a canvas can be
 * worked on in bands.
 */
#include "engine/skeleton/software_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <tuple>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/texture.h"

namespace Engine {
namespace {

constexpr uint32_t LANES = 0xFF00FFu;   // bytes 0 and 2 of a pixel, each in a 16-bit lane

// Bilinear weights of the four taps from 8-bit fractions; they sum to exactly 256, so an
// opaque area stays opaque.
struct Weights {
    uint32_t w00, w10, w01, w11;
};

// Each product is cut down to whole units and the last weight takes up the loss. With fx = fy = 1
// the first is 255 * 255 >> 8 = 254, the next two are 0, and w11 becomes 2 where its own product
// would give 0.
inline Weights BilinearWeights(uint32_t fx, uint32_t fy) {
    const uint32_t gx = 256 - fx, gy = 256 - fy;
    Weights w{(gx * gy) >> 8, (fx * gy) >> 8, (gx * fy) >> 8, 0};
    w.w11 = 256 - w.w00 - w.w10 - w.w01;
    return w;
}

// (d * k + 127.5) / 255 for the two lanes of `lanes`, k in 0..255.
inline uint32_t Scale2(uint32_t lanes, uint32_t k) {
    // A lane reaches at most 255 * 255 + 128 = 65153, so it cannot carry into its neighbour. For d
    // = 200 and k = 128: 25600 + 128 = 25728, plus 25728 >> 8 = 100 gives 25828, and >> 8 leaves
    // 100.
    const uint32_t x = lanes * k + 0x800080u;
    return ((x + ((x >> 8) & LANES)) >> 8) & LANES;
}

// Scalar form; the SSE2 form below computes exactly the same numbers.
template <bool TINTED>
inline uint32_t ShadeScalar(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, const Weights& w, const uint32_t k[4]) {
    // One multiplication handles two channels. As the weights sum to 256, a lane holds at most 255
    // * 256 = 65280 and stays within its 16 bits.
    const uint32_t rb = (((c00 & LANES) * w.w00 + (c10 & LANES) * w.w10 + (c01 & LANES) * w.w01 + (c11 & LANES) * w.w11) >> 8) & LANES;
    const uint32_t ag = ((((c00 >> 8) & LANES) * w.w00 + ((c10 >> 8) & LANES) * w.w10 + ((c01 >> 8) & LANES) * w.w01 +
                          ((c11 >> 8) & LANES) * w.w11) >> 8) & LANES;
    uint32_t c = rb | (ag << 8);
    if constexpr (TINTED) {
        // Tint factors run from 0 to 256, and 256 leaves a channel as it is. A factor of 128 turns
        // 200 into 100.
        c = (((c & 0xFFu) * k[0]) >> 8) | (((((c >> 8) & 0xFFu) * k[1]) >> 8) << 8) |
            (((((c >> 16) & 0xFFu) * k[2]) >> 8) << 16) | ((((c >> 24) * k[3]) >> 8) << 24);
    }
    return c;
}

// Premultiplied "over": the source is added to what its alpha lets through of the destination. The
// plain addition relies on no source channel exceeding the source alpha; the scaled destination is
// at most 255 - alpha, so the sum stays within a byte.
inline uint32_t OverScalar(uint32_t src, uint32_t dst) {
    const uint32_t inv = 255 - (src >> 24);
    return src + (Scale2(dst & LANES, inv) | (Scale2((dst >> 8) & LANES, inv) << 8));
}

struct Span {
    float lo, hi;
};

// Pixel centres x + 0.5 (px) with 0 <= base + slope * px < 1, as a float interval of px.
inline bool UnitInterval(float base, float slope, Span& out) {
    // The coordinate does not change along the row, so the row is wholly in or wholly out. The
    // huge interval leaves the limit to the other axis.
    if (std::fabs(slope) < 1e-12f) {
        if (base >= 0 && base < 1) {
            out = {-1e30f, 1e30f};
            return true;
        }
        return false;
    }
    // Solves for the px where the coordinate reaches 0 and 1. With base -0.5 and slope 0.25 these
    // are 2 and 6. A negative slope, as in a mirrored quad, yields them in reverse, hence the
    // swap.
    float a = -base / slope, b = (1 - base) / slope;
    if (a > b) std::swap(a, b);
    out = {a, b};
    return true;
}

// `stride` counts texels, and the bounds are relative to `pixels`, which may be a whole page or a
// block holding just one region.
struct RowSource {
    const uint32_t* pixels;
    int stride;
    int rx0, rx1, ry0, ry1;   // the region's texels, inclusive
};

template <bool TINTED>
void DrawRowScalar(uint32_t* dst, int count, int64_t s, int64_t t, int64_t ds, int64_t dt, const RowSource& src,
                   const uint32_t k[4]) {
    // s and t are texel positions with 16 fraction bits, advanced by a constant step for each
    // pixel.
    for (int i = 0; i < count; ++i, s += ds, t += dt) {
        // The shift rounds towards minus infinity, so a position of -0.5 gives texel -1 with
        // fraction 128, and the clamps below then bring it to the edge.
        const int sx = static_cast<int>(s >> 16), sy = static_cast<int>(t >> 16);
        // Both taps are held inside the region; otherwise the filter would mix in neighbouring
        // pictures of the atlas page.
        const int xa = std::clamp(sx, src.rx0, src.rx1), xb = std::clamp(sx + 1, src.rx0, src.rx1);
        const int ya = std::clamp(sy, src.ry0, src.ry1), yb = std::clamp(sy + 1, src.ry0, src.ry1);
        const uint32_t* ra = src.pixels + static_cast<ptrdiff_t>(ya) * src.stride;
        const uint32_t* rb = src.pixels + static_cast<ptrdiff_t>(yb) * src.stride;
        const uint32_t c00 = ra[xa], c10 = ra[xb], c01 = rb[xa], c11 = rb[xb];
        if ((c00 | c10 | c01 | c11) == 0) continue;   // fully transparent texels are common
        const Weights w = BilinearWeights(static_cast<uint32_t>(s >> 8) & 255u, static_cast<uint32_t>(t >> 8) & 255u);
        const uint32_t c = ShadeScalar<TINTED>(c00, c10, c01, c11, w, k);
        const uint32_t a = c >> 24;
        if (a == 0) continue;
        // An opaque result replaces the pixel without reading it.
        dst[i] = a == 255 ? c : OverScalar(c, dst[i]);
    }
}

#if defined(__SSE2__)
// Pixels as eight 16-bit lanes: two pixels per register, four channels each.
template <bool TINTED>
void DrawRowSse2(uint32_t* dst, int count, int64_t s, int64_t t, int64_t ds, int64_t dt, const RowSource& src,
                 const uint32_t k[4]) {
    const __m128i zero = _mm_setzero_si128();
    // Only the lower four lanes carry the pixel once the taps are summed, so the upper factors can
    // be zero.
    const __m128i kv = _mm_setr_epi16(static_cast<short>(k[0]), static_cast<short>(k[1]), static_cast<short>(k[2]),
                                      static_cast<short>(k[3]), 0, 0, 0, 0);
    const __m128i half = _mm_set1_epi16(0x80);
    for (int i = 0; i < count; ++i, s += ds, t += dt) {
        const int sx = static_cast<int>(s >> 16), sy = static_cast<int>(t >> 16);
        const int ya = std::clamp(sy, src.ry0, src.ry1), yb = std::clamp(sy + 1, src.ry0, src.ry1);
        const uint32_t* ra = src.pixels + static_cast<ptrdiff_t>(ya) * src.stride;
        const uint32_t* rb = src.pixels + static_cast<ptrdiff_t>(yb) * src.stride;
        __m128i top, bot;
        // The load reads texels sx and sx + 1 together, which is why sx must stay strictly below
        // rx1. At the edges the two taps are clamped and fetched separately.
        if (sx >= src.rx0 && sx < src.rx1) {   // both taps inside the region: adjacent texels
            top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(ra + sx));
            bot = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rb + sx));
        } else {
            const int xa = std::clamp(sx, src.rx0, src.rx1), xb = std::clamp(sx + 1, src.rx0, src.rx1);
            top = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(ra[xa])), _mm_cvtsi32_si128(static_cast<int>(ra[xb])));
            bot = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(rb[xa])), _mm_cvtsi32_si128(static_cast<int>(rb[xb])));
        }
        // All 16 mask bits set means that all four texels are zero, so the destination stays as it
        // is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_unpacklo_epi64(top, bot), zero)) == 0xFFFF) continue;
        // Weights [w00 w10 w01 w11] (BilinearWeights), spread over the lanes.
        const Weights bw = BilinearWeights(static_cast<uint32_t>(s >> 8) & 255u, static_cast<uint32_t>(t >> 8) & 255u);
        const __m128i w = _mm_cvtsi64_si128(static_cast<long long>(bw.w00 | (bw.w10 << 16) |
                                                                   (static_cast<uint64_t>(bw.w01 | (bw.w11 << 16)) << 32)));
        // Each shuffle repeats one weight across four lanes: `wt` holds w00 four times and then
        // w10 four times, matching the left and right texel in `top`. `wb` does the same with w01
        // and w11.
        const __m128i wt = _mm_unpacklo_epi64(_mm_shufflelo_epi16(w, 0x00), _mm_shufflelo_epi16(w, 0x55));
        const __m128i wb = _mm_unpacklo_epi64(_mm_shufflelo_epi16(w, 0xAA), _mm_shufflelo_epi16(w, 0xFF));
        const __m128i p = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), wt),
                                        _mm_mullo_epi16(_mm_unpacklo_epi8(bot, zero), wb));
        // Adds the right-hand taps in the upper half to the left-hand ones in the lower half. The
        // total is at most 65280, which fits an unsigned lane, and the logical shift treats it as
        // unsigned.
        __m128i c = _mm_srli_epi16(_mm_add_epi16(p, _mm_srli_si128(p, 8)), 8);
        if constexpr (TINTED) c = _mm_srli_epi16(_mm_mullo_epi16(c, kv), 8);
        const int a = _mm_extract_epi16(c, 3);
        if (a == 0) continue;
        if (a != 255) {
            const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dst[i])), zero);
            // The same rounding division by 255 as in Scale2, done on four channels at once.
            __m128i x = _mm_add_epi16(_mm_mullo_epi16(d, _mm_set1_epi16(static_cast<short>(255 - a))), half);
            x = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
            c = _mm_add_epi16(c, x);
        }
        dst[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(c, zero)));
    }
}
#endif

using RowFn = void (*)(uint32_t*, int, int64_t, int64_t, int64_t, int64_t, const RowSource&, const uint32_t*);

// DrawRegion and ConvertRegion both consult this, and it has an effect only in builds with SSE2.
// It is a plain variable, so it must not be changed while another thread draws or converts.
bool s_simd = true;

}  // namespace

namespace {
uint32_t Premultiply(const uint8_t* p) {
    // Adding 127 before dividing rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 =
    // 100. Red lands in the lowest byte and alpha, unchanged, in the highest.
    const uint32_t r = p[0], g = p[1], b = p[2], a = p[3];
    return ((r * a + 127) / 255) | (((g * a + 127) / 255) << 8) | (((b * a + 127) / 255) << 16) | (a << 24);
}
}  // namespace

// The regions of a texture's page. Each region is converted by the first thread that asks for
// it, outside the lock, so different regions convert side by side; a thread asking for a
// region in conversion waits for it.
struct PremultipliedPage::Lazy {
    // An entry that exists but is not `ready` is a claim: some thread is converting it, and `px`
    // may be read only after the flag is set.
    struct Region {
        std::unique_ptr<uint32_t[]> px;   // w * h texels, set once `ready`
        bool ready = false;
    };
    // Weak, so a cached page does not keep its texture alive.
    std::weak_ptr<const Texture> source;
    std::mutex mutex;
    std::condition_variable converted;
    std::map<std::tuple<int, int, int, int>, Region> regions;   // x, y, w, h; nodes never move
};

// These are defined after Lazy because destroying or moving the member that owns it needs the
// complete type.
PremultipliedPage::PremultipliedPage() = default;
PremultipliedPage::~PremultipliedPage() = default;
PremultipliedPage::PremultipliedPage(PremultipliedPage&&) noexcept = default;
PremultipliedPage& PremultipliedPage::operator=(PremultipliedPage&&) noexcept = default;

PremultipliedPage PremultipliedPage::FromRGBA(int w, int h, std::span<const uint8_t> rgba) {
    PremultipliedPage p;
    // A bad size or too few bytes gives back a page without texels; surplus bytes are ignored.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return p;
    p._w = w;
    p._h = h;
    const size_t n = static_cast<size_t>(w) * h;
    p._whole.reset(new uint32_t[n]);
    for (size_t i = 0; i < n; ++i) p._whole[i] = Premultiply(rgba.data() + 4 * i);
    return p;
}

std::shared_ptr<const PremultipliedPage> PremultipliedPage::Of(const TexturePtr& texture) {
    struct Entry {
        std::weak_ptr<const Texture> texture;
        std::shared_ptr<const PremultipliedPage> page;
    };
    // The map has no lock, so calls to Of must not overlap. The regions of the page it returns can
    // be prepared from several threads.
    static std::map<const Texture*, Entry> s_pages;
    if (!texture) return nullptr;
    auto it = s_pages.find(texture.get());
    // An address can be reused once a texture is destroyed, so a matching key is not enough.
    // Locking the weak pointer proves that the entry belongs to this very texture.
    if (it != s_pages.end() && it->second.texture.lock() == texture) return it->second.page;
    // Entries of destroyed textures are cleared out here, on a miss, so hits stay cheap.
    std::erase_if(s_pages, [](const auto& kv) { return kv.second.texture.expired(); });

    auto page = std::make_shared<PremultipliedPage>();
    const int w = texture->width(), h = texture->height();
    // No pixels are converted yet; Prepare does that per region. A texture without area gets no
    // Lazy, and Prepare then answers with empty texels.
    if (w > 0 && h > 0) {
        page->_w = w;
        page->_h = h;
        page->_lazy = std::make_unique<Lazy>();
        page->_lazy->source = texture;
    }
    s_pages[texture.get()] = Entry{texture, page};
    return page;
}

namespace {

// Texels are 0xAARRGGBB; the page holds R, G, B, A in memory order. Most texels of an atlas
// are fully clear or fully opaque, which need no arithmetic.
void ConvertRegion(const Texture* source, const PixelRect& region, uint32_t* out) {
    // The output is packed tightly: one row of the region follows the next with a stride of
    // region.w.
    for (int y = region.y; y < region.y + region.h; ++y, out += region.w) {
        // The texture may have been destroyed since the page was made; its region then comes out
        // transparent.
        if (!source) {
            std::fill(out, out + region.w, 0u);
            continue;
        }
        const uint32_t* in = source->Row(y) + region.x;
        int x = 0;
#if defined(__SSE2__)
        if (s_simd) {
            // Four texels a step, each channel times alpha in 16-bit lanes; x / 255 rounded as
            // the portable loop does: (x + 127) / 255 = (t + 1 + (t >> 8)) >> 8 with t = x + 127
            // (exact below 65535). Every alpha, 0 and 255 included, comes out as there.
            const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(127), one = _mm_set1_epi16(1);
            const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
            auto two = [&](__m128i px) {   // two texels B, G, R, A (16 bits) -> R, G, B, A premultiplied
                const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF);
                // The largest value is 255 * 255 + 127 = 65152, which still fits an unsigned
                // 16-bit lane.
                const __m128i t = _mm_add_epi16(_mm_mullo_epi16(px, a), half);
                __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
                // The alpha lanes were multiplied by alpha too, so their original value is put
                // back.
                q = _mm_or_si128(_mm_andnot_si128(alphaLanes, q), _mm_and_si128(alphaLanes, px));
                constexpr int SWAP_RB = _MM_SHUFFLE(3, 0, 1, 2);
                return _mm_shufflehi_epi16(_mm_shufflelo_epi16(q, SWAP_RB), SWAP_RB);
            };
            // Takes whole groups of four and leaves x where it stopped. For a width of 10 it
            // covers 8 texels and the loop below finishes the other 2.
            for (; x + 4 <= region.w; x += 4) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
                const __m128i r = _mm_packus_epi16(two(_mm_unpacklo_epi8(v, zero)), two(_mm_unpackhi_epi8(v, zero)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), r);
            }
        }
#endif
        for (; x < region.w; ++x) {
            const uint32_t v = in[x], a = v >> 24;
            if (a == 0) {
                out[x] = 0;
            } else if (a == 255) {
                // Green and alpha keep their places while red and blue trade theirs: 0xFF102030
                // becomes 0xFF302010.
                out[x] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
            } else {
                const uint8_t q[4] = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
                                      static_cast<uint8_t>(a)};
                out[x] = Premultiply(q);
            }
        }
    }
}

}  // namespace

PremultipliedPage::Texels PremultipliedPage::Prepare(const PixelRect& regionIn) const {
    // A whole page has its origin at (0, 0) and the page width as stride. A block converted on
    // demand has the region's corner and width instead, so callers must use the origin and stride
    // returned.
    if (_whole) return {_whole.get(), _w, 0, 0};
    const PixelRect region = regionIn.Intersect({0, 0, _w, _h});
    if (!_lazy || region.empty()) return {};
    Lazy& lazy = *_lazy;
    std::unique_lock lock(lazy.mutex);
    // Inserting the entry is the claim. The thread that finds it new does the conversion, and any
    // other thread asking for the same rectangle waits. Overlapping but unequal rectangles are
    // converted separately.
    auto [it, fresh] = lazy.regions.try_emplace({region.x, region.y, region.w, region.h});
    Lazy::Region& entry = it->second;
    if (!fresh) {
        lazy.converted.wait(lock, [&] { return entry.ready; });
        return {entry.px.get(), region.w, region.x, region.y};
    }
    lock.unlock();
    std::unique_ptr<uint32_t[]> px;
    try {
        px.reset(new uint32_t[static_cast<size_t>(region.w) * region.h]);
        // The strong reference holds the texture for the length of the conversion.
        const TexturePtr source = lazy.source.lock();
        ConvertRegion(source.get(), region, px.get());
    } catch (...) {
        // Out of memory: forget the claim so that waiters (and a later call) try again.
        lock.lock();
        lazy.regions.erase(it);
        lock.unlock();
        lazy.converted.notify_all();
        throw;
    }
    // Taken before `px` is moved into the entry. The map then owns the texels, so the pointer
    // stays good as long as the page does.
    const uint32_t* texels = px.get();
    lock.lock();
    // Texels and flag are set under the lock, so a waiter that sees `ready` also sees the finished
    // block.
    entry.px = std::move(px);
    entry.ready = true;
    lock.unlock();
    // All regions share one condition variable, so every waiter is woken and checks its own flag
    // again.
    lazy.converted.notify_all();
    return {texels, region.w, region.x, region.y};
}

// Tells whether Prepare could answer at once. That includes pages and rectangles with nothing to
// convert, while a region still in conversion counts as not prepared.
bool PremultipliedPage::IsPrepared(const PixelRect& regionIn) const {
    if (_whole || !_lazy) return true;
    const PixelRect region = regionIn.Intersect({0, 0, _w, _h});
    if (region.empty()) return true;
    std::lock_guard lock(_lazy->mutex);
    const auto it = _lazy->regions.find({region.x, region.y, region.w, region.h});
    return it != _lazy->regions.end() && it->second.ready;
}

size_t PremultipliedPage::preparedRegions() const {
    if (!_lazy) return 0;
    std::lock_guard lock(_lazy->mutex);
    // Counts claimed entries, so a region still being converted is included.
    return _lazy->regions.size();
}

bool SoftwareCanvas::simd() { return s_simd; }
void SoftwareCanvas::setSimd(bool on) { s_simd = on; }

void SoftwareCanvas::Reset(int w, int h) {
    _w = std::max(w, 0);
    _h = std::max(h, 0);
    _px.assign(static_cast<size_t>(_w) * _h, 0u);
}

// Unlike Reset, this leaves old pixel values in the buffer, so rows must be cleared before they
// are drawn on.
void SoftwareCanvas::Resize(int w, int h) {
    _w = std::max(w, 0);
    _h = std::max(h, 0);
    _px.resize(static_cast<size_t>(_w) * _h);
}

void SoftwareCanvas::ClearRows(int begin, int end) {
    begin = std::clamp(begin, 0, _h);
    // The lower limit is the clamped begin, so a reversed range clears nothing.
    end = std::clamp(end, begin, _h);
    std::fill(_px.begin() + static_cast<ptrdiff_t>(begin) * _w, _px.begin() + static_cast<ptrdiff_t>(end) * _w, 0u);
}

// `m` maps the unit square onto the canvas, with (0, 0) at the region's top-left corner. Only rows
// from rowBegin up to but not including rowEnd are written.
void SoftwareCanvas::DrawRegion(const PremultipliedPage& page, const PixelRect& regionIn, const Affine2D& m, Color tint,
                                int rowBegin, int rowEnd) {
    const PixelRect region = regionIn.Intersect({0, 0, page.width(), page.height()});
    rowBegin = std::max(rowBegin, 0);
    rowEnd = std::min(rowEnd, _h);
    if (region.empty() || _w <= 0 || rowBegin >= rowEnd || tint.a <= 0) return;
    const PremultipliedPage::Texels texels = page.Prepare(region);
    if (!texels.data) return;
    const float det = m.a * m.d - m.b * m.c;
    // Written as a negated comparison so that a NaN determinant is turned away along with a
    // collapsed quad.
    if (!(std::fabs(det) > 1e-9f)) return;
    const Affine2D inv = m.Inverse();

    // Canvas rows covered by the quad.
    const Vec2 corners[4] = {m.Apply({0, 0}), m.Apply({1, 0}), m.Apply({1, 1}), m.Apply({0, 1})};
    float minY = corners[0].y, maxY = minY, minX = corners[0].x, maxX = minX;
    for (const Vec2& c : corners) {
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    }
    // The sum is not finite if any of the four bounds is infinite or NaN, so one test covers them
    // all.
    if (!std::isfinite(minX + maxX + minY + maxY)) return;
    // Clamped before converting: a wild map must not overflow int.
    const int y0 = std::max(rowBegin, static_cast<int>(std::clamp(std::floor(minY), -1e8f, 1e8f)));
    const int y1 = std::min(rowEnd - 1, static_cast<int>(std::clamp(std::ceil(maxY), -1e8f, 1e8f)));
    const int bx0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int bx1 = std::min(_w - 1, static_cast<int>(std::ceil(maxX)));
    if (y0 > y1 || bx0 > bx1) return;

    // The texels are premultiplied, so the tint's colour has to be multiplied by its alpha as
    // well. White at alpha 0.5 gives 128 in all four places.
    const uint32_t k[4] = {
        static_cast<uint32_t>(std::lround(std::clamp(tint.r * tint.a, 0.0f, 1.0f) * 256)),
        static_cast<uint32_t>(std::lround(std::clamp(tint.g * tint.a, 0.0f, 1.0f) * 256)),
        static_cast<uint32_t>(std::lround(std::clamp(tint.b * tint.a, 0.0f, 1.0f) * 256)),
        static_cast<uint32_t>(std::lround(std::clamp(tint.a, 0.0f, 1.0f) * 256)),
    };
    const bool tinted = k[0] != 256 || k[1] != 256 || k[2] != 256 || k[3] != 256;

    const float rw = static_cast<float>(region.w), rh = static_cast<float>(region.h);
    constexpr float FIX = 65536.0f;
    // The texel step for one canvas pixel to the right. A region 40 texels wide drawn 80 pixels
    // wide moves half a texel, which is 32768.
    const int64_t ds = static_cast<int64_t>(std::llround(inv.a * rw * FIX));
    const int64_t dt = static_cast<int64_t>(std::llround(inv.b * rh * FIX));
    // Bounds relative to the texel block: a region at x 10 with width 40 runs from 0 to 39 in its
    // own block, but from 10 to 49 in a whole page.
    const RowSource src{texels.data, texels.stride, region.x - texels.x0, region.x + region.w - 1 - texels.x0,
                        region.y - texels.y0, region.y + region.h - 1 - texels.y0};
    // Sampling positions are reckoned in page texels (as the pixels depend on them) and then
    // moved to the block's own origin by whole texels, which leaves the fractions alone.
    const int64_t sOrigin = static_cast<int64_t>(texels.x0) * 65536, tOrigin = static_cast<int64_t>(texels.y0) * 65536;
    RowFn row = tinted ? &DrawRowScalar<true> : &DrawRowScalar<false>;
#if defined(__SSE2__)
    if (s_simd) row = tinted ? &DrawRowSse2<true> : &DrawRowSse2<false>;
#endif

    for (int y = y0; y <= y1; ++y) {
        const float py = y + 0.5f;
        // u, v at pixel centre px = 0 of this row.
        const float u0 = inv.c * py + inv.tx, v0 = inv.d * py + inv.ty;
        Span su, sv;
        if (!UnitInterval(u0, inv.a, su) || !UnitInterval(v0, inv.b, sv)) continue;
        // A pixel must satisfy both axes, so the two intervals are intersected.
        const float lo = std::max(su.lo, sv.lo), hi = std::min(su.hi, sv.hi);
        if (!(lo < hi)) continue;
        // Turns limits on pixel centres into pixel indices: lo = 2 and hi = 6 give ceil(1.5) = 2
        // and floor(5.5) = 5.
        const int x0 = std::max(bx0, static_cast<int>(std::ceil(lo - 0.5f)));
        const int x1 = std::min(bx1, static_cast<int>(std::floor(hi - 0.5f)));
        if (x0 > x1) continue;
        const float px = x0 + 0.5f;
        // Computed afresh from the row number rather than carried over from the row above, so the
        // start of a row does not depend on rowBegin and bands meet without a seam.
        const float u = u0 + inv.a * px, v = v0 + inv.b * px;
        // Texel coordinates with the bilinear half-texel offset.
        const int64_t s = static_cast<int64_t>(std::llround((region.x + u * rw - 0.5f) * FIX)) - sOrigin;
        const int64_t t = static_cast<int64_t>(std::llround((region.y + v * rh - 0.5f) * FIX)) - tOrigin;
        uint32_t* dst = _px.data() + static_cast<size_t>(y) * _w + x0;
        row(dst, x1 - x0 + 1, s, t, ds, dt, src, k);
    }
}

void SoftwareCanvas::ToStraightRGBA(std::vector<uint8_t>& out) const {
    out.resize(_px.size() * 4);
    ToStraightRGBARows(out.data(), 0, _h);
}

void SoftwareCanvas::ToStraightRGBARows(uint8_t* out, int begin, int end) const {
    // Holds 255 / a with 16 fraction bits, which replaces a division per channel. At alpha 128 the
    // entry is 130560, and a stored 100 becomes (13056000 + 32768) >> 16 = 199. Entry 0 stays
    // unused, as clear pixels are handled apart.
    static const std::array<uint32_t, 256> s_inverse = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t a = 1; a < 256; ++a) t[a] = (255u * 65536u + a / 2) / a;
        return t;
    }();
    begin = std::clamp(begin, 0, _h);
    end = std::clamp(end, begin, _h);
    const size_t from = static_cast<size_t>(begin) * _w, to = static_cast<size_t>(end) * _w;
    // `out` is the start of the whole image, not of the band, so separate bands can be written
    // into one buffer.
    uint8_t* o = out + from * 4;
    for (size_t i = from; i < to; ++i) {
        const uint32_t p = _px[i];
        const uint32_t a = p >> 24;
        if (a == 255) {
            o[0] = static_cast<uint8_t>(p), o[1] = static_cast<uint8_t>(p >> 8), o[2] = static_cast<uint8_t>(p >> 16), o[3] = 255;
        } else if (a == 0) {
            o[0] = o[1] = o[2] = o[3] = 0;
        } else {
            const uint32_t f = s_inverse[a];
            // Even 255 at alpha 1 stays within 32 bits here. The cap is for a channel larger than
            // its alpha, which would otherwise wrap in the byte.
            o[0] = static_cast<uint8_t>(std::min(255u, ((p & 0xFFu) * f + 0x8000u) >> 16));
            o[1] = static_cast<uint8_t>(std::min(255u, (((p >> 8) & 0xFFu) * f + 0x8000u) >> 16));
            o[2] = static_cast<uint8_t>(std::min(255u, (((p >> 16) & 0xFFu) * f + 0x8000u) >> 16));
            o[3] = static_cast<uint8_t>(a);
        }
        o += 4;
    }
}

}  // namespace Engine
