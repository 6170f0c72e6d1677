#include "sdk/core/splash_logo.h"

#include <system_error>

#include "engine/render/asset_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "platform/core/paths.h"

namespace Zintra::Sdk {

Engine::Sprite SplashLogo::Load(Engine::Renderer& renderer, BuildType type) {
    Engine::TexturePtr texture = renderer.assets().LoadTexture(PicturePath(type));
    // The loader has logged why; the splash then shows its plain colour, not the magenta stand-in.
    if (!texture || texture->isPlaceholder()) return {};
    Engine::Sprite sprite = Engine::Sprite::FromTexture(std::move(texture));
    sprite.name = std::string("zintra_logo_") + LookOf(type).name;
    return sprite;
}

std::filesystem::path SplashLogo::FindPicture(BuildType type) {
    // The asset cache's own lookup, so its later load finds a prefetched decode under this path.
    const std::filesystem::path relative = PicturePath(type);
    std::error_code ec;
    for (const auto& folder : Platform::Paths::AssetSearchPaths())
        if (auto candidate = (folder / relative).lexically_normal(); std::filesystem::exists(candidate, ec)) return candidate;
    return {};
}

void SplashLogo::LoadAhead(BuildType type) {
    if (std::filesystem::path file = FindPicture(type); !file.empty()) Engine::Texture::LoadAhead({&file, 1});
}

}  // namespace Zintra::Sdk
