#pragma once
// Repacks the pictures of a skin into one runtime atlas, so a composed outfit draws from a
// single texture (one draw call on the geometry path, one premultiplied page on the cached
// path).
//
// Every distinct source region (texture + pixel rectangle) used by the skin's drawable
// attachments is copied once into a new RGBA texture of at most maxSize x maxSize pixels,
// each surrounded by `padding` transparent pixels, placed by stb_rect_pack. The answer holds
// the texture, the new skin (same slots, names and placements; sprites pointing at the new
// texture) and the remapped regions. Attachments without a picture are kept as they are.
// When the regions do not fit, nothing is answered and a log line says how much was asked.
// Main thread only (makes a texture).
#include <optional>
#include <string>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/fwd.h"
#include "engine/skeleton/fwd.h"
#include "engine/skeleton/skin.h"

namespace Engine {

struct RepackedSkin {
    TexturePtr texture;
    std::shared_ptr<Skin> skin;
    // One per packed region: its old name, and its rectangle in the new texture.
    std::vector<AtlasRegion> regions;
};

struct RepackOptions {
    int maxSize = 1024;   // pixels per side at most
    int padding = 2;      // transparent pixels around each region
};

std::optional<RepackedSkin> RepackSkin(Renderer& renderer, const Skin& skin, std::string name,
                                       const RepackOptions& options = {});

}  // namespace Engine
