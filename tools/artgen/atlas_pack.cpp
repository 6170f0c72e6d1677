/*
 * Arranges pictures on square pages with a skyline rectangle packer, then draws a page and writes
 * it as a PNG with a JSON file that maps region names to rectangles. Packing fills in the x and y
 * of the entries, and drawing relies on them, so entries must be placed before a page is written.
 * Finished output is written under a temporary name and renamed over the target, so a failed write
 * leaves the previous file in place. Clearing out leftover pages is a separate step, driven by the
 * set of stems to keep.
 */
#include "tools/artgen/atlas_pack.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include <png.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace ArtGen {
namespace {

// A sibling temporary name unique to this process, so two runs never write the same file.
std::filesystem::path TempFor(const std::filesystem::path& path) {
    // The temporary file sits beside its target because rename cannot cross file systems.
    return path.string() + "." + std::to_string(static_cast<long>(::getpid())) + ".tmp";
}

}  // namespace

namespace {

// Packs as many entries as fit on one page: their rectangles, each with was_packed set when
// placed and its position moved to the entry's top-left corner. Each rectangle carries the gap
// on its right and bottom; the page loses the gap on its left and top, so every region is
// REGION_GAP away from its neighbours and the page edge.
std::vector<stbrp_rect> PackOnePage(const std::vector<AtlasEntry>& entries, int pageSize) {
    // With a gap of 2 and a page of 64, inner is 62. An entry 60 wide takes all 62, lands at x 2
    // and ends at 62, leaving 2 free on the right. The largest side that fits is therefore
    // pageSize minus two gaps, and pageSize must exceed REGION_GAP.
    const int inner = pageSize - REGION_GAP;
    // One node per pixel of width lets the packer place rectangles without rounding their widths
    // up. The context points into this vector, so it must outlive the packing call.
    std::vector<stbrp_node> nodes(static_cast<size_t>(inner));
    stbrp_context ctx;
    stbrp_init_target(&ctx, inner, inner, nodes.data(), static_cast<int>(nodes.size()));
    // Must follow stbrp_init_target, which resets the heuristic to its default.
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BF_sortHeight);
    std::vector<stbrp_rect> rects(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = entries[i].width + REGION_GAP;
        rects[i].h = entries[i].height + REGION_GAP;
    }
    stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));
    for (stbrp_rect& r : rects)
        if (r.was_packed) r.x += REGION_GAP, r.y += REGION_GAP;   // unplaced ones hold the packer's "nowhere"
    return rects;
}

}  // namespace

// All or nothing: when one entry does not fit, the result is false and no entry has been changed.
// An empty list succeeds.
bool PackSinglePage(std::vector<AtlasEntry>& entries, int pageSize) {
    const std::vector<stbrp_rect> rects = PackOnePage(entries, pageSize);
    for (const stbrp_rect& r : rects)
        if (!r.was_packed) return false;
    for (const stbrp_rect& r : rects) {
        entries[static_cast<size_t>(r.id)].x = r.x;
        entries[static_cast<size_t>(r.id)].y = r.y;
    }
    return true;
}

// Greedy: each round fills one page from what is left and carries the rest over, so ten entries of
// which seven fit give pages of seven and three. No entries give no pages.
std::vector<std::vector<AtlasEntry>> PackPages(std::vector<AtlasEntry> entries, int pageSize) {
    std::vector<std::vector<AtlasEntry>> pages;
    while (!entries.empty()) {
        std::vector<AtlasEntry> page, rest;
        std::vector<char> placed(entries.size(), 0);
        for (const stbrp_rect& r : PackOnePage(entries, pageSize))
            if (r.was_packed) {
                AtlasEntry e = entries[static_cast<size_t>(r.id)];
                e.x = r.x;
                e.y = r.y;
                page.push_back(std::move(e));
                placed[static_cast<size_t>(r.id)] = 1;
            }
        // When nothing fits on an empty page, every remaining entry is too large by itself, so
        // naming the first is accurate. Without this throw the loop would never end.
        if (page.empty()) throw std::runtime_error("atlas entry " + entries.front().name + " is larger than a page");
        for (size_t i = 0; i < entries.size(); ++i)
            if (!placed[i]) rest.push_back(std::move(entries[i]));
        pages.push_back(std::move(page));
        entries = std::move(rest);
    }
    return pages;
}

// A negative indent gives compact output on one line.
void WriteJson(const std::filesystem::path& path, const nlohmann::json& json, int indent) {
    WriteText(path, json.dump(indent) + "\n");
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    {
        // Identical content returns early and keeps the file's modification time. Binary mode
        // makes this a comparison of exact bytes.
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::stringstream ss;
            ss << in.rdbuf();
            if (ss.str() == text) return;
        }
    }
    const std::filesystem::path tmp = TempFor(path);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    // The block above has closed the stream by now, so its buffered text is flushed before the
    // file takes its final name.
    std::filesystem::rename(tmp, path);
}

