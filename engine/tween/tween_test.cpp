/*
 * Checks the tween engine from outside: each test starts tweens on local variables, moves time by
 * hand and compares the written values, handle state and callback counts with figures worked out
 * beforehand. Time passes only through TweenManager updates, mainly by way of the fixture's Step,
 * so results don't depend on the machine's clock. The manager and its default settings are shared
 * by all tests, and the fixture resets them before and after each one. Tweens hold references to
 * locals, so a test that reuses the manager for a new case first kills what the last case left
 * behind.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_test_support.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

using TweenTest::Probe;

class TweenTests : public TweenTest::TweenFixture {};

// ---- values and time ----

TEST_F(TweenTests, FloatTweenMovesLinearlyAndIsKilledWhenComplete) {
    float x = 0;
    // Linear ease makes the expected value a plain fraction of the distance, and steps such as
    // 0.25 and 0.5 add up without rounding in binary.
    Tween t = Tween::To(&x, 10, 1).SetEase(Ease::Linear);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(x, 0);   // nothing moves before the first update
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    // Brings the total to 1.25 s for a 1 s tween, so this also checks that the overshoot is cut
    // off at the end value.
    Step(0.5f);
    EXPECT_EQ(x, 10);   // exactly the end value
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

// The delay uses up 0.5 of the 0.75 s played, which leaves 0.25 s of movement. From the late start
// of 6 that gives 6 + 4 * 0.25 = 7; a start read at creation would give 2.5.
TEST_F(TweenTests, StartValueIsReadWhenTheTweenFirstPlaysAfterItsDelay) {
    float x = 0;
    Tween::To(&x, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_EQ(x, 0);
    x = 6;   // changed during the delay: this is the start
    Step(0.5f);   // 0.25 into the tween
    EXPECT_FLOAT_EQ(x, 6 + 4 * 0.25f);
}

TEST_F(TweenTests, DefaultEaseIsOutQuadAndCanBeChanged) {
    float a = 0, b = 0;
    Tween::To(&a, 1, 1);
    // The default is taken when a tween is created, so a keeps OutQuad although the default
    // changes before its first update. Half way, OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InQuad
    // gives 0.5 * 0.5 = 0.25.
    TweenManager::setDefaultEase(Ease::InQuad);
    Tween::To(&b, 1, 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

// One row of the loop table: how the tween loops, how long it is played and what must hold
// afterwards. The time has to be a multiple of 0.25, or the loop that plays it runs past it.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float time;       // seconds played (steps of 0.25)
    float expected;   // value of a 0 -> 10 linear tween of 1 s
    bool active;
    int stepCompletes;
};

TEST_F(TweenTests, LoopsRestartYoyoAndIncrementalWithCounts) {
    // Incremental starts each loop where the last one ended, so 1.5 s is 10 from the first loop
    // plus 5 from half of the second. Yoyo turns round on each loop: an even count ends at 0 and
    // an odd one at 10.
    const LoopCase cases[] = {
        {"restart, in 2nd loop", 2, LoopType::Restart, 1.25f, 2.5f, true, 1},
        {"restart, done", 2, LoopType::Restart, 2.0f, 10, false, 2},
        {"restart, overshoot clamps", 2, LoopType::Restart, 3.0f, 10, false, 2},
        {"yoyo, going back", 2, LoopType::Yoyo, 1.25f, 7.5f, true, 1},
        {"yoyo, back home", 2, LoopType::Yoyo, 2.0f, 0, false, 2},
        {"yoyo 3, ends at the far end", 3, LoopType::Yoyo, 3.0f, 10, false, 3},
        {"incremental, 2nd loop", 3, LoopType::Incremental, 1.5f, 15, true, 1},
        {"incremental, done", 3, LoopType::Incremental, 3.0f, 30, false, 3},
        {"endless yoyo", -1, LoopType::Yoyo, 3.5f, 5, true, 3},
        {"endless restart", -1, LoopType::Restart, 4.75f, 7.5f, true, 4},
        {"0 loops plays once", 0, LoopType::Restart, 1.0f, 10, false, 1},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Some rows leave a tween alive, and its x goes out of scope with the iteration. It must
        // be gone before the next Step, which would otherwise write to a dead variable.
        TweenManager::KillAll();
        float x = 0;
        int steps = 0;
        Tween t = Tween::To(&x, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        // Many short updates instead of one long one, so loop ends are met on an update boundary;
        // OneLongUpdateCrossesSeveralLoops covers the other case.
        for (float played = 0; played < c.time; played += 0.25f) Step(0.25f);
        EXPECT_FLOAT_EQ(x, c.expected);
        EXPECT_EQ(t.IsActive(), c.active);
        EXPECT_EQ(steps, c.stepCompletes);
    }
}

TEST_F(TweenTests, OneLongUpdateCrossesSeveralLoops) {
    float x = 0;
    int steps = 0;
    Tween::To(&x, 10, 1).SetEase(Ease::Linear).SetLoops(5, LoopType::Restart).OnStepComplete([&] { ++steps; });
    // 3.5 s passes three loop ends and stops half way through the fourth loop. Each end passed
    // must report its own step, even though x is only checked at the final position.
    Step(3.5f);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_EQ(steps, 3);
}

TEST_F(TweenTests, IndependentTweenMovesOnRealTimeWhileGameTimeStands) {
    float game = 0, real = 0;
    Tween::To(&game, 10, 1).SetEase(Ease::Linear);
    Tween::To(&real, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
    Time::setTimeScale(0);
    // What the frame loop passes at time scale 0: no game time, real time goes on.
    TweenManager::Update(UpdateType::Normal, Time::timeScale() * 0.5f, 0.5f);
    EXPECT_EQ(game, 0);
    EXPECT_FLOAT_EQ(real, 5);
}

// An update with no game time must not count as the first play. If it did, the start value would
// be fixed at 3 and OnStart would fire while the game stands still.
TEST_F(TweenTests, GameTimeTweenAtTimeScaleZeroDoesNotEvenStart) {
    float x = 3;
    bool started = false;
    Tween::To(&x, 10, 1).OnStart([&] { started = true; });
    TweenManager::Update(UpdateType::Normal, 0, 0.5f);
    EXPECT_FALSE(started);
    x = 4;   // still free to change: the start is read later
    TweenManager::Update(UpdateType::Normal, 1, 1);
    EXPECT_TRUE(started);
    EXPECT_EQ(x, 10);
}

TEST_F(TweenTests, OwnTimeScaleMultipliesTheAdvance) {
    float x = 0;
    // The tween's own scale applies to the time each update brings: 0.25 * 2 = 0.5 s gives 5, then
    // 0.5 * 0.5 = 0.25 s more gives 7.5. Elapsed reports the scaled sum.
    Tween t = Tween::To(&x, 10, 1).SetEase(Ease::Linear).SetTimeScale(2);
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 5);
    t.SetTimeScale(0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.75f);
}

TEST_F(TweenTests, EachUpdateTypeMovesOnlyInItsOwnUpdate) {
    float normal = 0, late = 0, fixed = 0, manual = 0;
    Tween::To(&normal, 1, 1).SetEase(Ease::Linear);
    Tween::To(&late, 1, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Late);
    Tween::To(&fixed, 1, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    Tween::To(&manual, 1, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    // Each update type gets a different time step, so a tween moved by the wrong update, or by two
    // of them, ends on a value that gives it away.
    TweenManager::Update(UpdateType::Normal, 0.1f, 0.1f);
    TweenManager::Update(UpdateType::Late, 0.2f, 0.2f);
    TweenManager::Update(UpdateType::Fixed, 0.3f, 0.3f);
    TweenManager::ManualUpdate(0.4f, 0.4f);
    EXPECT_FLOAT_EQ(normal, 0.1f);
    EXPECT_FLOAT_EQ(late, 0.2f);
    EXPECT_FLOAT_EQ(fixed, 0.3f);
    EXPECT_FLOAT_EQ(manual, 0.4f);
}

TEST_F(TweenTests, SpeedBasedDurationComesFromTheDistanceWhenTheTweenStarts) {
    float x = 0;
    // With SetSpeedBased the third argument of To is read as units per second instead of seconds.
    // The duration can't be known until the start value is, hence the 0 before the first update.
    Tween t = Tween::To(&x, 10, 5).SetEase(Ease::Linear).SetSpeedBased();
    EXPECT_EQ(t.Duration(), 0);   // unknown until the start value is read
    x = -10;                      // distance 20 at 5 per second: 4 s
    Step(1);
    EXPECT_FLOAT_EQ(t.Duration(), 4);
    EXPECT_FLOAT_EQ(x, -5);

    Vec2 p{0, 0};
    // For a vector the distance is its length, not a sum of components: (30, 40) is 50 long, so
    // 0.25 s is half of the 0.5 s and x stands at 15.
    Tween v = Tween::To([&] { return p; }, [&](Vec2 q) { p = q; }, Vec2{30, 40}, 100).SetSpeedBased().SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_FLOAT_EQ(v.Duration(), 0.5f);   // length 50 at 100 per second
    EXPECT_FLOAT_EQ(p.x, 15);
}

TEST_F(TweenTests, GotoJumpsAcrossLoopsAndPlaysOnlyWhenAsked) {
    float x = 0;
    Tween t = Tween::To(&x, 10, 2).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // Goto counts time across loops. With 2 s loops, 3 s is 1 s into the way back, which is 5;
    // without the second argument the tween is left paused there.
    t.Goto(3);   // second loop, halfway back
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_FALSE(t.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5);
    t.Goto(1, true);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_TRUE(t.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.5f);
    // The argument false leaves loops out. Elapsed is the same either way because the tween is
    // still in its first loop, while Duration differs: 4 s for both loops, 2 s for one.
    EXPECT_FLOAT_EQ(t.Elapsed(false), 1.5f);
    EXPECT_EQ(t.CompletedLoops(), 0);
    EXPECT_FLOAT_EQ(t.Duration(), 4);
    EXPECT_FLOAT_EQ(t.Duration(false), 2);
}

TEST_F(TweenTests, GotoTheEndCompletesAndAutoKills) {
    float x = 0;
    int completes = 0;
    Tween t = Tween::To(&x, 10, 1).OnComplete([&] { ++completes; });
    // A target time beyond the 1 s duration is cut to the end. The jump itself completes and kills
    // the tween, with no update needed.
    t.Goto(5);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTests, WithoutAutoKillACompletedTweenStaysAndCanBeRestarted) {
    float x = 0;
    int completes = 0, rewinds = 0;
    Tween t = Tween::To(&x, 10, 1).SetEase(Ease::Linear).SetAutoKill(false)
                  .OnComplete([&] { ++completes; }).OnRewind([&] { ++rewinds; });
    Step(1.5f);
    EXPECT_EQ(x, 10);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();   // nowhere to go forwards
    EXPECT_FALSE(t.IsPlaying());

    // Restart takes a completed tween back to the start at once, which counts as a rewind, and
    // sets it playing, so it can complete a second time.
    t.Restart();
    EXPECT_EQ(x, 0);
    EXPECT_EQ(rewinds, 1);
    EXPECT_TRUE(t.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5);
    Step(0.5f);
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(t.IsActive());

    // Only tweens created after this line are meant to pick up the new default; t above already
    // has its own setting.
    TweenManager::setDefaultAutoKill(false);
    Tween kept = Tween::To(&x, 0, 0.1f);
    Step(1);
    EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenTests, RestartIncludesTheDelayUnlessToldNot) {
    float x = 0;
    Tween t = Tween::To(&x, 10, 1).SetEase(Ease::Linear).SetDelay(1).SetAutoKill(false);
    // 1 s of delay plus 0.5 s of movement, so x is at 5 before the first Restart. That Restart
    // puts x back to 0, and the 0.5 s that follows goes into the delay.
    Step(1.5f);
    EXPECT_FLOAT_EQ(x, 5);
    t.Restart();
    Step(0.5f);
    EXPECT_EQ(x, 0);   // waiting out the delay again
    t.Restart(false);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(TweenTests, PlayBackwardsReturnsToTheStartFiresRewindAndStops) {
    float x = 0;
    int rewinds = 0;
    Tween t = Tween::To(&x, 10, 1).SetEase(Ease::Linear).SetAutoKill(false).OnRewind([&] { ++rewinds; });
    // The position goes 0.75, then back to 0.25, and the second backward step would reach -0.25.
    // It is held at 0, where the tween fires OnRewind and stops but stays alive for PlayForward.
    Step(0.75f);
    t.PlayBackwards();
    EXPECT_TRUE(t.IsBackwards());
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    Step(0.5f);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(rewinds, 1);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());   // reaching the start is not completion
    t.PlayForward();
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(TweenTests, PauseRewindCompleteAndKillWithComplete) {
    float x = 0;
    Tween t = Tween::To(&x, 10, 1).SetEase(Ease::Linear).SetAutoKill(false);
    Step(0.25f);
    t.Pause();
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    t.TogglePause();
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 5);
    // Rewind goes to the start and leaves the tween paused, unlike Restart. Complete then works on
    // the paused tween, and auto-kill being off keeps it active.
    t.Rewind();
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(t.IsPlaying());
    t.Complete();
    EXPECT_EQ(x, 10);
    EXPECT_TRUE(t.IsActive());

    float y = 0;
    bool completed = false, killed = false;
    Tween u = Tween::To(&y, 4, 1).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    // Kill(true) completes before it kills. This tween has not had a single update, yet it still
    // writes its end value and fires both callbacks.
    u.Kill(true);
    EXPECT_EQ(y, 4);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenTests, EndlessLoopsDoNotComplete) {
    float x = 0;
    Tween t = Tween::To(&x, 10, 1).SetEase(Ease::Linear).SetLoops(-1);
    Step(0.5f);
    // An endless tween has no end to jump to, so Complete changes nothing: x stays at 5, the tween
    // stays active and its duration is infinite.
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_TRUE(std::isinf(t.Duration()));
}

TEST_F(TweenTests, IntTweenCountsInWholeNumbersRoundingHalvesToEven) {
    int shown = 0;
    std::vector<int> written;
    // The setter records each write, so the test sees the whole sequence and not just the last
    // value. Rounding to even shows in the ties: 2.5 becomes 2 and 7.5 becomes 8.
    Tween::To([&] { return shown; }, [&](int v) { shown = v; written.push_back(v); }, 10, 4).SetEase(Ease::Linear);
    Step(0.5f, 8);   // exact values 1.25, 2.5, 3.75, 5, 6.25, 7.5, 8.75, 10
    EXPECT_EQ(written, (std::vector<int>{1, 2, 4, 5, 6, 8, 9, 10}));
}

TEST_F(TweenTests, SnappingRoundsEveryComponentAndRelativeAddsToTheStart) {
    Vec2 anchored{0, 0};
    Tween::To([&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2{10.4f, 3}, 1)
        .SetEase(Ease::Linear).SetSnapping();
    Step(0.25f);
    EXPECT_EQ(anchored, (Vec2{3, 1}));   // (2.6, 0.75) rounded

    Vec3 p{10, 0, 0};
    // With SetRelative the value given is an offset: (10, 0, 0) plus (0, 50, 0) ends at (10, 50,
    // 0). A plain tween would pull x down to 0.
    Tween::To([&] { return p; }, [&](Vec3 v) { p = v; }, Vec3{0, 50, 0}, 1).SetRelative();
    Step(1);
    EXPECT_EQ(p, (Vec3{10, 50, 0}));
}

TEST_F(TweenTests, ColourAndAlphaTweens) {
    Color c{1, 0, 0, 1};
    Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color{0, 0, 1, 0}, 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(c, (Color{0.5f, 0, 0.5f, 0.5f}));

    TweenManager::KillAll();
    Color g{1, 1, 1, 0};
    // ToAlpha reads the colour afresh on each write and replaces only its alpha. Had it kept the
    // colour read at the start, the red set to 0.2 between the steps would be overwritten.
    Tween::ToAlpha([&] { return g; }, [&](Color v) { g = v; }, 1.0f, 1).SetEase(Ease::Linear);
    Step(0.5f);
    g.r = 0.2f;   // the other channels belong to someone else
    Step(0.25f);
    EXPECT_EQ(g, (Color{0.2f, 1, 1, 0.75f}));
}

TEST_F(TweenTests, FromStartsAtTheGivenValueAndEndsAtTheCurrentOne) {
    float x = 7;
    // From without a value swaps the ends: 1 becomes the start, and the 7 found in x becomes the
    // end, which puts the middle at 4.
    Tween::To(&x, 1, 1).SetEase(Ease::Linear).From();
    EXPECT_EQ(x, 1);   // set at once
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 4);
    Step(0.5f);
    EXPECT_EQ(x, 7);

    Vec3 s{1, 1, 1};
    // From with a value sets the start alone and keeps the end given to To.
    Tween::To([&] { return s; }, [&](Vec3 v) { s = v; }, Vec3{1, 1, 1}, 1).From(Vec3{0.3f, 0.3f, 1});
    EXPECT_EQ(s, (Vec3{0.3f, 0.3f, 1}));
    Step(1);
    EXPECT_EQ(s, (Vec3{1, 1, 1}));

    float y = 10;
    // The true makes 5 relative to the current 10, hence 15; the end value of 0 plays no part in
    // it.
    Tween::To(&y, 0, 1).SetEase(Ease::Linear).From(5.0f, true);   // from 15
    EXPECT_EQ(y, 15);
}

TEST_F(TweenTests, ChangeStartAndEndValues) {
    float x = 100;
    Tween t = Tween::To(&x, 10, 1).SetEase(Ease::Linear).ChangeStartValue(0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5);   // the fixed start, not the 100 that was there
    // The new end takes effect from the time already played, without starting over: 0.75 of the
    // way from 0 to 20 is 15.
    t.ChangeEndValue(20.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 15);

    Platform::LogCapture log;
    // The tween was made for a float, so a Vec2 end can't be applied; the mismatch is reported in
    // the log.
    t.ChangeEndValue(Vec2{1, 2});
    EXPECT_TRUE(log.Contains("another type"));
}

TEST_F(TweenTests, CurveEaseMapsProgressOntoTheCurve) {
    float x = 0;
    Tween::To(&x, 10, 2).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
    // A quarter of the way, the smooth curve gives 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, times the
    // distance of 10.
    Step(0.5f);
    EXPECT_NEAR(x, 1.5625f, 1e-4f);
    // A curve authored over 0..4 s is stretched onto the tween.
    float y = 0;
    // Only the curve's time is scaled, not its values. Half progress reads the curve at 2 s, where
    // the line from 0 to 2 is at 1, so y is already at its end value.
    Tween::To(&y, 1, 1).SetEase(AnimationCurve::Line(0, 0, 4, 2));
    Step(0.5f);
    EXPECT_NEAR(y, 1, 1e-5f);
}

struct RotateCase {
    const char* name;
    float start, end;
    RotateMode mode;
    float half;   // value at half time (degrees)
    float final;
};

TEST_F(TweenTests, RotateModes) {
    // Fast takes the shorter way round: 350 to 10 is +20, so half time is 360, and 0 to 270 is
    // -90, so half time is -45. The adding modes take the second number as an offset: 30 + 90 ends
    // at 120 with 75 half way.
    const RotateCase cases[] = {
        {"fast crosses 0 the short way", 350, 10, RotateMode::Fast, 360, 10},
        {"fast goes back across 360", 10, 350, RotateMode::Fast, 0, 350},
        {"fast picks -90 over +270", 0, 270, RotateMode::Fast, -45, 270},
        {"beyond 360 turns twice", 0, 720, RotateMode::FastBeyond360, 360, 720},
        {"world axis adds", 30, 90, RotateMode::WorldAxisAdd, 75, 120},
        {"local axis adds", 30, -90, RotateMode::LocalAxisAdd, -15, -60},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager::KillAll();
        Vec3 euler{0, 0, c.start};
        Tween::ToRotation([&] { return euler; }, [&](Vec3 v) { euler = v; }, Vec3{0, 0, c.end}, 1, c.mode)
            .SetEase(Ease::Linear);
        Step(0.5f);
        // Equal as orientations (whole turns apart) at half time, exact at the end.
        EXPECT_NEAR(std::remainder(euler.z - c.half, 360.0f), 0, 1e-3f) << euler.z;
        // 0 and 360 count as equal in the check above, so a tween that had not moved at all would
        // pass it here. The raw angle has to be compared as well.
        if (c.mode == RotateMode::FastBeyond360) {
            EXPECT_NEAR(euler.z, c.half, 1e-3f);
        }
        Step(0.5f);
        EXPECT_FLOAT_EQ(euler.z, c.final);
    }
}

TEST_F(TweenTests, PathTweenRunsAtConstantSpeedAndLandsOnTheEnd) {
    Vec3 p{0, 0, 0};
    std::vector<Vec3> seen;
    // Two waypoints lie within half a unit of the start and the third is 100 away. If each of the
    // three segments got equal time, the motion would crawl for two thirds of the second and then
    // leap.
    Tween::ToPath([&] { return p; }, [&](Vec3 v) { p = v; seen.push_back(v); },
                  {{{0.2f, 0.1f, 0}, {0.4f, 0.2f, 0}, {100, 0, 0}}}, 1, 40)
        .SetEase(Ease::Linear);
    Step(1.0f / 16, 16);
    EXPECT_EQ(p, (Vec3{100, 0, 0}));
    ASSERT_EQ(seen.size(), 16u);
    // The setter only records what is written, so the start point is put in front to give 16
    // distances from 17 points.
    seen.insert(seen.begin(), Vec3{0, 0, 0});
    std::vector<float> steps;
    float total = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        steps.push_back((seen[i] - seen[i - 1]).Length());
        total += steps.back();
    }
    // Each step may differ from the mean by 3 percent, since a curve measured at limited
    // resolution can't give exactly equal steps.
    for (float d : steps) EXPECT_NEAR(d, total / 16, total / 16 * 0.03f);
}

TEST_F(TweenTests, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    Tween d = Tween::DelayedCall(0.5f, [&] { ++calls; });
    Step(0.25f);
    EXPECT_EQ(calls, 0);
    Step(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d.IsActive());
    Step(1);
    EXPECT_EQ(calls, 1);

    Tween cancelled = Tween::DelayedCall(0.5f, [&] { ++calls; }, true);
    cancelled.Kill();
    // Gives a full second of real time but no game time; the killed call must stay silent.
    TweenManager::Update(UpdateType::Normal, 0, 1);
    EXPECT_EQ(calls, 1);
}

// ---- callbacks ----

TEST_F(TweenTests, CallbacksFireInTheirOrder) {
    float x = 0;
    std::vector<std::string> log;
    // Builds a callback that appends its own name to the log, so the order across different
    // callbacks can be compared as one list.
    auto note = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
    Tween::To(&x, 1, 1).SetLoops(2)
        .OnStart(note("start")).OnPlay(note("play")).OnUpdate(note("update"))
        .OnStepComplete(note("step")).OnComplete(note("complete")).OnKill(note("kill")).OnRewind(note("rewind"));
    Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "play", "update"}));
    log.clear();
    Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "step"}));
    log.clear();
    // The end of the last loop is also the end of the tween, so both reports come in one update,
    // step before complete, and kill comes last. OnRewind is registered too and must stay out of
    // all three lists.
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "step", "complete", "kill"}));
}

TEST_F(TweenTests, OnPlayFiresAgainWhenResumedButOnStartOnlyOnce) {
    float x = 0;
    int starts = 0, plays = 0;
    Tween t = Tween::To(&x, 1, 1).SetDelay(0.25f).OnStart([&] { ++starts; }).OnPlay([&] { ++plays; });
    t.Pause();
    t.Play();   // still in its delay: not yet "playing" in the callback sense
    EXPECT_EQ(plays, 0);
    // Leaves the delay of 0.25 s, which fires OnStart and the first OnPlay. Pausing and resuming
    // after that brings the second OnPlay and no second OnStart.
    Step(0.5f);
    t.Pause();
    t.Play();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(plays, 2);
}

TEST_F(TweenTests, KillingATweenFromItsOwnCallbacksIsSafe) {
    float a = 0, b = 0, c = 0;
    int killsA = 0, killsB = 0;
    // The callbacks capture these handles by reference, so the handles must exist before the
    // tweens that are assigned to them.
    Tween ta, tb, tc;
    ta = Tween::To(&a, 10, 1).SetEase(Ease::Linear).OnUpdate([&] { ta.Kill(); }).OnKill([&] { ++killsA; });
    // Kill(true) asks for completion from inside OnComplete. It must not complete again, which
    // would call the handler without end, and OnKill must still fire just once.
    tb = Tween::To(&b, 10, 1).SetEase(Ease::Linear).OnComplete([&] { tb.Kill(true); }).OnKill([&] { ++killsB; });
    tc = Tween::To(&c, 10, 1).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] { tc.Kill(); });
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_EQ(killsA, 1);
    Step(0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 5);   // never written after its death
    EXPECT_EQ(b, 10);
    EXPECT_EQ(killsB, 1);
    EXPECT_FALSE(tc.IsActive());
    EXPECT_EQ(c, 0);   // killed at the first loop's end, written as the second loop began
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTests, ACallbackMayKillAnotherTweenOfTheSameUpdate) {
    float a = 0, b = 0;
    Tween tb;
    Tween ta = Tween::To(&a, 1, 1).OnUpdate([&] { tb.Kill(); });
    tb = Tween::To(&b, 1, 1);
    Step(0.25f);   // which of the two moves first is not specified
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(ta.IsActive());
    // b is 0 if ta moved first and a little more if tb did, so the test compares with whatever it
    // was at its death.
    const float frozen = b;
    Step(0.25f);
    EXPECT_EQ(b, frozen);
    EXPECT_GT(a, 0);
}

TEST_F(TweenTests, TweensCreatedDuringAnUpdateMoveFromTheNextOne) {
    float x = 0;
    // Sized in advance, because the tweens keep pointers to the elements and a growing vector
    // would move them.
    std::vector<float> made(3000, 0);
    std::vector<Tween> created;
    Tween::To(&x, 1, 1).OnStart([&] {
        // Enough to need new storage while the update walks the old.
        for (float& m : made) created.push_back(Tween::To(&m, 1, 1).SetEase(Ease::Linear));
    });
    Step(0.25f);
    EXPECT_EQ(made.front(), 0);
    EXPECT_EQ(made.back(), 0);
    Step(0.25f);
    for (float m : made) ASSERT_FLOAT_EQ(m, 0.25f);
    for (const Tween& t : created) ASSERT_TRUE(t.IsActive());
}

TEST_F(TweenTests, ACallbackRestartingItsTweenKeepsItAlive) {
    float x = 0;
    int completes = 0;
    Tween t;
    t = Tween::To(&x, 10, 1).SetEase(Ease::Linear).OnComplete([&] {
        if (++completes < 3) t.Restart();
    });
    // The first two completions restart the tween, which must override its auto-kill. The third
    // lets it die, and the last two updates find nothing to complete.
    Step(1, 5);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTests, AnExceptionFromACallbackReachesTheCallerAndTheManagerCarriesOn) {
    float x = 0, y = 0;
    std::vector<float> later(5, 0);
    // The handler creates its five tweens before it throws, so the manager has to keep additions
    // made in an update that never finished normally.
    Tween::To(&x, 1, 0.5f).OnComplete([&] {
        for (float& v : later) Tween::To(&v, 1, 1).SetEase(Ease::Linear);
        throw std::runtime_error("handler failed");
    });
    Tween::To(&y, 1, 1).SetEase(Ease::Linear);
    EXPECT_THROW(Step(0.5f), std::runtime_error);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 1 + 1 + 5);   // the thrower itself was not yet collected
    Step(0.5f);
    for (float v : later) EXPECT_FLOAT_EQ(v, 0.5f);   // created during the failed update, moving now
    Step(0.5f);
    EXPECT_EQ(y, 1);   // whether or not the failed update had reached it
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
}

// ---- handles, targets, links ----

TEST_F(TweenTests, AnOldHandleNeverControlsTheTweenThatReusesItsSlot) {
    float x = 0, y = 0;
    Tween old = Tween::To(&x, 1, 1);
    old.Kill();
    Tween fresh = Tween::To(&y, 1, 1).SetEase(Ease::Linear);
    // Without the shared slot the rest of the test would prove nothing: the old handle must be
    // told apart from the new tween by more than its slot.
    EXPECT_EQ(fresh.id().slot, old.id().slot);   // the slot came back
    old.Kill();
    old.Pause();
    old.SetLoops(5);
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(old.Duration(), 0);
    EXPECT_TRUE(fresh.IsActive());
    Step(1);
    EXPECT_EQ(y, 1);   // unaffected: one loop, not paused
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTests, KillTweensOfKillsTheTaggedOnesOnly) {
    int owner = 0, other = 0;
    float a = 0, b = 0, c = 0;
    Tween ta = Tween::To(&a, 10, 1).SetTarget(&owner);
    Tween tb = Tween::To(&b, 10, 1).SetTarget(&owner);
    Tween tc = Tween::To(&c, 10, 1).SetTarget(&other);
    EXPECT_TRUE(TweenManager::IsTweening(&owner));
    EXPECT_EQ(TweenManager::KillTweensOf(&owner), 2);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(tc.IsActive());
    EXPECT_FALSE(TweenManager::IsTweening(&owner));
    // The true completes the tween before killing it, which is why c reaches 10.
    EXPECT_EQ(TweenManager::KillTweensOf(&other, true), 1);
    EXPECT_EQ(c, 10);
    EXPECT_EQ(TweenManager::KillTweensOf(nullptr), 0);
}

TEST_F(TweenTests, LinkedTweenDiesWithItsObjectWithoutTouchingIt) {
    auto probe = std::make_unique<Probe>();
    bool destroyed = false;
    int writesAfterDeath = 0, kills = 0, completes = 0;
    float value = 0;
    Tween t = Tween::To([&] { return value; },
                        [&](float v) {
                            if (destroyed) ++writesAfterDeath;
                            value = v;
                        },
                        1.0f, 1)
                  .SetLink(*probe).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
    Step(0.25f);
    probe.reset();
    // Set right after the object dies, so a write from any later update is counted.
    destroyed = true;
    EXPECT_FALSE(t.IsActive());   // reads empty at once
    Step(0.25f);
    Step(1);
    EXPECT_EQ(writesAfterDeath, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTests, ControlsOnATweenWithADeadLinkKillItInsteadOfActing) {
    auto probe = std::make_unique<Probe>();
    float x = 0;
    int kills = 0;
    // Auto-kill is off, so the death seen below can only come from the dead link and not from
    // completing.
    Tween t = Tween::To(&x, 10, 1).SetLink(*probe).SetAutoKill(false).OnKill([&] { ++kills; });
    probe.reset();
    t.Complete();
    EXPECT_EQ(x, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTests, PausedLinkedTweensAreCollectedToo) {
    auto probe = std::make_unique<Probe>();
    float x = 0;
    Tween t = Tween::To(&x, 10, 1).SetLink(*probe);
    t.Pause();
    probe.reset();
    // A paused tween doesn't move, but the update must still look at its link, or it would stay in
    // the manager for good.
    Step(0.1f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTests, SettingsChangingTimingAreIgnoredInsideASequence) {
    float x = 0;
    Tween child = Tween::To(&x, 10, 1).SetEase(Ease::Linear);
    Sequence seq = Sequence::Create();
    seq.Append(child);
    Platform::LogCapture log;
    // Each of the three calls must be refused, because the sequence now owns the child's timing.
    // Applied loops would show as a duration of 3, and a pause would keep x at 0.
    child.SetLoops(3);
    child.Pause();
    child.Kill();
    EXPECT_TRUE(log.Contains("inside a sequence"));
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(child.IsNested());
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5);
}

}  // namespace
}  // namespace Engine
