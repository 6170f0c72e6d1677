/*
 * Copies the pictures a skin uses into one new texture and builds a second skin whose sprites
 * point at the copies. A first pass over the entries gathers the distinct clipped rectangles,
 * stb_rect_pack places them, the pixels are copied over, and a second pass looks each entry up
 * again under the same key. A source's position in `sources` ties the steps together: it is the
 * value stored in `index`, the id of the packing rectangle and the order of the answered regions.
 * The skin passed in is only read.
 */
#include "engine/skeleton/skin_repack.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "platform/core/log.h"

#define STB_RECT_PACK_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_rect_pack.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine {
namespace {

using SourceKey = std::tuple<const Texture*, int, int, int, int>;

// One rectangle to copy. `packed` stays empty until packing has succeeded, and `texture` keeps the
// source alive until its pixels are read.
struct Source {
    TexturePtr texture;
    PixelRect rect;
    std::string name;
    PixelRect packed;
};

}  // namespace

std::optional<RepackedSkin> RepackSkin(Renderer& renderer, const Skin& skin, std::string name, const RepackOptions& options) {
    const int maxSize = std::max(1, options.maxSize);
    const int pad = std::max(0, options.padding);

    // Distinct source regions, in skin order.
    std::map<SourceKey, size_t> index;
    std::vector<Source> sources;
    for (const Skin::Entry& e : skin.entries()) {
        const RegionAttachment& a = *e.attachment;
        if (!a.sprite.texture) continue;
        // The second pass must clip in exactly this way, or its keys would not be found.
        const PixelRect r = a.sprite.rect.Intersect({0, 0, a.sprite.texture->width(), a.sprite.texture->height()});
        if (r.empty()) continue;
        const SourceKey key{a.sprite.texture.get(), r.x, r.y, r.w, r.h};
        // `emplace` refuses a known key, so a shared picture is stored once under the region name
        // of the first attachment using it. The value is the position the source is about to take.
        if (index.emplace(key, sources.size()).second) sources.push_back({a.sprite.texture, r, a.region, {}});
    }

    std::vector<stbrp_rect> rects(sources.size());
    int64_t area = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        // Padding goes on both sides: a 40x24 region with padding 2 asks for 44x28.
        rects[i].w = sources[i].rect.w + 2 * pad;
        rects[i].h = sources[i].rect.h + 2 * pad;
        area += static_cast<int64_t>(rects[i].w) * rects[i].h;
    }
    if (!rects.empty()) {
        // One node per pixel of target width lets stb place rectangles without rounding their
        // widths up. The context points into this array, which must outlive the packing.
        std::vector<stbrp_node> nodes(static_cast<size_t>(maxSize));
        stbrp_context context;
        stbrp_init_target(&context, maxSize, maxSize, nodes.data(), static_cast<int>(nodes.size()));
        if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
            Platform::Log::Error("skin repack '" + name + "': " + std::to_string(sources.size()) + " regions (" +
                                 std::to_string(area) + " pixels with padding) do not fit in " +
                                 std::to_string(maxSize) + "x" + std::to_string(maxSize));
            return std::nullopt;
        }
    }

    // The texture shrinks to the extent in use, far-side padding included. Starting at 1 gives a
    // skin without pictures a valid 1x1 texture.
    int w = 1, h = 1;
    for (const stbrp_rect& r : rects) {
        w = std::max(w, r.x + r.w);
        h = std::max(h, r.y + r.h);
    }
    // Zero filling is what makes the padding transparent, as the copy below writes only inside it.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0);
    for (const stbrp_rect& r : rects) {
        Source& s = sources[r.id];
        s.packed = {r.x + pad, r.y + pad, s.rect.w, s.rect.h};
        for (int y = 0; y < s.rect.h; ++y)
            for (int x = 0; x < s.rect.w; ++x) {
                const Color c = s.texture->PixelAt(s.rect.x + x, s.rect.y + y);
                uint8_t* p = pixels.data() + (static_cast<size_t>(s.packed.y + y) * w + s.packed.x + x) * 4;
                p[0] = c.R8(), p[1] = c.G8(), p[2] = c.B8(), p[3] = c.A8();
            }
    }

    RepackedSkin out;
    out.texture = Texture::FromRGBA(renderer, w, h, pixels, name);
    out.skin = std::make_shared<Skin>(name);
    for (const Source& s : sources) {
        AtlasRegion region;
        region.name = s.name;
        region.rect = s.packed;
        out.regions.push_back(std::move(region));
    }
    for (const Skin::Entry& e : skin.entries()) {
        const RegionAttachment& a = *e.attachment;
        auto it = index.end();
        if (a.sprite.texture) {
            const PixelRect r = a.sprite.rect.Intersect({0, 0, a.sprite.texture->width(), a.sprite.texture->height()});
            it = index.find(SourceKey{a.sprite.texture.get(), r.x, r.y, r.w, r.h});
        }
        // Reached without a texture, and also when the clipped rectangle was empty and so never
        // entered the index.
        if (it == index.end()) {
            out.skin->SetAttachment(e.slot, e.name, e.attachment);
            continue;
        }
        // Attachments can be shared between skins, so the sprite is changed on a copy.
        auto copy = std::make_shared<RegionAttachment>(a);
        copy->sprite.texture = out.texture;
        copy->sprite.rect = sources[it->second].packed;
        out.skin->SetAttachment(e.slot, e.name, std::move(copy));
    }
    return out;
}

}  // namespace Engine
