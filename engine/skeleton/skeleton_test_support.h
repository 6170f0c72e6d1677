#pragma once
// Test helpers of the skeleton folder (tests only): the hand-written test rig and a
// procedural atlas for it, drawn as solid rectangles so pixels can be checked exactly.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_data.h"
#include "platform/core/files.h"

namespace Engine::SkeletonTest {

// The source tree from the test's environment first: __FILE__ is relative to the build folder
// when ccache rewrites paths below its base folder, and tests run in their own sub-folder.
inline std::filesystem::path TestDataDir() {
    if (const char* source = std::getenv("CC_SOURCE_DIR"); source && *source)
        return std::filesystem::path(source) / "engine" / "skeleton" / "testdata";
    return std::filesystem::path(__FILE__).parent_path() / "testdata";
}

inline std::string RigJson() {
    auto text = Platform::ReadFileText(TestDataDir() / "test_rig.json");
    // A failed read comes back as an empty string and is not reported here.
    return text ? *text : std::string{};
}

struct AtlasRegionSpec {
    const char* name;
    PixelRect rect;
    Color color;
};

// Regions of the test rig's atlas, each a solid colour.
inline const std::vector<AtlasRegionSpec>& RigRegions() {
    // RigAtlasPixels writes straight to these coordinates, so each rectangle has to fit in 128 x
    // 64. Neighbours stay at least two pixels apart.
    static const std::vector<AtlasRegionSpec> regions{
        {"arm", {0, 0, 8, 20}, Color::FromBytes(60, 180, 90)},
        {"body", {10, 0, 30, 40}, Color::FromBytes(70, 110, 230)},
        {"head", {42, 0, 36, 32}, Color::FromBytes(255, 255, 255)},
        {"eyes_open", {80, 0, 20, 8}, Color::FromBytes(40, 30, 60)},
        {"eyes_closed", {80, 10, 20, 4}, Color::FromBytes(90, 60, 120)},
        {"hat_red", {0, 42, 40, 20}, Color::FromBytes(230, 40, 50)},
        {"hat_blue", {42, 34, 40, 24}, Color::FromBytes(40, 80, 240)},
        {"body_alt", {84, 16, 30, 40}, Color::FromBytes(170, 60, 200)},
    };
    return regions;
}

inline constexpr int ATLAS_W = 128, ATLAS_H = 64;

// RGBA pixels of the procedural atlas (transparent between regions).
inline std::vector<uint8_t> RigAtlasPixels() {
    std::vector<uint8_t> px(static_cast<size_t>(ATLAS_W) * ATLAS_H * 4, 0);
    for (const auto& r : RigRegions())
        for (int y = r.rect.y; y < r.rect.y + r.rect.h; ++y)
            for (int x = r.rect.x; x < r.rect.x + r.rect.w; ++x) {
                // Four bytes per pixel, row by row: body's first pixel (10, 0) starts at byte 40,
                // and body_alt's (84, 16) at (16 * 128 + 84) * 4 = 8528.
                uint8_t* p = px.data() + (static_cast<size_t>(y) * ATLAS_W + x) * 4;
                p[0] = r.color.R8(), p[1] = r.color.G8(), p[2] = r.color.B8(), p[3] = 255;
            }
    return px;
}

inline AtlasDescription RigAtlasDescription() {
    AtlasDescription d;
    d.texture = "test_rig_atlas.png";
    for (const auto& r : RigRegions()) d.regions.push_back({r.name, r.rect, {0.5f, 0.5f}, {}});
    return d;
}

inline AtlasPtr RigAtlas(Renderer& renderer) {
    const auto px = RigAtlasPixels();
    return Atlas::FromDescription(Texture::FromRGBA(renderer, ATLAS_W, ATLAS_H, px, "test_rig_atlas"),
                                  RigAtlasDescription(), "test_rig_atlas");
}

// Takes a region name, not a slot name: slot arm_r shows region arm. An unknown name gives
// Color::Clear().
inline Color RegionColor(const std::string& name) {
    for (const auto& r : RigRegions())
        if (name == r.name) return r.color;
    return Color::Clear();
}

}  // namespace Engine::SkeletonTest
