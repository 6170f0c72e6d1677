#include "engine/render/asset_cache.h"

#include "engine/render/atlas.h"
#include "engine/render/renderer.h"
#include "platform/core/paths.h"

namespace Engine {

AssetCache::AssetCache(Renderer& renderer) : _renderer(renderer), _folders(Platform::Paths::AssetSearchPaths()) {}

std::filesystem::path AssetCache::Resolve(const std::filesystem::path& path) const {
    if (path.is_absolute() || _folders.empty()) return path.lexically_normal();
    std::error_code ec;
    for (const auto& folder : _folders) {
        const auto candidate = (folder / path).lexically_normal();
        if (std::filesystem::exists(candidate, ec)) return candidate;
    }
    return (_folders.front() / path).lexically_normal();
}

TexturePtr AssetCache::LoadTexture(const std::filesystem::path& path) {
    const auto resolved = Resolve(path);
    auto& slot = _textures[resolved.string()];
    if (!slot) slot = Texture::Load(_renderer, resolved);
    return slot;
}

AtlasPtr AssetCache::LoadAtlas(const std::filesystem::path& jsonPath) {
    const auto resolved = Resolve(jsonPath);
    auto& slot = _atlases[resolved.string()];
    if (!slot) slot = Atlas::Load(_renderer, resolved);
    return slot;
}

Sprite AssetCache::LoadSprite(const std::filesystem::path& atlasPath, std::string_view name) {
    return LoadAtlas(atlasPath)->Get(name);
}

void AssetCache::Clear() {
    _atlases.clear();
    _textures.clear();
}

}  // namespace Engine
