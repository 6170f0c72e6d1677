#pragma once
// The art generator's steps: rig atlas and skeleton data, item pictures, background pictures,
// the catalogue asset and the preview sheets.
//
// Output under `outDir` (the game searches it after the source assets):
//   skeleton/chibi.json              skeleton data (engine/skeleton/skeleton_data.h)
//   skeleton/chibi_atlas_N.json/.png its atlas pages (1024 px, decoded side by side)
//   items/items_<slot>_<n>.json/.png       list pictures of one slot (tab), one region per skin
//   items/items_<slot>_<n>_half.json/.png  key: full cells (ITEM_REGION) and half cells
//   items/items_index.json                 {"sets": [{"cell", "pages": [...], "items": {skin: page}}, ...]}
//   backgrounds/backgrounds_<n>.*    background pictures (540 x 960) by skin key, one a page
//   backgrounds/backgrounds_index.json
//   ui/<name>.png                    interface pictures (tools/artgen/ui_art.h)
//   ZintraSdk/splash_logo_<type>.png the maker's splash logos (tools/artgen/splash_logo_art.h)
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/artgen/content.h"
#include "tools/artgen/render.h"

namespace ArtGen {

struct Options {
    std::filesystem::path outDir;          // required unless previewOnly
    std::filesystem::path previewDir;      // empty: no preview
    std::filesystem::path catalogueOut;    // empty: catalogue not written
    std::filesystem::path stamp;           // touched after a successful run
    bool previewOnly = false;              // draw the preview sheets, write no assets
    int threads = 0;                       // 0: hardware concurrency
};

inline constexpr double RIG_LINE = 3.6;          // outline width in skeleton units (reference px)
// List pictures in two sets: full cells as the wardrobe draws them at the 1080 x 1920 layout
// (its item cells hold a 192-unit picture) and half cells for windows of half that size.
inline constexpr int ITEM_REGION = 192;
inline constexpr int ITEM_REGION_HALF = 96;
inline constexpr int BG_W = 540, BG_H = 960;     // background pictures

// Runs every step; returns the process exit code (errors are printed).
int Run(const Options& options);

// Runs `fn(i)` for i in [0, count) on `threads` workers; order of completion does not matter
// to the results (each i writes its own output).
void ParallelFor(size_t count, int threads, const std::function<void(size_t)>& fn);

// Draws a dressed figure (setup pose) of the given items into `target` through `m`.
void DrawFigure(cairo_surface_t* target, const cairo_matrix_t& m, const std::vector<const Item*>& worn,
                double lineWidth);
// The items that a figure would show for an outfit after the wardrobe's rules (dress hides
// shirt and pants, skirt hides pants, boots hide shoes, defaults fill shirt, pants, shoes).
std::vector<const Item*> ResolveOutfit(const Content& content, const std::vector<std::string>& skins);

}  // namespace ArtGen
