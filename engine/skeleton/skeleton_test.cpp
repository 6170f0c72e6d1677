/*
 * Checks how bone transforms compose and how skins, attachments and slot tints change a pose,
 * without drawing anything. The first tests build a root with two chained bones in code and
 * compare world positions worked out by hand; the RigSkeleton tests parse the JSON test rig and
 * look mainly at the region names shown in its slots. Two rules recur: a local change reaches the
 * world transforms only through UpdateWorldTransform, and a new skin's set-up attachments appear
 * only after SetSlotsToSetupPose.
 */
#include "engine/skeleton/skeleton.h"

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_test_support.h"

namespace Engine {
namespace {

constexpr float EPS = 1e-4f;

// Builds root, a and b with each parent ahead of its child: b has index 2 and parent index 1.
// There are no slots, skins or animations, so only the bone maths is in play.
SkeletonDataPtr Chain(const BonePose& a, const BonePose& b) {
    std::vector<BoneData> bones(3);
    bones[0].name = "root";
    bones[1] = {"a", 1, 0, a.x, a.y, a.rotation, a.scaleX, a.scaleY, 0};
    bones[2] = {"b", 2, 1, b.x, b.y, b.rotation, b.scaleX, b.scaleY, 0};
    return std::make_shared<const SkeletonData>("chain", std::move(bones), std::vector<SlotData>{},
                                                std::vector<SkinPtr>{}, std::vector<Animation>{});
}

struct ChainCase {
    // Printed when a case fails. The gtest name is built from the index instead, because spaces
    // are not allowed there.
    const char* name;
    BonePose a, b;          // set-up transforms of the two bones under the root
    Vec2 skeletonPosition;
    float skeletonScaleX;
    Vec2 pointInB;          // a point in bone b's space ...
    Vec2 expected;          // ... and where it lands in skeleton space
};

class BoneChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(BoneChain, ComposesParentFirst) {
    const ChainCase& c = GetParam();
    Skeleton s(Chain(c.a, c.b));
    s.setPosition(c.skeletonPosition);
    s.setScaleX(c.skeletonScaleX);
    s.UpdateWorldTransform();
    const Vec2 got = s.FindBone("b")->world().Apply(c.pointInB);
    EXPECT_NEAR(got.x, c.expected.x, EPS) << c.name;
    EXPECT_NEAR(got.y, c.expected.y, EPS) << c.name;
}

// A point goes through b's scale, rotation and offset, then a's, then the skeleton's. In the
// fourth case (1, 0) turns by -90 to (0, -1), moves to (1, -1), doubles to (2, -2), turns by 90 to
// (2, 2) and moves to (12, 2). In the fifth (0, 1) turns to (-1, 0), stretches to (-2, 0) and
// lands at (8, 0). In the last, b's origin reaches (7.5, 4.33) and the skeleton's scale of -1
// makes x -7.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoneChain,
    ::testing::Values(
        ChainCase{"translations add", {10, 0, 0, 1, 1}, {0, 5, 0, 1, 1}, {0, 0}, 1, {0, 0}, {10, 5}},
        ChainCase{"parent rotation turns the child's offset", {10, 0, 90, 1, 1}, {5, 0, 0, 1, 1}, {0, 0}, 1, {1, 0}, {10, 6}},
        ChainCase{"parent scale stretches the child's offset", {10, 0, 0, 2, 1}, {5, 0, 0, 1, 1}, {0, 0}, 1, {1, 0}, {22, 0}},
        ChainCase{"rotations cancel, scale stays", {10, 0, 90, 2, 2}, {1, 0, -90, 1, 1}, {0, 0}, 1, {1, 0}, {12, 2}},
        ChainCase{"non-uniform parent scale shears a turned child", {10, 0, 0, 2, 1}, {0, 0, 90, 1, 1}, {0, 0}, 1, {0, 1}, {8, 0}},
        ChainCase{"skeleton position moves everything", {10, 0, 0, 1, 1}, {0, 5, 0, 1, 1}, {100, 50}, 1, {0, 0}, {110, 55}},
        ChainCase{"negative x scale mirrors", {10, 0, 30, 1, 1}, {0, 5, 0, 1, 1}, {0, 0}, -1, {0, 0},
                  {-(10 - 5 * 0.5f), 5 * 0.8660254f}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Skeleton, LocalPoseChangesShowAfterUpdateWorldTransform) {
    Skeleton s(Chain({10, 0, 0, 1, 1}, {5, 0, 0, 1, 1}));
    s.FindBone("a")->local().rotation = 90;
    EXPECT_NEAR(s.FindBone("b")->worldPosition().x, 15, EPS);   // not yet recomputed
    s.UpdateWorldTransform();
    // The offset of 5 now points up from (10, 0), giving (10, 5).
    EXPECT_NEAR(s.FindBone("b")->worldPosition().x, 10, EPS);
    EXPECT_NEAR(s.FindBone("b")->worldPosition().y, 5, EPS);
    EXPECT_NEAR(s.FindBone("b")->worldRotation(), 90, EPS);
    s.SetBonesToSetupPose();
    // The reset changes local poses, so the world position needs another pass to return to 10 + 5
    // = 15.
    s.UpdateWorldTransform();
    EXPECT_NEAR(s.FindBone("b")->worldPosition().x, 15, EPS);
}

TEST(Skeleton, FlipKeepsTheMagnitudeOfTheScale) {
    Skeleton s(Chain({}, {}));
    s.setScaleX(0.5f);
    s.setFlipX(true);
    EXPECT_FLOAT_EQ(s.scaleX(), -0.5f);
    EXPECT_TRUE(s.flipX());
    // Asking for the same flip twice must leave -0.5 alone: the flag sets the sign and does not
    // toggle it.
    s.setFlipX(true);
    EXPECT_FLOAT_EQ(s.scaleX(), -0.5f);
    s.setFlipX(false);
    EXPECT_FLOAT_EQ(s.scaleX(), 0.5f);
}

class RigSkeleton : public ::testing::Test {
protected:
    // Parsed without an atlas: these tests compare names, colours and poses, not pictures.
    SkeletonDataPtr data = SkeletonData::Parse(SkeletonTest::RigJson(), "test_rig");
    void SetUp() override { ASSERT_TRUE(data); }

    static std::string Region(const Skeleton& s, const char* slot) {
        const RegionAttachment* a = s.FindSlot(slot)->attachment();
        return a ? a->region : std::string("<none>");
    }

    // Merges the named skins in order into a new skin, so a later one wins where two hold the same
    // slot and attachment name. An unknown name fails the test but is skipped, and the rest are
    // still merged.
    SkinPtr Combine(std::initializer_list<const char*> names) {
        auto skin = std::make_shared<Skin>("character-combined");
        for (const char* n : names) {
            SkinPtr part = data->FindSkin(n);
            EXPECT_TRUE(part) << n;
            if (part) skin->AddSkin(*part);
        }
        return skin;
    }
};

TEST_F(RigSkeleton, StartsInTheSetupPoseWithTheDefaultSkin) {
    Skeleton s(data);
    EXPECT_EQ(s.skin(), data->defaultSkin());
    EXPECT_EQ(Region(s, "body"), "body");
    EXPECT_EQ(Region(s, "eyes"), "eyes_open");
    EXPECT_EQ(Region(s, "hat"), "<none>");   // no hat in the default skin
    EXPECT_EQ(s.FindSlot("head")->color(), Color::FromBytes(255, 224, 208));
    EXPECT_EQ(s.FindBone("nope"), nullptr);
    EXPECT_EQ(s.FindSlot("nope"), nullptr);
}

TEST_F(RigSkeleton, SetSkinAndSetupPoseShowTheComposedOutfit) {
    Skeleton s(data);
    s.SetSkin(Combine({"default", "hat_red", "body_alt"}));
    s.SetSlotsToSetupPose();
    EXPECT_EQ(Region(s, "hat"), "hat_red");
    EXPECT_EQ(Region(s, "body"), "body_alt");   // the later skin replaced the body
    EXPECT_EQ(Region(s, "arm_l"), "arm");

    // Taking the hat off: a new combination without it.
    s.SetSkin(Combine({"default", "body_alt"}));
    s.SetSlotsToSetupPose();
    EXPECT_EQ(Region(s, "hat"), "<none>");
}

TEST_F(RigSkeleton, SetSkinKeepsTheShownNamesUntilTheSetupPoseResetsThem) {
    Skeleton s(data);
    ASSERT_TRUE(s.SetAttachment("eyes", "eyes_closed"));
    s.SetSkin(Combine({"hat_blue"}));   // eyes come from the default skin
    EXPECT_EQ(Region(s, "eyes"), "eyes_closed");
    EXPECT_EQ(Region(s, "hat"), "<none>");   // not in the set-up pose yet
    s.SetSlotsToSetupPose();
    EXPECT_EQ(Region(s, "eyes"), "eyes_open");
    EXPECT_EQ(Region(s, "hat"), "hat_blue");
}

TEST_F(RigSkeleton, SetAttachmentRefusesUnknownNames) {
    Skeleton s(data);
    EXPECT_FALSE(s.SetAttachment("eyes", "eyes_crossed"));
    EXPECT_EQ(Region(s, "eyes"), "eyes_open");
    // eyes_open is a real attachment, but of the eyes slot; asking for it under another slot name
    // is refused.
    EXPECT_FALSE(s.SetAttachment("tail", "eyes_open"));
    EXPECT_TRUE(s.SetAttachment("eyes", ""));
    EXPECT_EQ(Region(s, "eyes"), "<none>");
    EXPECT_FALSE(s.SetSkin("no_such_skin"));
}

TEST_F(RigSkeleton, SlotTintStaysUntilTheSetupPose) {
    Skeleton s(data);
    const Color tint = Color::FromBytes(120, 90, 60);
    s.FindSlot("body")->setColor(tint);
    // Resetting the bones leaves slot colours alone; the slot reset further down is what brings
    // back white.
    s.SetBonesToSetupPose();
    EXPECT_EQ(s.FindSlot("body")->color(), tint);
    s.SetSlotsToSetupPose();
    EXPECT_EQ(s.FindSlot("body")->color(), Color::White());
}

TEST_F(RigSkeleton, ACopyIsAnIndependentPose) {
    Skeleton a(data);
    Skeleton b = a;
    b.FindBone("torso")->local().rotation = 45;
    b.FindSlot("body")->setColor(Color::Black());
    // The edits went to the copy, so the original still has its set-up rotation and colour
    // although both use the same skeleton data.
    EXPECT_EQ(a.FindBone("torso")->local().rotation, 0);
    EXPECT_EQ(a.FindSlot("body")->color(), Color::White());
}

}  // namespace
}  // namespace Engine
