#pragma once
// The interface pictures: slot tab icons, hub mode cards, round icons, the unlock halo, the
// title logo, the hub stage and the rival avatars. Each is one straight-alpha PNG on a
// transparent background, drawn at reference size (1 px = 1 unit of the 1080 x 1920 canvas),
// written as <outDir>/ui/<name>.png. Drawing is deterministic and thread-safe.
#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/content.h"
#include "tools/artgen/render.h"

namespace ArtGen {

inline constexpr int UI_AVATAR_COUNT = 24;   // avatar_00 .. avatar_23

struct UiPicture {
    std::string name;   // file stem under ui/
    int width = 0, height = 0;
};

// Every interface picture the generator writes, in a stable order.
const std::vector<UiPicture>& UiPictures();

// Draws one picture at its size; throws std::runtime_error for an unknown name.
Surface RenderUiPicture(const UiPicture& picture, const Content& content);

// Writes every picture into `outDir`/ui.
void WriteUiPictures(const std::filesystem::path& outDir, const Content& content, int threads);

// The game's icon (the desktop entry's and the window's), named APP_ICON_NAME, at each of
// AppIconSizes() pixels square, written as <outDir>/<AppIconPath(size)>
// (icons/hicolor/<size>x<size>/apps/<name>.png, the layout of the desktop's icon theme).
inline constexpr const char* APP_ICON_NAME = "com.zintra.cosplaycloset";
const std::vector<int>& AppIconSizes();
std::filesystem::path AppIconPath(int size);
Surface RenderAppIcon(int size, const Content& content);
void WriteAppIcons(const std::filesystem::path& outDir, const Content& content, int threads);

// Contact sheets of the pictures on the lilac interface background, one per group (tabs,
// cards, icons, other, avatars): <dir>/ui_<group>.png at full size and ui_<group>_half.png at
// the half size of the default 540 x 960 window.
void WriteUiSheets(const std::filesystem::path& dir, const Content& content, int threads);

}  // namespace ArtGen
