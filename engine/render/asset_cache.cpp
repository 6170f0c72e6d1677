/*
 * Loads textures and atlases on first request and answers later requests from two maps keyed by
 * resolved path. The single loaders fill a missing slot directly. The two preload calls first
 * collect the missing pictures, load them as one batch, and only then build the atlases, which
 * take their textures from the filled map.
 */
#include "engine/render/asset_cache.h"

#include <algorithm>

#include "engine/render/atlas.h"
#include "engine/render/renderer.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

namespace Engine {

AssetCache::AssetCache(Renderer& renderer) : _renderer(renderer), _folders(Platform::Paths::AssetSearchPaths()) {}

std::filesystem::path AssetCache::Resolve(const std::filesystem::path& path) const { return ResolveIn(_folders, path); }

// The first folder that holds the file wins. With folders a and b, "ui/x.png" found only in b
// gives "b/ui/x.png"; found in neither it gives "a/ui/x.png", so a missing file still has a stable
// cache key. Absolute paths skip the search.
std::filesystem::path AssetCache::ResolveIn(const std::vector<std::filesystem::path>& folders,
                                            const std::filesystem::path& path) {
    if (path.is_absolute() || folders.empty()) return path.lexically_normal();
    std::error_code ec;
    for (const auto& folder : folders) {
        const auto candidate = (folder / path).lexically_normal();
        // The error_code overload makes a folder that cannot be queried count as not having the
        // file, instead of throwing.
        if (std::filesystem::exists(candidate, ec)) return candidate;
    }
    return (folders.front() / path).lexically_normal();
}

TexturePtr AssetCache::LoadTexture(const std::filesystem::path& path) {
    const auto resolved = Resolve(path);
    // Keyed by the resolved path, so different spellings of one file, such as "./a.png" and
    // "a.png", share a slot.
    auto& slot = _textures[resolved.string()];
    if (!slot) slot = Texture::Load(_renderer, resolved);
    return slot;
}

namespace {
struct PendingAtlas {
    std::filesystem::path json;
    AtlasDescription description;
    std::string texture;   // cache key of its texture
};
}  // namespace

void AssetCache::Preload(std::span<const std::filesystem::path> paths) {
    std::vector<PendingAtlas> atlases;
    std::vector<std::filesystem::path> pictures;
    // Skips pictures already cached or already collected, so two atlases drawn on the same picture
    // load it once. Comparing paths works because Resolve normalises them.
    auto wantPicture = [&](const std::filesystem::path& resolved) {
        const std::string key = resolved.string();
        if (_textures.contains(key) || std::find(pictures.begin(), pictures.end(), resolved) != pictures.end()) return;
        pictures.push_back(resolved);
    };
    for (const auto& path : paths) {
        const auto resolved = Resolve(path);
        if (resolved.extension() != ".json") {
            wantPicture(resolved);
            continue;
        }
        if (_atlases.contains(resolved.string())) continue;
        const auto text = Platform::ReadFileText(resolved);
        if (!text) {
            LoadAtlas(resolved);   // logs and caches the empty atlas
            continue;
        }
        auto description = ParseAtlasDescription(*text, resolved.string());   // logs what is wrong
        if (!description) {
            // A description that does not parse still gets an entry, built on the placeholder
            // texture, so later preloads skip the file instead of parsing it again.
            _atlases[resolved.string()] = Atlas::FromDescription(_renderer.placeholder(), {}, resolved.string());
            continue;
        }
        // Resolved in the same way as in LoadTexture, so both use the same key for the picture.
        const auto texture = Resolve(AtlasTexturePath(resolved, *description));
        wantPicture(texture);
        atlases.push_back({resolved, std::move(*description), texture.string()});
    }
    const std::vector<TexturePtr> loaded = Texture::LoadMany(_renderer, pictures);
    // Results are matched to their paths by index, so the order of pictures must not change
    // between collecting and storing.
    for (size_t i = 0; i < pictures.size(); ++i) _textures[pictures[i].string()] = loaded[i];
    for (const PendingAtlas& a : atlases) {
        auto& slot = _atlases[a.json.string()];
        // The slot can already be filled when one call lists the same atlas twice: the check in
        // the first loop sees only atlases cached before this point.
        if (!slot) slot = Atlas::FromDescription(_textures[a.texture], a.description, a.json.string());
    }
}

// The same batch scheme as Preload, for descriptions parsed beforehand, so no JSON is read here.
// An entry without a description gets an atlas on the placeholder texture.
void AssetCache::PreloadDescribed(
    std::span<const std::pair<std::filesystem::path, std::optional<AtlasDescription>>> described) {
    struct Pending {
        std::string json, picture;
        // Points into the caller's span, which must stay unchanged until the call returns; this
        // avoids copying the description.
        const AtlasDescription* description;
    };
    std::vector<Pending> atlases;
    std::vector<std::filesystem::path> pictures;
    for (const auto& [path, description] : described) {
        const std::string json = Resolve(path).string();
        if (_atlases.contains(json)) continue;
        if (!description) {
            _atlases[json] = Atlas::FromDescription(_renderer.placeholder(), {}, json);
            continue;
        }
        const auto picture = Resolve(AtlasTexturePath(json, *description));
        if (!_textures.contains(picture.string()) && std::find(pictures.begin(), pictures.end(), picture) == pictures.end())
            pictures.push_back(picture);
        atlases.push_back({json, picture.string(), &*description});
    }
    const std::vector<TexturePtr> loaded = Texture::LoadMany(_renderer, pictures);
    for (size_t i = 0; i < pictures.size(); ++i) _textures[pictures[i].string()] = loaded[i];
    for (const Pending& a : atlases) {
        auto& slot = _atlases[a.json];
        if (!slot) slot = Atlas::FromDescription(_textures[a.picture], *a.description, a.json);
    }
}

AtlasPtr AssetCache::LoadAtlas(const std::filesystem::path& jsonPath) {
    const auto resolved = Resolve(jsonPath);
    auto& slot = _atlases[resolved.string()];
    // Only an empty slot triggers a load, so an atlas stored by either preload call is returned as
    // it is.
    if (!slot) slot = Atlas::Load(_renderer, resolved);
    return slot;
}

Sprite AssetCache::LoadSprite(const std::filesystem::path& atlasPath, std::string_view name) {
    return LoadAtlas(atlasPath)->Get(name);
}

// Afterwards the next request for a path loads it anew.
void AssetCache::Clear() {
    _atlases.clear();
    _textures.clear();
}

}  // namespace Engine
