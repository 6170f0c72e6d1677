/*
 * Checks how sequences are built and played by animating local variables and comparing them with
 * values worked out by hand. A test builds a timeline, moves it with Step(seconds, count) or Goto,
 * and reads the variables back; the popup test calls TweenManager::Update itself to feed game time
 * and real time separately. Lin runs a variable to 10 linearly, so for one that starts at 0 a
 * tenth of its value is the child's progress.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_test_support.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

using TweenTest::Probe;

class SequenceTests : public TweenTest::TweenFixture {
protected:
    // 0 -> 10 over `duration`, linear.
    static Tween Lin(float* x, float duration) { return Tween::To(x, 10, duration).SetEase(Ease::Linear); }
};

TEST_F(SequenceTests, AppendJoinInsertAndIntervalsPlaceTweensInTime) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Lin(&a, 1));                      // 0 .. 1
    seq.Join(Lin(&b, 0.5f));                     // 0 .. 0.5
    seq.AppendInterval(0.5f);                    // 1 .. 1.5
    seq.Insert(2, Lin(&c, 1));                   // 2 .. 3
    seq.Append(Lin(&d, 0.5f).SetDelay(0.25f));   // its delay shifts it: 3.25 .. 3.75
    EXPECT_FLOAT_EQ(seq.Duration(), 3.75f);

    // The playhead is a quarter into a, but halfway through the shorter b, which gives 2.5 and 5.
    seq.Goto(0.25f);
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_FLOAT_EQ(b, 5);
    EXPECT_EQ(c, 0);
    // This jump passes the ends of a and b without stopping there, and both must still land on 10.
    // c is halfway through 2 .. 3, and d is not reached.
    seq.Goto(2.5f);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 10);
    EXPECT_FLOAT_EQ(c, 5);
    EXPECT_EQ(d, 0);
    // d began at 3.25, so 0.25 of its 0.5 seconds have passed.
    seq.Goto(3.5f);
    EXPECT_EQ(c, 10);
    EXPECT_FLOAT_EQ(d, 5);
}

TEST_F(SequenceTests, ASpeedBasedTweenIsMeasuredWhenAddedSoWhatFollowsIsPlaced) {
    float a = 4, b = 0;
    Sequence seq = Sequence::Create();
    // Append starts this tween up at once to read a = 4, which makes it 2 seconds long and puts b
    // at 2 .. 3.
    seq.Append(Tween::To(&a, 14, 5).SetSpeedBased().SetEase(Ease::Linear));   // 10 units at 5/s
    seq.Append(Lin(&b, 1));
    EXPECT_FLOAT_EQ(seq.Duration(), 3);
    Step(1);
    EXPECT_FLOAT_EQ(a, 9);
    // The playhead is now at 2.5, halfway through b.
    Step(1.5f);
    EXPECT_FLOAT_EQ(b, 5);
}

TEST_F(SequenceTests, JoinAfterAnIntervalAndPrependShiftEverything) {
    float a = 0, e = 0;
    Sequence one = Sequence::Create();
    one.Append(Lin(&a, 1));
    one.AppendInterval(0.5f);
    // The join ends inside the interval, so the total stays at 1.5.
    one.Join(Lin(&e, 0.25f));   // at the interval's start: 1 .. 1.25
    EXPECT_FLOAT_EQ(one.Duration(), 1.5f);
    // 0.125 into a tween of 0.25 seconds is half of it.
    one.Goto(1.125f);
    EXPECT_FLOAT_EQ(e, 5);

    float p = 0, q = 0;
    Sequence two = Sequence::Create();
    two.Append(Lin(&p, 1));      // ends up at 0.75 .. 1.75
    two.Prepend(Lin(&q, 0.5f));  // ends up at 0.25 .. 0.75
    // p moves twice, by 0.5 and then by 0.25; q was added after the first shift and moves only by
    // 0.25.
    two.PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(two.Duration(), 1.75f);
    two.Goto(0.5f);
    EXPECT_FLOAT_EQ(q, 5);
    EXPECT_EQ(p, 0);
    two.Goto(1.25f);
    EXPECT_FLOAT_EQ(p, 5);
}

TEST_F(SequenceTests, JoinedTweenRunsDuringTheFirstHalfAndTheCallbackFiresAfterTheInterval) {
    float move = 0, scale = 0;
    float calledAt = -1, scaleDoneAt = -1;
    Sequence seq = Sequence::Create();
    seq.Append(Lin(&move, 1));
    seq.Join(Lin(&scale, 0.5f));
    seq.AppendInterval(0.2f);
    seq.AppendCallback([&] { calledAt = seq.Elapsed(); });
    // A power of two adds up exactly in a float, so the times below carry no drift from the steps.
    // An event can be noticed at most one step late, which sets the upper bounds.
    const float dt = 1.0f / 64;
    // The limit of 100 steps covers about 1.56 seconds, more than the 1.2 the timeline needs, and
    // stops the loop should the sequence never finish.
    for (int i = 0; i < 100 && seq.IsActive(); ++i) {
        Step(dt);
        if (scaleDoneAt < 0 && scale == 10) scaleDoneAt = seq.Elapsed();
    }
    EXPECT_GE(scaleDoneAt, 0.5f);
    EXPECT_LE(scaleDoneAt, 0.5f + dt);
    EXPECT_GE(calledAt, 1.2f - 1e-6f);
    EXPECT_LE(calledAt, 1.2f + dt);
    EXPECT_EQ(move, 10);
}

TEST_F(SequenceTests, NestedTweensReadTheirStartWhenReachedSoMovesChain) {
    Vec3 p{10, 0, 0};
    // Each call makes a separate tween that adds 50 to whatever y is when it starts.
    auto relativeMove = [&] {
        return Tween::To([&] { return p; }, [&](Vec3 v) { p = v; }, Vec3{0, 50, 0}, 0.5f)
            .SetRelative().SetEase(Ease::Linear);
    };
    Sequence seq = Sequence::Create();
    seq.Append(relativeMove());
    seq.Append(relativeMove());
    Step(0.25f);
    EXPECT_EQ(p, (Vec3{10, 25, 0}));
    // At 0.75 the first move has ended at y = 50 and the second is halfway: 50 + 25 = 75. Had both
    // read their start while being built, the second would begin from 0 again.
    Step(0.5f);
    EXPECT_EQ(p, (Vec3{10, 75, 0}));
    // This step runs past the end at 1.0; the value stops at 100 and the finished sequence is
    // killed.
    Step(0.5f);
    EXPECT_EQ(p, (Vec3{10, 100, 0}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTests, PlayedBackwardsItReachesItsStartAndFiresRewind) {
    float a = 0, b = 0;
    int rewinds = 0, completes = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Lin(&a, 1));
    seq.Append(Lin(&b, 1));
    // Without this the sequence would be killed on completion and could not be played backwards.
    seq.SetAutoKill(false);
    seq.OnRewind([&] { ++rewinds; }).OnComplete([&] { ++completes; });
    Step(2.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(b, 10);

    seq.PlayBackwards();
    // Going back from 2 the playhead reaches 1.25, a quarter into b, while a still rests on its
    // end.
    Step(0.75f);
    EXPECT_EQ(a, 10);
    EXPECT_FLOAT_EQ(b, 2.5f);
    // Now at 0.5: b was crossed completely and is back at its start value, and a is halfway.
    Step(0.75f);
    EXPECT_EQ(b, 0);
    EXPECT_FLOAT_EQ(a, 5);
    // More time than is left, so the playhead stops at 0. The sequence stops playing there but
    // stays alive.
    Step(1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(rewinds, 1);
    EXPECT_FALSE(seq.IsPlaying());
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(SequenceTests, TimelineCallbacksFireWhenPlayingCrossesThemInEitherDirection) {
    float a = 0;
    std::vector<std::string> log;
    auto note = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
    Sequence seq = Sequence::Create();
    seq.Append(Lin(&a, 1));
    seq.InsertCallback(0, note("zero"));
    seq.InsertCallback(0.5f, note("mid"));
    seq.AppendCallback(note("end"));
    seq.SetAutoKill(false);

    // The pass starts exactly at 0, so the callback placed there fires although the playhead was
    // never before it.
    Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"zero"}));
    Step(0.5f);
    Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "mid", "end"}));

    log.clear();
    seq.PlayBackwards();
    // The playhead goes from 1 to exactly 0.5, and reaching a callback's time is enough to fire
    // it.
    Step(0.5f);   // a backward pass from the end fires what sits at the end
    EXPECT_EQ(log, (std::vector<std::string>{"end", "mid"}));
    Step(0.75f);
    EXPECT_EQ(log, (std::vector<std::string>{"end", "mid", "zero"}));

    log.clear();
    seq.Goto(1);   // jumps are silent
    seq.Goto(0);
    seq.Restart();
    // Paused so that what follows can only come from Complete(), which works on a paused sequence
    // too.
    seq.Pause();
    EXPECT_TRUE(log.empty());
    seq.Complete();   // completing passes everything
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "mid", "end"}));
}

TEST_F(SequenceTests, RestartLoopsRepeatTheTimelineAndItsCallbacks) {
    float a = 0;
    int mids = 0, steps = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Lin(&a, 1));
    seq.InsertCallback(0.5f, [&] { ++mids; });
    seq.SetLoops(2, LoopType::Restart);
    seq.OnStepComplete([&] { ++steps; });
    // Four steps end exactly on the loop boundary, where the sequence shows the start of the next
    // loop and not the end of the last one.
    Step(0.25f, 4);
    EXPECT_EQ(a, 0);   // back at the start of loop 2
    // At 1.5 the second loop arrives exactly on the callback at 0.5, which counts as crossing it.
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_EQ(mids, 2);
    EXPECT_EQ(steps, 1);
    // The last loop has no successor to wrap into, so a stays at 10.
    Step(0.5f);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTests, YoyoLoopsPlayTheTimelineBackOnOddLoops) {
    float a = 0;
    int hits = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Lin(&a, 1));
    seq.InsertCallback(0.25f, [&] { ++hits; });
    seq.SetLoops(2, LoopType::Yoyo);
    // At 1.5 the second leg has come back from 1 to 0.5. The callback at 0.25 was crossed once on
    // the way out and is still ahead on the way back.
    Step(0.5f, 3);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_EQ(hits, 1);
    Step(0.5f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(hits, 2);   // crossed again on the way back
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTests, NestedTweensKeepTheirOwnLoopsAndCallbacks) {
    float a = 0, b = 0;
    std::vector<std::string> log;
    Sequence seq = Sequence::Create();
    // The item's length is duration times loops, 1 * 2, so b is placed at 2 .. 3.
    seq.Append(Lin(&a, 1).SetLoops(2, LoopType::Yoyo));   // 0 .. 2
    seq.Append(Lin(&b, 1).OnStart([&] { log.push_back("b start"); }).OnComplete([&] { log.push_back("b complete"); }));
    EXPECT_FLOAT_EQ(seq.Duration(), 3);
    // a is halfway back on its second leg; b has not been reached, so its OnStart has not fired.
    Step(1.5f);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_TRUE(log.empty());
    // At 2.25 a has finished its return to 0 and b is a quarter through.
    Step(0.75f);
    EXPECT_EQ(a, 0);
    EXPECT_FLOAT_EQ(b, 2.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"b start"}));
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b start", "b complete"}));
}

TEST_F(SequenceTests, SequencesNest) {
    float a = 0;
    int innerEnd = 0, outerEnd = 0;
    Sequence inner = Sequence::Create();
    inner.Append(Lin(&a, 1));
    inner.AppendCallback([&] { ++innerEnd; });
    Sequence outer = Sequence::Create();
    outer.AppendInterval(0.5f);
    // Append takes a plain Tween, but inner still refers to the same sequence afterwards, as
    // IsNested shows below.
    outer.Append(inner);
    outer.AppendCallback([&] { ++outerEnd; });
    EXPECT_TRUE(inner.IsNested());
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    // The outer playhead is at 1, which is 0.5 on the inner timeline.
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(a, 5);
    // Both end callbacks sit at outer time 1.5, the inner one at its own time 1, and both fire in
    // this step.
    Step(0.25f, 2);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(innerEnd, 1);
    EXPECT_EQ(outerEnd, 1);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTests, TheSequenceEaseShapesItsClock) {
    float a = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Lin(&a, 1));
    seq.SetEase(Ease::InQuad);
    // InQuad turns half the time into 0.5 * 0.5 = 0.25 of the timeline, and the linear child
    // follows that to 2.5.
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 2.5f);
}

TEST_F(SequenceTests, BuildingIsRefusedOnceStartedAndStartedOrNestedTweensAreRefused) {
    float a = 0, b = 0, c = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Lin(&a, 1));
    // One small step is enough to start the sequence and close it for building.
    Step(0.1f);
    Platform::LogCapture log;
    Tween late = Lin(&b, 1);
    seq.Append(late);
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
    EXPECT_FALSE(late.IsNested());   // left alone: it plays by itself

    log.Clear();
    Tween running = Lin(&c, 1);
    Step(0.1f);
    Sequence other = Sequence::Create();
    other.Append(seq);       // started
    other.Append(running);   // started
    Sequence third = Sequence::Create();
    Tween fresh = Lin(&c, 1);
    // The only accepted child of other, so its duration ends up at 1.
    other.Append(fresh);
    third.Append(fresh);   // already nested in `other`
    other.Append(other);   // itself
    // A refused Append must leave the duration alone: third stays at 0 because it received
    // nothing.
    EXPECT_FLOAT_EQ(other.Duration(), 1);
    EXPECT_FLOAT_EQ(third.Duration(), 0);
    EXPECT_FALSE(seq.IsNested());
    EXPECT_FALSE(running.IsNested());
}

TEST_F(SequenceTests, KillingTheSequenceKillsWhatItHolds) {
    float a = 0;
    int childKills = 0, seqKills = 0;
    // The handle is kept so the child can be queried after its sequence is gone.
    Tween child = Lin(&a, 1).OnKill([&] { ++childKills; });
    Sequence seq = Sequence::Create();
    seq.Append(child);
    seq.OnKill([&] { ++seqKills; });
    Step(0.25f);
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(childKills, 1);
    EXPECT_EQ(seqKills, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    // A surviving child would move on during this step; a must keep the 2.5 it had at 0.25.
    Step(1);
    EXPECT_FLOAT_EQ(a, 2.5f);
}

TEST_F(SequenceTests, ACallbackKillingItsSequenceStopsThePassAtOnce) {
    float a = 0, b = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Lin(&a, 1));
    seq.InsertCallback(0.5f, [&] { seq.Kill(); });
    // Added after the callback with the same start, so it comes behind it in the timeline and is
    // not reached once the callback kills the sequence.
    seq.Insert(0.5f, Lin(&b, 1));
    // One step carries the playhead over the callback. a comes first in the timeline and is
    // already written for 0.75 when the callback runs, which explains 7.5 and not 5.
    Step(0.75f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FLOAT_EQ(a, 7.5f);
    EXPECT_EQ(b, 0);
    Step(1);
    EXPECT_FLOAT_EQ(a, 7.5f);
}

TEST_F(SequenceTests, ANestedTweenWhoseLinkDiedIsSkippedAndTheRestPlaysOn) {
    auto probe = std::make_unique<Probe>();
    bool gone = false;
    // Counts calls of the setter made after the linked object died; even one would mean the dead
    // tween was still being driven.
    int writesAfter = 0;
    float linked = 0, b = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Tween::To([&] { return linked; },
                         [&](float v) {
                             if (gone) ++writesAfter;
                             linked = v;
                         },
                         10.0f, 1)
                   .SetLink(*probe));
    seq.Append(Lin(&b, 1));
    Step(0.5f);
    probe.reset();
    gone = true;
    // Two more seconds take the playhead from 0.5 past the end at 2, so b must finish in spite of
    // its dead neighbour.
    Step(0.5f, 4);
    EXPECT_EQ(writesAfter, 0);
    EXPECT_EQ(b, 10);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTests, ASequenceOfOnlyCallbacksFiresThemAllInItsFirstUpdate) {
    std::vector<int> order;
    Sequence seq = Sequence::Create();
    // Callbacks have no length, so the duration stays 0 and each append lands at 0 as well.
    seq.AppendCallback([&] { order.push_back(1); });
    seq.AppendCallback([&] { order.push_back(2); });
    seq.PrependCallback([&] { order.push_back(0); });
    Step(0.01f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));   // all at 0: in the order added
    EXPECT_FALSE(seq.IsActive());
}

// How the popup layer drives its one animation: open forwards on real time, close by playing
// it backwards at another speed, destroy the popup (kill the sequence) when it is back at its
// start.
TEST_F(SequenceTests, PopupStyleOpenAndCloseOnRealTime) {
    Vec3 scale{0.3f, 0.3f, 1};
    float dim = 0;
    int shown = 0, closed = 0;
    Sequence seq = Sequence::Create();
    seq.SetAutoKill(false).SetUpdate(true);
    // Join on an empty sequence places at 0, so scale and dim start together and the longer one
    // sets the duration of 0.2.
    seq.Join(Tween::To([&] { return scale; }, [&](Vec3 v) { scale = v; }, Vec3{1, 1, 1}, 0.2f).SetEase(Ease::OutBack));
    seq.Join(Tween::To(&dim, 0.6f, 0.1f).SetEase(Ease::Linear));
    seq.OnComplete([&] { ++shown; });
    seq.OnRewind([&] {
        ++closed;
        seq.Kill();   // the popup is destroyed; its destruction kills the sequence
    });
    Time::setTimeScale(0);
    // The second argument is game time, which stands still, and the third is real time. At 0.1 dim
    // is done but scale is not, so OnComplete must wait.
    TweenManager::Update(UpdateType::Normal, 0, 0.1f);
    EXPECT_FLOAT_EQ(dim, 0.6f);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(seq.IsPlaying());
    TweenManager::Update(UpdateType::Normal, 0, 0.1f);
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(scale.x, 1, 1e-6f);
    EXPECT_FALSE(seq.IsPlaying());

    const float openDuration = 0.2f, closeDuration = 0.4f;
    // 0.2 / 0.4 gives a speed of 0.5, so 0.2 real seconds move the playhead back by only 0.1.
    seq.SetTimeScale(openDuration / closeDuration);
    seq.PlayBackwards();
    TweenManager::Update(UpdateType::Normal, 0, 0.2f);
    EXPECT_NEAR(seq.Elapsed(), 0.1f, 1e-6f);
    EXPECT_EQ(closed, 0);
    // The playhead reaches 0, and OnRewind kills the sequence from inside its own update.
    TweenManager::Update(UpdateType::Normal, 0, 0.2f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(dim, 0);
    EXPECT_EQ(scale, (Vec3{0.3f, 0.3f, 1}));
}

TEST_F(SequenceTests, ZeroDurationPopupShowsAndClosesAtOnce) {
    int shown = 0, closed = 0;
    Sequence seq = Sequence::Create();
    // The timeline is one second long, but no update runs: Complete() and Rewind() must fire their
    // callbacks by themselves.
    seq.AppendInterval(1);
    seq.SetAutoKill(false).SetUpdate(true);
    seq.OnComplete([&] { ++shown; }).OnRewind([&] { ++closed; });
    seq.Complete();
    EXPECT_EQ(shown, 1);
    seq.Rewind();
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace Engine