namespace {

// Straight RGBA rows from a premultiplied ARGB32 surface. Fully transparent pixels next to
// visible ones take their neighbours' colour (two rings), so filtering straight-alpha textures
// does not pull dark fringes into the edges.
std::vector<uint8_t> StraightRgba(cairo_surface_t* surface, int& w, int& h) {
    // Drawing still pending in cairo must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        // Source rows are stepped by stride, which may include padding, while the output is packed
        // at four bytes per pixel. Reading whole native words keeps the shifts below independent
        // of byte order.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* o = out.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 0) continue;
            const uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Adding half of alpha rounds to nearest: red 64 at alpha 128 gives (16320 + 64) / 128
            // = 128. The clamp covers a channel larger than its alpha.
            o[x * 4 + 0] = static_cast<uint8_t>(std::min<uint32_t>(255, (r * 255 + a / 2) / a));
            o[x * 4 + 1] = static_cast<uint8_t>(std::min<uint32_t>(255, (g * 255 + a / 2) / a));
            o[x * 4 + 2] = static_cast<uint8_t>(std::min<uint32_t>(255, (b * 255 + a / 2) / a));
            o[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    // Each ring reads out and writes next, so colour spreads exactly one pixel per pass. Working
    // in place would smear it along the scan direction. Alpha stays 0 throughout.
    for (int ring = 0; ring < 2; ++ring) {
        std::vector<uint8_t> next = out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = (static_cast<size_t>(y) * w + x) * 4;
                // Zero alpha with a nonzero colour marks a pixel filled by the first ring, which
                // is left alone here and serves as a source for the second.
                if (out[i + 3] != 0 || (out[i] | out[i + 1] | out[i + 2]) != 0) continue;
                int sr = 0, sg = 0, sb = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t j = (static_cast<size_t>(ny) * w + nx) * 4;
                        if (out[j + 3] == 0 && (out[j] | out[j + 1] | out[j + 2]) == 0) continue;
                        sr += out[j], sg += out[j + 1], sb += out[j + 2], ++n;
                    }
                if (n == 0) continue;
                next[i] = static_cast<uint8_t>(sr / n), next[i + 1] = static_cast<uint8_t>(sg / n), next[i + 2] = static_cast<uint8_t>(sb / n);
            }
        out.swap(next);
    }
    return out;
}

}  // namespace

void WritePng(const std::filesystem::path& path, cairo_surface_t* surface) {
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path tmp = TempFor(path);
    int w = 0, h = 0;
    const std::vector<uint8_t> rgba = StraightRgba(surface, w, h);
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + tmp.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Errors in the libpng calls below jump back here with a nonzero value and share this cleanup.
    // The jump skips destructors, so rgba is built before this point, and objects that need
    // destroying must not be created between here and the end of encoding.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        throw std::runtime_error("cannot encode " + tmp.string());
    }
    png_init_io(png, f);
    png_set_compression_level(png, 4);
    // Rows filtered only by "none", "sub" or "up": the game's decoder undoes those at memory
    // speed, where "average" and "Paeth" cost it a step per pixel (the files grow a little).
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, rgba.data() + static_cast<size_t>(y) * w * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes and can fail, for example on a full disk, so it is
    // checked before the rename.
    if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + tmp.string());
    std::filesystem::rename(tmp, path);
}

void WritePage(const std::filesystem::path& dir, const std::string& stem, const std::vector<AtlasEntry>& entries,
               int pageWidth, int pageHeight) {
    int used = 0;
    for (const AtlasEntry& e : entries) used = std::max(used, e.y + e.height + REGION_GAP);
    // Trims the page to its used height, rounded up to a multiple of 4 and capped at pageHeight:
    // 101 used rows become 104. An empty page still gets 4 rows.
    const int height = std::min(pageHeight, (used + 3) / 4 * 4);
    Surface page = NewSurface(pageWidth, std::max(height, 4));
    cairo_t* cr = cairo_create(page.get());
    nlohmann::json regions = nlohmann::json::object();
    for (const AtlasEntry& e : entries) {
        // The offset puts the picture's corner at the entry's position, and the rectangle limits
        // drawing to the declared size, so a larger picture cannot spill over its neighbours.
        cairo_set_source_surface(cr, e.picture, e.x, e.y);
        cairo_rectangle(cr, e.x, e.y, e.width, e.height);
        cairo_fill(cr);
        // Regions are keyed by name, so a repeated name on one page keeps only the last rectangle.
        regions[e.name] = {{"x", e.x}, {"y", e.y}, {"w", e.width}, {"h", e.height}};
    }
    cairo_destroy(cr);
    cairo_surface_flush(page.get());
    // The image goes first: if encoding throws, the JSON is not updated to describe a page that
    // was never written.
    WritePng(dir / (stem + ".png"), page.get());
    WriteJson(dir / (stem + ".json"), {{"texture", stem + ".png"}, {"pixelsPerUnit", 100}, {"regions", regions}});
}

void RemoveOtherPages(const std::filesystem::path& dir, const std::string& prefix, const std::set<std::string>& keep) {
    // A directory that cannot be opened yields no entries, so nothing is removed.
    std::error_code ec;
    // Paths are collected first because deleting files during iteration leaves it unspecified what
    // the iterator still visits.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::filesystem::path& p = entry.path();
        const std::string stem = p.stem().string(), ext = p.extension().string();
        if (!entry.is_regular_file(ec) || (ext != ".png" && ext != ".json")) continue;
        // The keep set holds stems without extensions, so one name protects both files of a page.
        // With prefix "ui_", ui_3.png and ui_3.json go unless "ui_3" is kept, while ui_index stays
        // regardless.
        if (stem.rfind(prefix, 0) != 0 || stem == prefix + "index" || keep.count(stem)) continue;
        stale.push_back(p);
    }
    for (const auto& p : stale) std::filesystem::remove(p, ec);
}

}  // namespace ArtGen
