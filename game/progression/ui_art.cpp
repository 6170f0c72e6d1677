/*
 * Looks up interface pictures by name under the current renderer's asset folders and keeps the
 * resulting sprites, misses included, in one static map. Tab and Avatar only build a name and hand
 * it to Get, so the search, the logging and the renderer check sit in one place. PreloadAll lists
 * the files with PicturePaths, loads them as a batch and then calls Get for each, which fills the
 * map as well. The map has no lock, while the PicturePaths overload that takes folders touches
 * none of this state.
 */
#include "game/progression/ui_art.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <vector>

#include "engine/render/asset_cache.h"
#include "engine/render/renderer.h"
#include "game/core/factory_sprite.h"
#include "game/progression/ui_avatar_player.h"
#include "platform/core/log.h"

namespace Game {
namespace {

struct Cache {
    Engine::Renderer* renderer = nullptr;                     // whose textures the entries hold
    // The transparent comparator lets Get search with a string_view without building a
    // std::string.
    std::map<std::string, Engine::Sprite, std::less<>> sprites;   // misses are kept as empty sprites
    // Without a renderer one line is logged in all, not one per name, until ClearCache resets
    // this.
    bool loggedNoRenderer = false;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

Engine::Sprite UiArt::Get(std::string_view name) {
    Cache& cache = TheCache();
    Engine::Renderer* renderer = Engine::Renderer::Current();
    // Nothing is cached on this path, so a name asked for too early is still looked up once a
    // renderer exists.
    if (!renderer) {
        if (!cache.loggedNoRenderer) {
            Platform::Log::Info("ui art: no renderer, pictures are left empty (first asked: " + std::string(name) + ")");
            cache.loggedNoRenderer = true;
        }
        return {};
    }
    if (renderer != cache.renderer) {
        cache.sprites.clear();
        cache.renderer = renderer;
    }
    if (auto it = cache.sprites.find(name); it != cache.sprites.end()) {
        // A renderer made at the address of a destroyed one: the old textures draw nothing.
        if (!it->second.texture || it->second.texture->renderer() == renderer) return it->second;
        // The whole map goes, and falling through loads this picture again for the current
        // renderer.
        cache.sprites.clear();
    }

    Engine::Sprite sprite;
    const std::filesystem::path relative = std::filesystem::path("ui") / (std::string(name) + ".png");
    const std::filesystem::path resolved = renderer->assets().Resolve(relative);
    // With an error_code, is_regular_file answers false on a file system error instead of
    // throwing.
    std::error_code ec;
    // Checked here so a missing picture is empty rather than the renderer's magenta stand-in.
    if (name.empty() || !std::filesystem::is_regular_file(resolved, ec)) {
        Platform::Log::Warning("ui art: missing picture " + relative.string() + "; drawn empty");
    } else {
        Engine::TexturePtr texture = renderer->assets().LoadTexture(resolved);
        if (texture && !texture->isPlaceholder()) {
            sprite = Engine::Sprite::FromTexture(texture);
            sprite.name = std::string(name);
        }
        // An unreadable file was already logged by the texture loader.
    }
    // A miss is stored too, so asking again neither reads the disk nor logs; a file added later is
    // seen only after the map is cleared.
    cache.sprites.emplace(std::string(name), sprite);
    return sprite;
}

// Preload has to run before the loop, or Get would load the pictures one by one. The stem turns a
// path back into a name: ui/tab_hat.png gives tab_hat.
void UiArt::PreloadAll() {
    Engine::Renderer* renderer = Engine::Renderer::Current();
    if (!renderer) return;
    const std::vector<std::filesystem::path> paths = PicturePaths();
    renderer->assets().Preload(paths);
    // Their sprites too, so Get answers from its cache, with their SDL side made.
    for (const std::filesystem::path& path : paths)
        if (const Engine::Sprite sprite = Get(path.stem().string()); sprite.texture) sprite.texture->PrepareToDraw();
}

std::vector<std::filesystem::path> UiArt::PicturePaths() {
    Engine::Renderer* renderer = Engine::Renderer::Current();
    if (!renderer) return {};
    return PicturePaths(renderer->assets().searchPaths());
}

std::vector<std::filesystem::path> UiArt::PicturePaths(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::filesystem::path> paths;
    std::set<std::string> seen;
    for (const std::filesystem::path& folder : folders) {
        // A folder without a "ui" subfolder sets the error and gives an empty range, so it is
        // skipped.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "ui", ec)) {
            const std::string file = entry.path().filename().string();
            if (entry.path().extension() != ".png" || file.rfind("avatar_", 0) == 0) continue;
            // The first folder that has a picture wins, as in Get.
            if (seen.insert(file).second) paths.push_back((folder / "ui" / file).lexically_normal());
        }
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string UiArt::TabName(CostumeType type) {
    if (!CostumeTypeHelper::IsSlot(type)) return {};
    std::string name = "tab_";
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (char c : CostumeTypeHelper::Name(type)) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

Engine::Sprite UiArt::Tab(CostumeType type) {
    const std::string name = TabName(type);
    // Stopping here keeps Get from logging and caching a miss for an empty name.
    if (name.empty()) return {};
    return Get(name);
}

std::string UiArt::AvatarName(int index) {
    char buffer[16];
    // Index 24 gives avatar_23 and -5 gives avatar_00; nine characters and the terminator fit the
    // buffer.
    std::snprintf(buffer, sizeof buffer, "avatar_%02d", std::clamp(index, 0, AVATAR_COUNT - 1));
    return buffer;
}

Engine::Sprite UiArt::Avatar(int index) { return Get(AvatarName(index)); }

void UiArt::ClearCache() {
    Cache& cache = TheCache();
    cache.sprites.clear();
    cache.renderer = nullptr;
    cache.loggedNoRenderer = false;
}

void InstallAvatarPictures() {
    // The count is taken now but each name is read when its avatar is first shown, so the list
    // must not shrink in between.
    UIAvatarPlayer::setAvatarSource(FactorySprite::avatars().size(),
                                    [](size_t i) { return UiArt::Get(FactorySprite::avatars()[i]); });
}

}  // namespace Game
