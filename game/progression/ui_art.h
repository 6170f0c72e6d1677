#pragma once
// The generated interface pictures (tools/artgen writes them to generated/assets/ui/<name>.png):
// slot tab icons (96 x 96), hub mode cards (460 x 300), round icons (120 x 120), the unlock
// halo (512 x 512), the title logo (900 x 300), the hub stage (700 x 160) and the rival
// avatars avatar_00 .. avatar_23 (256 x 256). Sizes are canvas units (1 px = 1 unit).
//
// Pictures are looked up through the current renderer's asset search folders
// (Renderer::assets(), by default Platform::Paths::AssetSearchPaths()), loaded once per
// renderer and cached by name; a change of the current renderer empties the cache. A missing
// file, or no renderer at all, answers an empty Engine::Sprite (a null texture: images draw
// nothing, or their plain colour) with one log line per name. Main thread only.
//
// Names in use: tab_<lower-case CostumeType name> (tab_hat, tab_earring_r, ...), card_battle,
// card_cosplay, card_wardrobe, card_gacha, icon_archive, icon_reset, icon_shuffle, icon_photo,
// icon_confirm, icon_home, icon_video, icon_lock, icon_close, icon_zoom, icon_quest, icon_shop,
// icon_ranking, icon_gift, icon_settings, halo, logo_title, hub_stage, avatar_NN.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"
#include "game/catalogue/costume_type.h"

namespace Game {

class UiArt {
public:
    static constexpr int AVATAR_COUNT = 24;

    // The picture "ui/<name>.png", or an empty sprite (see top).
    static Engine::Sprite Get(std::string_view name);
    // The slot's tab icon: "tab_" + the lower-case type name; empty for Unset / unknown.
    static Engine::Sprite Tab(CostumeType type);
    // "avatar_%02d" with the index clamped to 0 .. AVATAR_COUNT - 1.
    static Engine::Sprite Avatar(int index);
    // The picture names behind Tab and Avatar.
    static std::string TabName(CostumeType type);
    static std::string AvatarName(int index);
    // Decodes every picture of the ui folders but the avatars (shown one at a time, later) at
    // once, in parallel, so the screens built next find them loaded and ready to draw. They
    // are few and small (about 6 MB of texels together).
    static void PreloadAll();
    // The files PreloadAll loads (full paths).
    static std::vector<std::filesystem::path> PicturePaths();
    // The same files found in `folders` (in search order) instead of the renderer's; any thread.
    static std::vector<std::filesystem::path> PicturePaths(const std::vector<std::filesystem::path>& folders);
    // Forgets every loaded picture (renderer change, tests).
    static void ClearCache();
};

// Gives UIAvatarPlayer its avatar list: UiArt::Get(name) for every FactorySprite avatar name,
// in the list's order, each loaded when first shown. Call once at start-up, after the renderer
// exists.
void InstallAvatarPictures();

}  // namespace Game
