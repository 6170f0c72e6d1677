/*
 * Checks the engine's small utilities by their results: seeded random ranges, list reads and
 * shuffles, rounding, the frame clock, type names and the parallel loop. The random generator and
 * the clock are global state, so tests that depend on them seed or reset them first, which also
 * keeps the statistical checks repeatable. The parallel tests count with atomics, because loop
 * bodies may run on several threads at once, and read the totals after the calls have returned.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/jobs.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

#include "engine/core/list_utils.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_name.h"

namespace Game {
struct DataResources {};
}

namespace Engine {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperEndAndFloatRangesReachBothEnds) {
    Random::InitState(7);
    std::map<int, int> seen;
    for (int i = 0; i < 10000; ++i) ++seen[Random::Range(3, 6)];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.begin()->first, 3);
    EXPECT_EQ(seen.rbegin()->first, 5);
    // 10000 draws over 3, 4 and 5 average 3333 each. The standard deviation is about 47, so a
    // tolerance of 250 leaves a fair generator ample room.
    for (auto& [v, n] : seen) EXPECT_NEAR(n, 3333, 250) << v;
    EXPECT_EQ(Random::Range(5, 5), 5);   // empty range
    // A reversed range gives its first argument back, just as the empty one does.
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random::InitState(42);
    std::vector<int> a, b;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) b.push_back(Random::Range(0, 1000));
    EXPECT_EQ(a, b);
}

TEST(ListUtils, ClampedAndLoopedReads) {
    std::vector<int> v{10, 20, 30};
    struct Case { long index; int clamped; int looped; };
    // Looping has to fold negative indices: -5 % 3 is -2 in C++, and adding 3 gives slot 1, hence
    // 20.
    for (Case c : {Case{-5, 10, 20}, Case{0, 10, 10}, Case{2, 30, 30}, Case{3, 30, 10}, Case{7, 30, 20}, Case{-1, 10, 30}}) {
        EXPECT_EQ(GetClamped(v, c.index), c.clamped) << c.index;
        EXPECT_EQ(GetLooped(v, c.index), c.looped) << c.index;
    }
}

TEST(ListUtils, ShuffleKeepsTheElementsAndReachesEveryOrder) {
    Random::InitState(1);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{1, 2, 3};
        Shuffle(v);
        ++orders[v];
    }
    EXPECT_EQ(orders.size(), 6u);
    // 6000 shuffles over 3! = 6 orders average 1000 each.
    for (auto& [order, n] : orders) EXPECT_NEAR(n, 1000, 150);
}

TEST(Rounding, HalvesGoToEven) {
    struct Case { double in; long out; };
    for (Case c : {Case{12.5, 12}, Case{37.5, 38}, Case{0.5, 0}, Case{1.5, 2}, Case{-2.5, -2}, Case{2.4999, 2}, Case{2.6, 3}})
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(Time, ScaledTimeStopsAtZeroAndFixedStepsFollowGameTime) {
    Time::Reset();
    Time::setFixedDeltaTime(0.02f);
    // 0.05 s holds two whole steps of 0.02 s.
    EXPECT_EQ(Time::BeginFrame(0.05), 2);
    EXPECT_FLOAT_EQ(Time::time(), 0.05f);
    Time::setTimeScale(0);
    EXPECT_EQ(Time::BeginFrame(0.05), 0);
    EXPECT_FLOAT_EQ(Time::time(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.10f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    Time::setTimeScale(2);
    Time::BeginFrame(0.05);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    // The frame run at time scale 0 counts too.
    EXPECT_EQ(Time::frameCount(), 3);
    Time::BeginFrame(10.0);   // a long stall is clamped
    // The time scale is still 2, so the bound is twice the maximum step; the epsilon absorbs float
    // rounding.
    EXPECT_LE(Time::deltaTime(), 2 * Time::maximumDeltaTime() + 1e-6f);
    Time::Reset();
}

TEST(TypeName, DottedFullAndShortNames) {
    EXPECT_EQ(FullTypeName<Game::DataResources>(), "Game.DataResources");
    EXPECT_EQ(ShortTypeName<Game::DataResources>(), "DataResources");
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(ParallelFor, CallsEveryIndexOnceAndRethrowsAfterAllEnded) {
    for (size_t threads : {size_t{1}, size_t{4}, size_t{0}}) {
        // Atomics can be neither copied nor moved, so the vector gets its full size at
        // construction.
        std::vector<std::atomic<int>> seen(1000);
        ParallelFor(seen.size(), [&](size_t i) { seen[i].fetch_add(1); }, threads);
        for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i].load(), 1) << i << " threads " << threads;
    }
    std::atomic<int> ran{0};
    EXPECT_THROW(ParallelFor(64, [&](size_t i) {
                     ran.fetch_add(1);
                     // Indices 3, 19, 35 and 51 throw: four failing jobs, of which the caller sees
                     // one exception.
                     if (i % 16 == 3) throw std::runtime_error("bad job");
                 }, 4),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 64);   // the other jobs still ran
    ParallelFor(0, [](size_t) { FAIL(); });
}

TEST(ParallelFor, CallsFromManyThreadsAndFromInsideABodyAllFinish) {
    // Threads of the pool may all be busy in outer bodies while those wait for inner calls:
    // every call must still end, each index run once.
    constexpr size_t CALLERS = 8, OUTER = 16, INNER = 32;
    std::atomic<size_t> runs{0};
    std::vector<std::thread> callers;
    for (size_t c = 0; c < CALLERS; ++c)
        callers.emplace_back([&] {
            // Each outer body blocks on a loop of its own; in total 8 * 16 * 32 = 4096 inner runs.
            ParallelFor(OUTER, [&](size_t) { ParallelFor(INNER, [&](size_t) { runs.fetch_add(1); }); });
        });
    for (std::thread& t : callers) t.join();
    EXPECT_EQ(runs.load(), CALLERS * OUTER * INNER);
}

}  // namespace
}  // namespace Engine
