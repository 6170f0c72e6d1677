/*
 * Checks repacking on a small test rig, from the pixels and placements of the new skin to the
 * rendered picture and the failure path. The fixture builds a combined outfit from two skins of
 * the rig, and the tests compare it with its repacked twin entry by entry or frame by frame. The
 * last test works at the size limit, once with too many regions and once with a single region that
 * fits exactly.
 */
#include "engine/skeleton/skin_repack.h"

#include <gtest/gtest.h>

#include "engine/render/render_backend.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_drawer.h"
#include "engine/skeleton/skeleton_test_support.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

// The members build on each other in declaration order: the backend supplies the renderer, the
// atlas is made with it, and the rig data is parsed against the atlas. Reordering them would use a
// member before it is initialised.
class Repack : public ::testing::Test {
protected:
    HeadlessBackend backend{HeadlessOptions{{200, 200}}};
    Renderer& renderer = backend.renderer();
    AtlasPtr atlas = SkeletonTest::RigAtlas(renderer);
    SkeletonDataPtr data = SkeletonData::Parse(SkeletonTest::RigJson(), "test_rig", atlas.get());

    std::shared_ptr<Skin> Outfit() {
        auto skin = std::make_shared<Skin>("character-combined");
        // `hat_blue` goes in second, so it would win if both skins filled the same slot and name.
        skin->AddSkin(*data->defaultSkin());
        skin->AddSkin(*data->FindSkin("hat_blue"));
        return skin;
    }
};

TEST_F(Repack, PacksEachRegionOnceWithPaddingAndKeepsItsPixels) {
    ASSERT_TRUE(data);
    auto outfit = Outfit();
    // An attachment without a picture rides along unchanged.
    auto empty = std::make_shared<RegionAttachment>();
    // Its sprite is left without a texture, which is the case RepackSkin hands over uncopied.
    empty->name = "marker";
    outfit->SetAttachment(data->FindSlotIndex("hat"), "marker", empty);

    auto packed = RepackSkin(renderer, *outfit, "Repacked skin");
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->skin->name(), "Repacked skin");
    EXPECT_EQ(packed->skin->size(), outfit->size());
    // arm (used twice), body, head, eyes_open, eyes_closed, hat_blue.
    ASSERT_EQ(packed->regions.size(), 6u);
    EXPECT_LE(packed->texture->width(), 1024);
    EXPECT_LE(packed->texture->height(), 1024);

    for (const Skin::Entry& e : packed->skin->entries()) {
        const RegionAttachment& a = *e.attachment;
        // Slot and name survive repacking, so they find the original of each entry.
        const RegionAttachment& old = *outfit->GetAttachment(e.slot, e.name);
        if (!old.sprite.texture) {
            // Compares pointers: the very same attachment object must come back, not an equal
            // copy.
            EXPECT_EQ(e.attachment, outfit->GetAttachment(e.slot, e.name));
            continue;
        }
        SCOPED_TRACE(a.region);
        EXPECT_EQ(a.sprite.texture, packed->texture);
        EXPECT_EQ(a.sprite.rect.w, old.sprite.rect.w);
        EXPECT_EQ(a.sprite.rect.h, old.sprite.rect.h);
        EXPECT_EQ(a.width, old.width);
        EXPECT_EQ(a.rotation, old.rotation);
        const PixelRect& r = a.sprite.rect;
        // Corners and centre keep their colour; the padding around is transparent.
        for (auto [x, y] : {std::pair{0, 0}, {r.w - 1, 0}, {0, r.h - 1}, {r.w - 1, r.h - 1}, {r.w / 2, r.h / 2}})
            EXPECT_EQ(packed->texture->PixelAt(r.x + x, r.y + y), old.sprite.texture->PixelAt(old.sprite.rect.x + x, old.sprite.rect.y + y));
        // The two steps match the default padding of 2. On the right, r.x + r.w - 1 is the last
        // picture column, so d = 1 is the first padding column.
        for (int d = 1; d <= 2; ++d) {
            EXPECT_EQ(packed->texture->PixelAt(r.x - d, r.y + r.h / 2).a, 0);
            EXPECT_EQ(packed->texture->PixelAt(r.x + r.w - 1 + d, r.y).a, 0);
            EXPECT_EQ(packed->texture->PixelAt(r.x, r.y - d).a, 0);
            EXPECT_EQ(packed->texture->PixelAt(r.x, r.y + r.h - 1 + d).a, 0);
        }
    }
    // Both arms share one packed region.
    const int l = data->FindSlotIndex("arm_l"), rr = data->FindSlotIndex("arm_r");
    EXPECT_EQ(packed->skin->GetAttachment(l, "arm")->sprite.rect, packed->skin->GetAttachment(rr, "arm")->sprite.rect);
}

TEST_F(Repack, TheRepackedOutfitDrawsTheSameInOneCall) {
    ASSERT_TRUE(data);
    Skeleton before(data), after(data);
    auto outfit = Outfit();
    before.SetSkin(outfit);
    auto packed = RepackSkin(renderer, *outfit, "Repacked skin");
    ASSERT_TRUE(packed);
    after.SetSkin(packed->skin);
    // Both skeletons get the same pose, which leaves the texture source as the difference between
    // the two frames.
    for (Skeleton* s : {&before, &after}) {
        s->SetSlotsToSetupPose();
        s->UpdateWorldTransform();
    }
    SkeletonDrawer drawer;
    drawer.setPath(SkeletonDrawer::Path::Geometry);
    // Scales by 1.5 and flips y, since the rig's y points up: the rig's origin lands on pixel
    // (100, 195) and a point 100 units above it on (100, 45).
    const Affine2D toPixel{1.5f, 0, 0, -1.5f, 100, 195};
    drawer.Draw(renderer, before, toPixel);
    backend.Render();
    // The first frame is kept as its own image before the second one is drawn.
    const Image a = *backend.ReadPixels();
    drawer.Draw(renderer, after, toPixel);
    EXPECT_EQ(renderer.drawCalls(), 1);
    backend.Render();
    const Image b = *backend.ReadPixels();
    int differing = 0;
    // Counts colour values rather than pixels, and a difference of up to 8 is not counted.
    for (size_t i = 0; i < a.rgb.size(); ++i) differing += std::abs(a.rgb[i] - b.rgb[i]) > 8;
    EXPECT_LT(differing, 40) << "of " << a.rgb.size();   // edge texels may filter differently
}

TEST_F(Repack, RegionsThatDoNotFitGiveNothingAndALogLine) {
    ASSERT_TRUE(data);
    Platform::LogCapture log;
    // The hat alone takes 44x28 of the 48x48 with its padding, so the six regions cannot all find
    // room.
    EXPECT_FALSE(RepackSkin(renderer, *Outfit(), "tiny", {48, 2}));
    EXPECT_TRUE(log.Contains("skin repack 'tiny'")) << log.text();
    EXPECT_TRUE(log.Contains("do not fit in 48x48")) << log.text();
    // Exactly enough room for the largest region and its padding: fits alone.
    Skin one("one");
    one.SetAttachment(0, "hat", data->FindSkin("hat_blue")->entries().front().attachment);
    // The hat is 40 wide and 40 + 2 * 2 = 44, so this limit leaves no spare column. Its padded
    // rectangle starts at (0, 0), which puts the picture at (2, 2).
    auto packed = RepackSkin(renderer, one, "one", {44, 2});
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->regions.front().rect, (PixelRect{2, 2, 40, 24}));
}

}  // namespace
}  // namespace Engine
