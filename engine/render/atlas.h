#pragma once
// Texture atlases: one texture plus named regions, described by a JSON file of ours:
//
//   { "texture": "wardrobe.png",            // path relative to the JSON file's folder
//     "pixelsPerUnit": 100,                 // optional, default 100
//     "regions": {
//       "btn_pink": { "x": 0, "y": 0, "w": 96, "h": 64,   // texture pixels, origin top-left
//                     "pivot": [0.5, 0.5],                // optional, (0,0) = bottom-left
//                     "border": [24, 20, 24, 20] }        // optional 9-slice l, b, r, t
//     } }
//
// Rotated (packed sideways) regions are not supported: the packer keeps regions upright.
// Atlases are shared immutable assets; main thread only.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/fwd.h"
#include "engine/render/texture.h"

namespace Engine {

struct AtlasRegion {
    std::string name;
    PixelRect rect;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
};

struct AtlasDescription {
    std::string texture;
    float pixelsPerUnit = 100;
    std::vector<AtlasRegion> regions;   // sorted by name
};

// Parses an atlas description. Nothing (with a log line naming `origin`) when the text is not
// JSON, not an object, or has no "texture" text; a region with missing or wrong fields is
// skipped with a log line naming it, and the others are kept. Never throws.
std::optional<AtlasDescription> ParseAtlasDescription(std::string_view json, std::string_view origin);
// Where the texture of the description read from `jsonPath` lies (relative names are taken
// from the JSON file's folder).
std::filesystem::path AtlasTexturePath(const std::filesystem::path& jsonPath, const AtlasDescription& description);

class Atlas {
    struct Private {};

public:
    // Reads the JSON file and its texture. Never null: a missing or malformed file gives an
    // empty atlas on the placeholder texture; a missing PNG keeps the regions on the
    // placeholder (each is logged once). Regions reaching outside the texture are clipped to it.
    static AtlasPtr Load(Renderer& renderer, const std::filesystem::path& jsonPath);
    static AtlasPtr FromDescription(TexturePtr texture, const AtlasDescription& description,
                                    std::string_view origin);

    Atlas(Private, TexturePtr texture, std::string origin);

    const TexturePtr& texture() const { return _texture; }
    const std::string& origin() const { return _origin; }
    size_t size() const { return _sprites.size(); }
    std::vector<std::string> names() const;
    // The named sprite, or nothing.
    std::optional<Sprite> Find(std::string_view name) const;
    // The named sprite; a missing name logs a line and answers a magenta placeholder sprite.
    Sprite Get(std::string_view name) const;

private:
    TexturePtr _texture;
    std::string _origin;
    std::map<std::string, Sprite, std::less<>> _sprites;
};

}  // namespace Engine
