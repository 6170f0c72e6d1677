/*
 * Pins down how a skin stores attachments by slot and name, how skins combine, and how a region
 * attachment computes its corners. Two helpers keep the skin tests short: one makes an attachment
 * labelled with its region, the other reads that label back, so an expectation shows which
 * attachment won. The geometry test needs no skin and checks numbers worked out by hand.
 */
#include "engine/skeleton/skin.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

AttachmentPtr Att(const char* region) {
    auto a = std::make_shared<RegionAttachment>();
    a->name = region;
    a->region = region;
    return a;
}

const char* RegionOf(const Skin& s, int slot, const char* name) {
    const AttachmentPtr& a = s.GetAttachment(slot, name);
    return a ? a->region.c_str() : "<none>";
}

TEST(Skin, LookupIsBySlotAndName) {
    Skin s("base");
    s.SetAttachment(1, "arm", Att("arm_1"));
    s.SetAttachment(2, "arm", Att("arm_2"));
    EXPECT_STREQ(RegionOf(s, 1, "arm"), "arm_1");
    EXPECT_STREQ(RegionOf(s, 2, "arm"), "arm_2");
    EXPECT_STREQ(RegionOf(s, 3, "arm"), "<none>");
    EXPECT_STREQ(RegionOf(s, 1, "leg"), "<none>");
    s.SetAttachment(1, "arm", nullptr);   // removes
    EXPECT_STREQ(RegionOf(s, 1, "arm"), "<none>");
    // Removal drops the entry itself; the same name in slot 2 is still there.
    EXPECT_EQ(s.size(), 1u);
}

TEST(Skin, AddSkinAddsAllAndALaterSkinReplacesTheSameSlotAndName) {
    Skin base("base"), dress("dress"), combined("character-combined");
    base.SetAttachment(0, "body", Att("body"));
    base.SetAttachment(3, "shirt", Att("shirt_plain"));
    base.SetAttachment(3, "sleeve", Att("sleeve_plain"));
    dress.SetAttachment(3, "shirt", Att("dress_top"));
    dress.SetAttachment(4, "skirt", Att("dress_skirt"));

    combined.AddSkin(base);
    combined.AddSkin(dress);
    EXPECT_EQ(combined.name(), "character-combined");
    // Three entries plus two, less the shirt that both skins define, makes four.
    EXPECT_EQ(combined.size(), 4u);
    EXPECT_STREQ(RegionOf(combined, 0, "body"), "body");
    EXPECT_STREQ(RegionOf(combined, 3, "shirt"), "dress_top");      // replaced
    EXPECT_STREQ(RegionOf(combined, 3, "sleeve"), "sleeve_plain");  // same slot, other name: kept
    EXPECT_STREQ(RegionOf(combined, 4, "skirt"), "dress_skirt");
    // The sources are untouched, and the combined skin shares their attachments.
    EXPECT_STREQ(RegionOf(base, 3, "shirt"), "shirt_plain");
    // Pointer equality shows that AddSkin shares attachments instead of cloning them.
    EXPECT_EQ(combined.GetAttachment(4, "skirt"), dress.GetAttachment(4, "skirt"));

    // Order decides: base added after the dress wins back the shirt.
    Skin reversed("reversed");
    reversed.AddSkin(dress);
    reversed.AddSkin(base);
    EXPECT_STREQ(RegionOf(reversed, 3, "shirt"), "shirt_plain");
}

TEST(Skin, EntriesStaySortedAndAddingItselfChangesNothing) {
    Skin s("s");
    s.SetAttachment(5, "b", Att("5b"));
    s.SetAttachment(1, "z", Att("1z"));
    s.SetAttachment(5, "a", Att("5a"));
    s.AddSkin(s);
    ASSERT_EQ(s.size(), 3u);
    // Inserted as 5b, 1z, 5a, the entries come out by slot first and then by name: 1z, 5a, 5b.
    EXPECT_EQ(s.entries()[0].name, "z");
    EXPECT_EQ(s.entries()[1].name, "a");
    EXPECT_EQ(s.entries()[2].name, "b");
    Skin empty("empty");
    s.AddSkin(empty);
    EXPECT_EQ(s.size(), 3u);
}

TEST(RegionAttachment, CornersFollowOffsetRotationAndScale) {
    RegionAttachment a;
    // Half sizes are 2 and 1, and scaleX doubles the first to 4. A quarter turn takes (x, y) to
    // (-y, x), so the top-right corner (4, 1) becomes (-1, 4) before the offset is added.
    a.x = 10, a.y = 5, a.width = 4, a.height = 2, a.rotation = 90, a.scaleX = 2;
    const auto c = a.Corners();   // bottom-left, bottom-right, top-right, top-left
    // Unrotated the bottom-left corner is (-4, -1) after the x scale; turned 90 degrees (1, -4).
    EXPECT_NEAR(c[0].x, 10 + 1, 1e-5f);
    EXPECT_NEAR(c[0].y, 5 - 4, 1e-5f);
    EXPECT_NEAR(c[2].x, 10 - 1, 1e-5f);
    EXPECT_NEAR(c[2].y, 5 + 4, 1e-5f);
    // The region's top-left texel maps to the top-left corner.
    const Vec2 tl = a.RegionToBone().Apply({0, 0});
    EXPECT_NEAR(tl.x, c[3].x, 1e-5f);
    EXPECT_NEAR(tl.y, c[3].y, 1e-5f);
}

}  // namespace
}  // namespace Engine
