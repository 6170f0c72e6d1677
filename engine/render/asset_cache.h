#pragma once
// Loads textures, atlases and sprites of one renderer by path, each file once per run.
//
// Relative paths are looked up in the search folders in order (default: the authored assets,
// then the generated ones, Platform::Paths::AssetSearchPaths()); absolute paths are used as given. Entries stay loaded until
// Clear(). Failures are logged and give placeholders (see Texture::Load, Atlas::Load); a failed
// path is not retried until Clear(). Main thread only.
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/fwd.h"
#include "engine/render/texture.h"

namespace Engine {

class AssetCache {
public:
    explicit AssetCache(Renderer& renderer);

    TexturePtr LoadTexture(const std::filesystem::path& path);
    // Loads, ahead of their first use, the PNG files and atlas descriptions (".json", with
    // their textures) among `paths` that are not cached yet, decoding the pictures in parallel
    // (Texture::LoadMany). Later Load* calls for them answer from the cache. Failures are
    // logged and cached as the calls above would.
    void Preload(std::span<const std::filesystem::path> paths);
    // Preload for atlas files whose descriptions were read already (on another thread): each
    // atlas not cached yet gets its texture (decoded in parallel, or taken from
    // Texture::LoadAhead) and is cached under its path. An empty description stands for a file
    // that was read but is not a valid atlas (its reader logged why): cached as the empty atlas.
    void PreloadDescribed(std::span<const std::pair<std::filesystem::path, std::optional<AtlasDescription>>> atlases);
    AtlasPtr LoadAtlas(const std::filesystem::path& jsonPath);
    // A sprite of an atlas ("ui/hub.json", "btn_pink"); placeholder when either is missing.
    Sprite LoadSprite(const std::filesystem::path& atlasPath, std::string_view name);

    // Search folders for relative paths, first match wins.
    void setSearchPaths(std::vector<std::filesystem::path> folders) { _folders = std::move(folders); }
    void AddSearchPath(std::filesystem::path folder) { _folders.push_back(std::move(folder)); }
    const std::vector<std::filesystem::path>& searchPaths() const { return _folders; }
    std::filesystem::path Resolve(const std::filesystem::path& path) const;
    // Resolve with the given search folders, without a cache (any thread).
    static std::filesystem::path ResolveIn(const std::vector<std::filesystem::path>& folders,
                                           const std::filesystem::path& path);

    void Clear();
    size_t textureCount() const { return _textures.size(); }

private:
    Renderer& _renderer;
    std::vector<std::filesystem::path> _folders;
    std::map<std::string, TexturePtr> _textures;
    std::map<std::string, AtlasPtr> _atlases;
};

}  // namespace Engine
