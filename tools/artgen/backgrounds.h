#pragma once
// Background pictures: scenes for `Background` items, white gradient shapes for
// `BackgroundGradient` items (the game tints them with the item colour), transparent overlays
// for `BackgroundDecor` items; `BackgroundSolid` items are a colour only. Pictures are
// BG_W x BG_H pixels, one a page (backgrounds/backgrounds_<n>.json), regions named by skin key.
#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/content.h"

namespace ArtGen {

// Design names per kind (the content tables pick from these).
const std::vector<std::string>& SceneDesigns();
const std::vector<std::string>& GradientDesigns();
const std::vector<std::string>& DecorDesigns();

// Paints the item's picture into (0, 0, w, h) of `cr` (nothing for a solid colour).
void DrawBackgroundPicture(cairo_t* cr, const Item& item, double w, double h);
// The rounded list thumbnail's content, painted into the square (x, y, s, s).
void DrawBackgroundThumbnail(cairo_t* cr, const Item& item, double x, double y, double s);
// Writes the picture pages and backgrounds_index.json ({"pages", "items": {skin: page}}).
void WriteBackgrounds(const std::filesystem::path& dir, const Content& content, int threads);

}  // namespace ArtGen
