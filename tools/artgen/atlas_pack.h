#pragma once
// Packing pictures into atlas pages and writing them: one PNG plus one atlas JSON per page, in
// the format of engine/render/atlas.h.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/artgen/render.h"

namespace ArtGen {

inline constexpr int PAGE_SIZE = 2048;
inline constexpr int REGION_GAP = 2;   // transparent pixels between packed regions

struct AtlasEntry {
    std::string name;
    cairo_surface_t* picture = nullptr;   // borrowed
    int width = 0, height = 0;
    int x = 0, y = 0;                     // placement, filled by PackSinglePage
};

// Places every entry on one page of `pageSize` pixels (regions upright, REGION_GAP apart and
// from the page edges). False when they do not fit.
bool PackSinglePage(std::vector<AtlasEntry>& entries, int pageSize);

// Places the entries on as few pages of `pageSize` pixels as the packer manages, filling each
// page before opening the next; answers the entries of each page, placed. Throws when one
// entry alone does not fit a page.
std::vector<std::vector<AtlasEntry>> PackPages(std::vector<AtlasEntry> entries, int pageSize);

// Draws the placed entries onto a page and writes `<stem>.png` and `<stem>.json` into `dir`.
// The page is cropped to the used height (rounded up to a multiple of 4).
void WritePage(const std::filesystem::path& dir, const std::string& stem, const std::vector<AtlasEntry>& entries,
               int pageWidth, int pageHeight);

// Removes the pages (`<prefix>*.png` / `.json`) in `dir` whose stem is not in `keep`, so a
// layout that writes fewer or other pages leaves no stale files; `<prefix>index.json` stays.
void RemoveOtherPages(const std::filesystem::path& dir, const std::string& prefix, const std::set<std::string>& keep);

// Writes `json` with a stable layout (sorted keys, two-space indent) and a final newline;
// leaves the file untouched when its content would not change.
void WriteJson(const std::filesystem::path& path, const nlohmann::json& json, int indent = 1);
// Writes `text` to `path` through a temporary file; leaves an unchanged file untouched.
void WriteText(const std::filesystem::path& path, const std::string& text);
// Writes the surface as PNG via a temporary file renamed over `path`.
void WritePng(const std::filesystem::path& path, cairo_surface_t* surface);

}  // namespace ArtGen
