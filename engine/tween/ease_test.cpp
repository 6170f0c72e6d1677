/*
 * Checks the eases through the public functions, without touching the formulas directly. Loops
 * over EASE_COUNT cover the ends and the names of each ease, so a new enumerator is included
 * without editing them. A table of worked values then pins down the shape of selected curves, and
 * a dense sweep checks which ones leave 0..1.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Engine {
namespace {

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < EASE_COUNT; ++i) {
        const Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(EvaluateEase(ease, 0), 0.0f);
        // Exact equality is intended: it holds because of the clamping, not the formulas.
        EXPECT_EQ(EvaluateEase(ease, 1), 1.0f);
        // Just inside the ends the curve is already close to them: no jump at the ends (the
        // Circ family is steepest there).
        EXPECT_NEAR(EvaluateEase(ease, 1e-6f), 0.0f, 0.01f);
        // The tolerance leaves room for the exponential eases, which are about 0.001 away from
        // their ends before clamping.
        EXPECT_NEAR(EvaluateEase(ease, 1 - 1e-6f), 1.0f, 0.01f);
    }
}

// One expected value at one time, which need not be 0.5. Cases use the default overshoot,
// amplitude and period.
struct Midpoint {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, KnownValuesInsideTheCurve) {
    // Expected values follow from the formulas by hand. OutCirc at 0.4 has u = -0.6, so sqrt(1 -
    // 0.36) = 0.8; OutBack at 0.5 gives 0.25 * (1.70158 - 1.35079) + 1 = 1.0876975.
    const Midpoint cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 1.0f / 32},
        {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBack, 0.5f, 0.125f * (2.70158f * 0.5f - 1.70158f) * 2},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.075f, 1.0f},   // the first crossing of 1 with period 0.3
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Midpoint& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 2e-5f);
    }
}

TEST(Ease, BackAndElasticOvershootTheOtherEasesStayInside) {
    // Starting from 0 is enough, since the maxima lie above 1 and the minimum below 0.
    float outBackMax = 0, inBackMin = 0, outElasticMax = 0;
    for (int k = 1; k < 1000; ++k) {
        const float t = k / 1000.0f;
        outBackMax = std::max(outBackMax, EvaluateEase(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, EvaluateEase(Ease::InBack, t));
        outElasticMax = std::max(outElasticMax, EvaluateEase(Ease::OutElastic, t));
        for (Ease e : {Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::OutQuad, Ease::InOutCubic, Ease::OutQuart,
                       Ease::OutBounce, Ease::InOutExpo, Ease::InOutCirc}) {
            const float v = EvaluateEase(e, t);
            EXPECT_GE(v, 0.0f) << EaseName(e);
            EXPECT_LE(v, 1.0f) << EaseName(e);
        }
    }
    EXPECT_NEAR(outBackMax, 1.1f, 0.01f);   // the familiar 10 % overshoot of 1.70158
    EXPECT_NEAR(inBackMin, -0.1f, 0.01f);
    // Near t = 0.15 the sine peaks at 1 and the decay is 2^-1.5, so the curve reaches about 1.35.
    EXPECT_GT(outElasticMax, 1.3f);

    // A larger overshoot swings further.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.6f, 3.0f), EvaluateEase(Ease::OutBack, 0.6f));
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int i = 0; i < EASE_COUNT; ++i) {
        const Ease ease = static_cast<Ease>(i);
        // Also catches a name used twice, because the search would return the first ease that has
        // it.
        ASSERT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    EXPECT_EQ(EaseName(Ease::OutBack), "OutBack");
    // Lookup is case-sensitive, and an empty name matches no row.
    EXPECT_FALSE(EaseFromName("outback").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

}  // namespace
}  // namespace Engine
