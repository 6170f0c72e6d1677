/*
 * Checks curve evaluation against closed formulas on small hand-made key sets. They cover straight
 * lines, the flat-tangent ease, uneven spans, steps and curves with no usable span. Exact
 * comparison is used where Evaluate returns a key's value or zero, a tolerance where it blends.
 */
#include "engine/tween/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

TEST(AnimationCurve, LineWithMatchingTangentsIsStraight) {
    const AnimationCurve line = AnimationCurve::Line(0, 2, 4, 10);
    // The slope is (10 - 2) / 4 = 2, so the curve must equal 2 + 2t.
    for (float t : {0.0f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f}) EXPECT_NEAR(line.Evaluate(t), 2 + 2 * t, 1e-5f) << t;
}

TEST(AnimationCurve, FlatTangentsGiveTheHermiteEaseInOut) {
    const AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(c.Evaluate(0.25f), 0.15625f, 1e-6f);   // 3u^2 - 2u^3
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(0.75f), 0.84375f, 1e-6f);
}

TEST(AnimationCurve, TangentsAreSlopesPerUnitOfTimeOverUnevenSpans) {
    // Three keys on the line v = 3t, spans of 1 and 3 seconds: the curve stays on the line
    // only if tangents are scaled by each span's length.
    AnimationCurve c{{{0, 0, 3, 3}, {1, 3, 3, 3}, {4, 12, 3, 3}}};
    for (float t : {0.3f, 0.9f, 1.5f, 2.5f, 3.9f}) EXPECT_NEAR(c.Evaluate(t), 3 * t, 1e-4f) << t;
}

TEST(AnimationCurve, HoldsEndValuesOutsideTheKeysAndStepsOnInfiniteTangents) {
    const float inf = std::numeric_limits<float>::infinity();
    // Only the first key has an infinite tangent, so only the span from 1 to 2 is a step.
    AnimationCurve c{{{1, 5, 0, inf}, {2, 9, 0, 0}, {3, 1, 0, 0}}};
    EXPECT_EQ(c.Evaluate(-10), 5);
    EXPECT_EQ(c.Evaluate(1), 5);
    EXPECT_EQ(c.Evaluate(1.99f), 5);   // step: held until the next key
    EXPECT_EQ(c.Evaluate(2), 9);
    EXPECT_EQ(c.Evaluate(3), 1);
    EXPECT_EQ(c.Evaluate(99), 1);
    EXPECT_EQ(c.lastTime(), 3);
}

TEST(AnimationCurve, DegenerateCurvesAnswerWithoutFault) {
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
    AnimationCurve one{{{0.5f, 7, 1, 1}}};
    EXPECT_EQ(one.Evaluate(0), 7);
    EXPECT_EQ(one.Evaluate(1), 7);
    AnimationCurve sameTime{{{1, 2, 0, 0}, {1, 4, 0, 0}}};
    // Both keys sit at time 1: a time not after the first key answers 2, a later one answers the
    // last key's 4.
    EXPECT_EQ(sameTime.Evaluate(1), 2);
    EXPECT_EQ(sameTime.Evaluate(2), 4);
}

TEST(AnimationCurve, SortKeysRepairsAuthoredOrder) {
    AnimationCurve c{{{1, 10, 0, 0}, {0, 0, 0, 0}}};
    c.SortKeys();
    ASSERT_EQ(c.keys.front().time, 0);
    // With flat tangents the midpoint is the mean of 0 and 10.
    EXPECT_NEAR(c.Evaluate(0.5f), 5, 1e-5f);
}

}  // namespace
}  // namespace Engine
