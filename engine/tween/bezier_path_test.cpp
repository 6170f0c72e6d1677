#include "engine/tween/bezier_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(BezierPath, StartsAndEndsOnItsEndPointsAndPassesEveryWaypoint) {
    const BezierPath path({1, 2, 0}, {{{1, 10, 0}, {5, 10, 0}, {5, 2, 0}}, {{5, -6, 0}, {9, -6, 0}, {9, 2, 3}}});
    ExpectNear(path.PointAt(0), {1, 2, 0});
    ExpectNear(path.PointAt(1), {9, 2, 3});
    ExpectNear(path.PointAt(-1), {1, 2, 0});
    ExpectNear(path.PointAt(2), {9, 2, 3});
    ExpectNear(path.PointOnSegment(0, 1), {5, 2, 0});
    ExpectNear(path.PointOnSegment(1, 0), {5, 2, 0});
    // The symmetric S passes its middle waypoint at half its length.
    const BezierPath s({0, 0, 0}, {{{0, 4, 0}, {4, 4, 0}, {4, 0, 0}}, {{4, -4, 0}, {8, -4, 0}, {8, 0, 0}}});
    ExpectNear(s.PointAt(0.5f), {4, 0, 0}, 1e-3f);
}

TEST(BezierPath, StraightSegmentHasItsTrueLength) {
    const BezierPath path({0, 0, 0}, {{{1, 0, 0}, {2, 0, 0}, {3, 4, 0}}});   // bent a little
    const BezierPath line({0, 0, 0}, {{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}});
    EXPECT_NEAR(line.length(), 3, 1e-4f);
    EXPECT_GT(path.length(), 5.0f);   // longer than the chord
}

TEST(BezierPath, EvenFractionsGiveEvenDistancesOnAStronglyUnevenCurve) {
    // Control points bunched at the start: the raw parameter crawls there and races later.
    const BezierPath path({0, 0, 0}, {{{0.2f, 0.1f, 0}, {0.4f, 0.2f, 0}, {100, 0, 0}}}, 20);
    const int N = 50;
    std::vector<float> steps;
    for (int i = 0; i < N; ++i) steps.push_back((path.PointAt(float(i + 1) / N) - path.PointAt(float(i) / N)).Length());
    const float expected = path.length() / N;
    for (float d : steps) EXPECT_NEAR(d, expected, expected * 0.01f);

    // The raw parameter of the same curve is far from constant speed, so the test means it.
    const float rawFirst = (path.PointOnSegment(0, 0.02f) - path.PointOnSegment(0, 0)).Length();
    const float rawMiddle = (path.PointOnSegment(0, 0.52f) - path.PointOnSegment(0, 0.5f)).Length();
    EXPECT_GT(rawMiddle, rawFirst * 3);
}

TEST(BezierPath, EmptyPathAndResolutionLimits) {
    const BezierPath empty({3, 4, 5}, {});
    ExpectNear(empty.PointAt(0.5f), {3, 4, 5});
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(BezierPath({}, {}, 0).resolution(), 1);
    EXPECT_EQ(BezierPath({}, {}, 1 << 20).resolution(), BezierPath::MAX_RESOLUTION);
    // A path whose points all coincide has no length but still answers.
    const BezierPath point({1, 1, 1}, {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}});
    ExpectNear(point.PointAt(0.5f), {1, 1, 1});
}

}  // namespace
}  // namespace Engine
