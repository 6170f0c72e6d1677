#include "engine/render/font_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Engine {
namespace {

// fonts-noto-cjk is in the project's install list: fontconfig must name its faces, wherever the
// system keeps them.
TEST(FontLookup, FontconfigNamesTheNotoCjkFacesFirst) {
    const auto regular = FindDefaultFontFace(false);
    const auto bold = FindDefaultFontFace(true);
    ASSERT_TRUE(regular) << "fontconfig found no font at all";
    ASSERT_TRUE(bold);
    EXPECT_EQ(regular->family.rfind("Noto Sans CJK", 0), 0u) << regular->family;
    EXPECT_TRUE(std::filesystem::is_regular_file(regular->path)) << regular->path;
    EXPECT_TRUE(std::filesystem::is_regular_file(bold->path)) << bold->path;
    EXPECT_NE(regular->path, bold->path) << "the bold face is its own file";
    EXPECT_GE(regular->index, 0);
}

}  // namespace
}  // namespace Engine
