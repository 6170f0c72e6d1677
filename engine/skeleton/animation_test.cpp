/*
 * Checks key sampling, easing curves and the mapping of track time to animation time on hand-made
 * values, then applies whole animations from the JSON test rig to a skeleton. The rig tests call
 * Animation::Apply directly, without an AnimationState, so nothing resets the pose between calls
 * and each result shows what Apply alone writes.
 */
#include "engine/skeleton/animation.h"

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_test_support.h"

namespace Engine {
namespace {

// The curve stored with a key shapes the span from that key to the next: the stepped key at 1
// holds 10 until 2, and the last key's curve has no span to shape. Each y is ten times its x, so
// one expected number checks both components.
std::vector<Keyframe<Vec2>> MixedKeys() {
    return {{0, {0, 0}, Curve::Linear()},
            {1, {10, 100}, Curve::Stepped()},
            {2, {20, 200}, Curve::Bezier(0.25f, 0, 0.75f, 1)},
            {3, {40, 400}, Curve::Linear()}};
}

struct SampleCase {
    float time;
    float expected;   // x; y is always 10 * x
};

class KeySampling : public ::testing::TestWithParam<SampleCase> {};

TEST_P(KeySampling, AtAndBetweenKeys) {
    // At 2.5 the Bézier span from 20 to 40 is half done in time and, by symmetry, in value: 20 +
    // 0.5 * 20 = 30.
    const Vec2 v = SampleKeys(MixedKeys(), GetParam().time);
    EXPECT_NEAR(v.x, GetParam().expected, 1e-3f) << "t=" << GetParam().time;
    EXPECT_NEAR(v.y, GetParam().expected * 10, 1e-2f) << "t=" << GetParam().time;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeySampling,
                         ::testing::Values(SampleCase{-1, 0},      // before the first key: its value
                                           SampleCase{0, 0},       // on a key
                                           SampleCase{0.5f, 5},    // linear half way
                                           SampleCase{1, 10},      // on the stepped key
                                           SampleCase{1.5f, 10},   // stepped holds ...
                                           SampleCase{1.999f, 10},
                                           SampleCase{2, 20},      // ... until the next key
                                           SampleCase{2.5f, 30},   // symmetric Bézier: half at half time
                                           SampleCase{3, 40},
                                           SampleCase{9, 40}));    // after the last key: its value

TEST(Curve, BezierMatchesKnownEasings) {
    // The classic ease-in / ease-out control points, whose values at half time are well known.
    EXPECT_NEAR(Curve::Bezier(0.42f, 0, 1, 1).Apply(0.5f), 0.3153f, 2e-3f);
    // Ease-out is ease-in turned by half a turn, so the two values at half time add up to 1.
    EXPECT_NEAR(Curve::Bezier(0, 0, 0.58f, 1).Apply(0.5f), 0.6847f, 2e-3f);
    // Control points on the diagonal give a straight line.
    for (float t : {0.1f, 0.33f, 0.77f}) EXPECT_NEAR(Curve::Bezier(0.3f, 0.3f, 0.6f, 0.6f).Apply(t), t, 1e-4f);
    // Ends are exact; an overshooting curve may leave 0..1 in between.
    const Curve back = Curve::Bezier(0.3f, -0.5f, 0.7f, 1.5f);
    EXPECT_FLOAT_EQ(back.Apply(0), 0);
    EXPECT_FLOAT_EQ(back.Apply(1), 1);
    // The first control value of -0.5 pulls the curve below 0 near its start.
    EXPECT_LT(back.Apply(0.1f), 0);
}

TEST(Curve, ControlTimesOutsideTheSpanAreClamped) {
    // Control times are clamped to 0..1, here -2 to 0 and 3 to 1. Within that range time never
    // runs backwards along the curve, so each time has a single value.
    const Curve c = Curve::Bezier(-2, 0, 3, 1);
    EXPECT_EQ(c.cx1, 0);
    EXPECT_EQ(c.cx2, 1);
    float previous = -1;
    // With control values 0 and 1 the curve must not fall; the small tolerance allows for rounding
    // in the solver.
    for (float t = 0; t <= 1; t += 0.05f) {
        const float v = c.Apply(t);
        EXPECT_GE(v, previous - 1e-5f);
        previous = v;
    }
}

TEST(Curve, ColourKeysInterpolateEveryChannel) {
    const std::vector<Keyframe<Color>> keys{{0, {1, 0, 0, 1}, {}}, {2, {0, 1, 0, 0}, {}}};
    // 0.5 s of a 2 s span is a quarter of the way: red falls from 1 to 0.75, green rises to 0.25,
    // and alpha fades like red.
    const Color c = SampleKeys(keys, 0.5f);
    EXPECT_NEAR(c.r, 0.75f, 1e-6f);
    EXPECT_NEAR(c.g, 0.25f, 1e-6f);
    EXPECT_NEAR(c.a, 0.75f, 1e-6f);
}

TEST(Animation, LoopingWrapsAndOnceHoldsTheEnd) {
    const Animation a("a", 2, {}, {}, {});
    EXPECT_FLOAT_EQ(a.AnimationTime(0.5f, true), 0.5f);
    EXPECT_FLOAT_EQ(a.AnimationTime(2.5f, true), 0.5f);
    // An exact multiple of the duration wraps to the start, not to the end.
    EXPECT_FLOAT_EQ(a.AnimationTime(4.0f, true), 0.0f);
    EXPECT_FLOAT_EQ(a.AnimationTime(2.5f, false), 2.0f);
    // Negative time, as during a delay, is held at the start.
    EXPECT_FLOAT_EQ(a.AnimationTime(-1, false), 0.0f);
    // A zero duration has no loop to wrap into, so the answer is 0 even when looping.
    EXPECT_FLOAT_EQ(Animation("empty", 0, {}, {}, {}).AnimationTime(3, true), 0.0f);
}

TEST(Animation, DurationIsAtLeastTheLastKey) {
    BoneTimeline t;
    t.keys = {{0, {}, {}}, {1.5f, {}, {}}};
    // The stated duration of 1 is raised to the last key at 1.5, so no key is cut off; a longer
    // one, as below, is kept.
    EXPECT_FLOAT_EQ(Animation("a", 1, {t}, {}, {}).duration(), 1.5f);
    EXPECT_FLOAT_EQ(Animation("b", 3, {t}, {}, {}).duration(), 3.0f);
}

class RigAnimation : public ::testing::Test {
protected:
    SkeletonDataPtr data = SkeletonData::Parse(SkeletonTest::RigJson(), "test_rig");
    // Stops the test here if the rig failed to parse, before its body uses the null data.
    void SetUp() override { ASSERT_TRUE(data); }
};

TEST_F(RigAnimation, KeysAreOffsetsFromTheSetupPose) {
    Skeleton s(data);
    const Animation* wave = data->FindAnimation("wave");
    ASSERT_TRUE(wave);
    EXPECT_FLOAT_EQ(wave->duration(), 1.0f);
    EXPECT_FLOAT_EQ(data->FindAnimation("idle")->duration(), 2.0f);

    // The arm's set-up angle is -60, and this key adds 90.
    wave->Apply(s, 0.25f, false);
    EXPECT_NEAR(s.FindBone("arm_r")->local().rotation, -60 + 90, 1e-4f);
    EXPECT_EQ(s.FindSlot("eyes")->attachment()->name, "eyes_open");   // before its first key

    wave->Apply(s, 0.5f, false);
    EXPECT_NEAR(s.FindBone("hip")->local().scaleX, 1.1f, 1e-5f);
    EXPECT_NEAR(s.FindBone("hip")->local().scaleY, 0.9f, 1e-5f);
    EXPECT_NEAR(s.FindBone("hip")->local().y, 40, 1e-5f);   // not keyed: untouched
    EXPECT_EQ(s.FindSlot("head")->color(), Color::FromBytes(255, 128, 128));
    EXPECT_EQ(s.FindSlot("eyes")->attachment(), nullptr);   // keyed to none

    // The result is 0 although the same skeleton was posed at +90 earlier: Apply writes set-up
    // plus key and does not add to the current pose.
    wave->Apply(s, 0.6f, false);   // stepped key at 0.5 holds 60
    EXPECT_NEAR(s.FindBone("arm_r")->local().rotation, -60 + 60, 1e-4f);

    // Puts back the slot properties that "wave" keys, which would otherwise keep their last
    // written values.
    wave->ResetKeyedSlots(s);
    EXPECT_EQ(s.FindSlot("eyes")->attachment()->name, "eyes_open");
    EXPECT_EQ(s.FindSlot("head")->color(), Color::FromBytes(255, 224, 208));
}

TEST_F(RigAnimation, LoopingApplyWrapsTime) {
    Skeleton a(data), b(data);
    const Animation* idle = data->FindAnimation("idle");
    idle->Apply(a, 0.7f, true);
    // 4.7 s is two full loops of 2 s plus 0.7 s, so both skeletons must be posed alike.
    idle->Apply(b, 4.7f, true);
    EXPECT_NEAR(a.FindBone("torso")->local().rotation, b.FindBone("torso")->local().rotation, 1e-4f);
    EXPECT_NEAR(a.FindBone("torso")->local().y, b.FindBone("torso")->local().y, 1e-4f);
    idle->Apply(a, 1.85f, true);
    EXPECT_EQ(a.FindSlot("eyes")->attachment()->name, "eyes_closed");
}

}  // namespace
}  // namespace Engine
