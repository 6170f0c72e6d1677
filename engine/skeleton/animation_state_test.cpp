/*
 * Plays animations on skeletons and checks poses, event order and timing through the state's
 * public calls. One fixture uses a hand-built two-bone skeleton whose numbers are easy to work
 * out; the other uses the JSON test rig for slots and skins. Time moves only through Update, and
 * Pose applies the state before it reads the bone, so a test steps first and looks afterwards. The
 * recorder is attached before each test body that uses the first fixture, so its log includes the
 * start event of the first entry.
 */
#include "engine/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_test_support.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

// One bone "b"; "turn" (1 s) rotates it 0 -> 100 degrees, "slide" (0.5 s) moves it x 0 -> 50,
// "pop" has no length.
SkeletonDataPtr MakeData() {
    std::vector<BoneData> bones(2);
    bones[0].name = "root";
    bones[1].name = "b";
    bones[1].parent = 0;
    // A set-up rotation other than 0 shows that keys are offsets: a key value of 75 must pose the
    // bone at 85.
    bones[1].rotation = 10;
    // A rotation key carries its angle in the first component of the pair; the second stays 0.
    BoneTimeline turn{1, BoneTimeline::Kind::Rotate, {{0, {0, 0}, {}}, {1, {100, 0}, {}}}};
    BoneTimeline slide{1, BoneTimeline::Kind::Translate, {{0, {0, 0}, {}}, {0.5f, {50, 0}, {}}}};
    std::vector<Animation> anims;
    anims.emplace_back("turn", 1, std::vector<BoneTimeline>{turn}, std::vector<SlotColorTimeline>{},
                       std::vector<SlotAttachmentTimeline>{});
    anims.emplace_back("slide", 0.5f, std::vector<BoneTimeline>{slide}, std::vector<SlotColorTimeline>{},
                       std::vector<SlotAttachmentTimeline>{});
    // Zero duration and no timelines: such an entry is at its end from the moment it starts.
    anims.emplace_back("pop", 0, std::vector<BoneTimeline>{}, std::vector<SlotColorTimeline>{},
                       std::vector<SlotAttachmentTimeline>{});
    return std::make_shared<const SkeletonData>("state-test", std::move(bones), std::vector<SlotData>{},
                                                std::vector<SkinPtr>{}, std::move(anims));
}

// Records the state-wide events as "kind:animation".
struct Recorder {
    std::vector<std::string> log;
    // The listeners capture this recorder's address, so it must stay in place for as long as the
    // state can fire.
    void Attach(AnimationState& s) {
        s.eventStart.AddListener(this, "start", [this](TrackEntry& e) { log.push_back("start:" + e.animation().name()); });
        s.eventComplete.AddListener(this, "complete", [this](TrackEntry& e) { log.push_back("complete:" + e.animation().name()); });
        s.eventEnd.AddListener(this, "end", [this](TrackEntry& e) { log.push_back("end:" + e.animation().name()); });
    }
    int Count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
};

class State : public ::testing::Test {
protected:
    // Declared first because the skeleton and the state below are constructed from it, and members
    // initialise in declaration order.
    SkeletonDataPtr data = MakeData();
    Skeleton skeleton{data};
    AnimationState state{data};
    Recorder rec;

    void SetUp() override { rec.Attach(state); }
    // Poses the skeleton and returns a reference into it, not a copy, so a later call changes what
    // an earlier reference reads.
    const BonePose& Pose() {
        state.Apply(skeleton);
        return skeleton.FindBone("b")->local();
    }
    // Makes several separate updates instead of one long one, so that boundaries are crossed in
    // small steps as in a running game.
    void Step(float seconds, int times = 1) {
        for (int i = 0; i < times; ++i) state.Update(seconds);
    }
};

TEST_F(State, UnknownAnimationIsLoggedAndLeavesTheTrack) {
    auto turn = state.SetAnimation(0, "turn", true);
    // Capture begins after the valid call, so the logged name can only come from the two failed
    // lookups.
    Platform::LogCapture log;
    EXPECT_EQ(state.SetAnimation(0, "moonwalk", false), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "moonwalk", false, 0), nullptr);
    EXPECT_TRUE(log.Contains("moonwalk"));
    EXPECT_EQ(state.GetCurrent(0), turn);
    EXPECT_FLOAT_EQ(turn->duration(), 1.0f);
}

TEST_F(State, OnceCompletesOnceAndHoldsItsLastPose) {
    auto e = state.SetAnimation(0, "turn", false);
    // Three steps reach 0.75 s, three quarters of the way from 0 to 100 degrees, hence the offset
    // of 75.
    Step(0.25f, 3);
    EXPECT_NEAR(Pose().rotation, 10 + 75, 1e-3f);
    EXPECT_EQ(rec.Count("complete:turn"), 0);
    // Runs on to 1.75 s. The end at 1 s is passed once, and the steps after it must not report
    // completion again.
    Step(0.25f, 4);   // crosses the end once
    EXPECT_EQ(rec.Count("complete:turn"), 1);
    EXPECT_TRUE(e->isComplete());
    EXPECT_NEAR(Pose().rotation, 10 + 100, 1e-3f);
    EXPECT_EQ(state.GetCurrent(0), e);   // still current: nothing follows it
}

TEST_F(State, LoopCompletesEveryLoopAndWraps) {
    state.SetAnimation(0, "turn", true);
    // Ends of loops lie at 1 s and 2 s, giving two completions; the remaining 0.4 s poses an
    // offset of 40 degrees.
    Step(0.4f, 6);   // 2.4 s
    EXPECT_EQ(rec.Count("complete:turn"), 2);
    EXPECT_NEAR(Pose().rotation, 10 + 40, 1e-2f);
}

TEST_F(State, QueuedEntryStartsWhenTheFirstEndsWithTheLeftOverTime) {
    auto turn = state.SetAnimation(0, "turn", false);
    auto slide = state.AddAnimation(0, "slide", false, 0);
    ASSERT_TRUE(slide);
    // Zero delay after an entry that plays once means its full duration, here 1 s.
    EXPECT_FLOAT_EQ(slide->startTime(), 1.0f);
    Step(0.6f);
    EXPECT_EQ(state.GetCurrent(0), turn);
    // The total is now 1.2 s. The 0.2 s beyond the start time is handed to the new entry, which
    // puts x at 0.2 / 0.5 * 50 = 20.
    Step(0.6f);
    EXPECT_EQ(state.GetCurrent(0), slide);
    EXPECT_NEAR(slide->trackTime(), 0.2f, 1e-5f);
    EXPECT_TRUE(turn->hasEnded());
    const BonePose& p = Pose();
    EXPECT_NEAR(p.x, 20, 1e-3f);
    EXPECT_NEAR(p.rotation, 10, 1e-4f);   // "slide" does not key rotation: back to set-up
    // The whole log is compared because the order matters: the old entry completes and ends before
    // its successor starts.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"start:turn", "complete:turn", "end:turn", "start:slide"}));
}

TEST_F(State, QueuedAfterALoopWaitsForTheLoopInProgress) {
    state.SetAnimation(0, "turn", true);
    Step(1.3f);                            // second loop in progress
    auto slide = state.AddAnimation(0, "slide", false, 0);
    // At 1.3 s the loop in progress ends at 2 s, so that becomes the start time. The steps below
    // reach 1.9 s, just short of it, and then 2.1 s.
    EXPECT_FLOAT_EQ(slide->startTime(), 2.0f);
    Step(0.6f);
    EXPECT_NE(state.GetCurrent(0), slide);
    Step(0.2f);
    EXPECT_EQ(state.GetCurrent(0), slide);
    // A positive delay counts from the start of the entry before it; a negative one starts early.
    auto after = state.AddAnimation(0, "turn", false, 0.25f);
    EXPECT_FLOAT_EQ(after->startTime(), 0.25f);
    auto early = state.AddAnimation(0, "slide", false, -0.5f);
    // Counted from the entry queued just before it, "turn" with its 1 s, not from the playing one:
    // 1 - 0.5 = 0.5.
    EXPECT_FLOAT_EQ(early->startTime(), 0.5f);
}

TEST_F(State, AddOnAnEmptyTrackStartsAtOnceAfterItsDelay) {
    auto e = state.AddAnimation(1, "slide", false, 0.5f);
    // The entry is already current while its delay runs; its track time is merely negative.
    EXPECT_EQ(state.GetCurrent(1), e);
    Step(0.25f);
    EXPECT_NEAR(Pose().x, 0, 1e-4f);
    // Track time goes from -0.5 to -0.25 and then to 0.25, half of "slide", so x is 25. While it
    // was negative the first key's value held.
    Step(0.5f);
    EXPECT_NEAR(Pose().x, 25, 1e-3f);
}

TEST_F(State, TimeScalesMultiply) {
    auto e = state.SetAnimation(0, "turn", false);
    state.setTimeScale(2);
    e->setTimeScale(0.25f);
    // One second times 2 times 0.25 advances the entry by 0.5 s. A state scale of 0 then freezes
    // it whatever its own scale is.
    Step(1);
    EXPECT_NEAR(e->trackTime(), 0.5f, 1e-5f);
    state.setTimeScale(0);
    Step(1);
    EXPECT_NEAR(e->trackTime(), 0.5f, 1e-5f);
}

TEST_F(State, ApplyDoesNotAdvanceTime) {
    state.SetAnimation(0, "turn", true);
    Step(0.5f);
    const float first = Pose().rotation;
    // Disturbs the pose between two applies. Both must still give 60 degrees; an Apply that added
    // to the current pose would drift further each time.
    skeleton.SetToSetupPose();
    EXPECT_FLOAT_EQ(Pose().rotation, first);
    EXPECT_FLOAT_EQ(Pose().rotation, first);
}

TEST_F(State, CompleteHandlerMayStartTheNextAnimation) {
    auto turn = state.SetAnimation(0, "turn", false);
    // The handler replaces the current entry while Update is still working on that track, so
    // Update has to cope with the track changing under it.
    turn->eventComplete.AddListener(this, "next", [this](TrackEntry&) { state.SetAnimation(0, "slide", true); });
    Step(0.6f, 2);
    ASSERT_TRUE(state.GetCurrent(0));
    EXPECT_EQ(state.GetCurrent(0)->animation().name(), "slide");
    // Replacing the entry from inside its own completion must not end it twice.
    EXPECT_EQ(rec.Count("end:turn"), 1);
}

TEST_F(State, ZeroLengthEntryCompletesOnceAndLetsTheQueueGoOn) {
    state.SetAnimation(0, "pop", false);
    auto slide = state.AddAnimation(0, "slide", false, 0);
    // A single update has to complete the zero-length entry and go on to the queued one.
    Step(0.1f);
    EXPECT_EQ(rec.Count("complete:pop"), 1);
    EXPECT_EQ(state.GetCurrent(0), slide);
    Step(0.1f, 3);
    EXPECT_EQ(rec.Count("complete:pop"), 1);
}

TEST_F(State, CrossfadeBlendsFromTheOldPoseAndThenEndsIt) {
    state.setDefaultMix(0.2f);
    auto turn = state.SetAnimation(0, "turn", true);
    Step(0.5f);   // rotation offset 50
    auto slide = state.SetAnimation(0, "slide", true);
    EXPECT_FLOAT_EQ(slide->mixDuration(), 0.2f);
    EXPECT_FALSE(turn->hasEnded());
    // The mix is at 0.1 / 0.2 = 0.5. The outgoing entry keeps playing during the fade, so it
    // contributes half of 60 degrees, not half of 50.
    Step(0.1f);   // half way; "turn" has moved on to 60
    const BonePose& p = Pose();
    EXPECT_NEAR(p.rotation, 10 + 60 * 0.5f, 1e-2f);
    EXPECT_NEAR(p.x, 10 * 0.5f, 1e-2f);   // slide at 0.1 s is x 10, half weighted
    // The mix time is now 0.25 s, past the 0.2 s duration, so the old entry ends and its rotation
    // no longer contributes.
    Step(0.15f);
    EXPECT_TRUE(turn->hasEnded());
    EXPECT_NEAR(Pose().rotation, 10, 1e-4f);
}

TEST_F(State, ClearTrackEndsItsEntriesAndTheBonesReturnToSetup) {
    auto turn = state.SetAnimation(0, "turn", true);
    auto queued = state.AddAnimation(0, "slide", false, 0);
    Step(0.5f);
    state.ClearTrack(0);
    EXPECT_TRUE(turn->hasEnded());
    // A queued entry that never started is ended as well, so its holder can tell that it will not
    // play.
    EXPECT_TRUE(queued->hasEnded());
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_NEAR(Pose().rotation, 10, 1e-4f);
}

TEST_F(State, ACopyPlaysOnIndependently) {
    state.SetAnimation(0, "turn", true);
    Step(0.25f);
    AnimationState copy = state;
    // Only the copy advances, from 0.25 s to 0.75 s. Shared entries would move the original too.
    copy.Update(0.5f);
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.25f, 1e-6f);
    EXPECT_NEAR(copy.GetCurrent(0)->trackTime(), 0.75f, 1e-6f);
    EXPECT_NE(copy.GetCurrent(0), state.GetCurrent(0));
}

class RigState : public ::testing::Test {
protected:
    SkeletonDataPtr data = SkeletonData::Parse(SkeletonTest::RigJson(), "test_rig");
    void SetUp() override { ASSERT_TRUE(data); }
};

TEST_F(RigState, SlotsKeyedByAnEndedAnimationReturnToSetup) {
    Skeleton s(data);
    AnimationState state(data);
    state.SetAnimation(0, "wave", false);
    state.Update(0.5f);
    state.Apply(s);
    EXPECT_EQ(s.FindSlot("head")->color(), Color::FromBytes(255, 128, 128));
    EXPECT_EQ(s.FindSlot("eyes")->attachment(), nullptr);
    // A body tint set by the game is not keyed by either animation and stays.
    s.FindSlot("body")->setColor(Color::FromBytes(200, 150, 100));
    // With no default mix "wave" ends here at once, but its keyed slots are put back only by the
    // Apply below.
    state.SetAnimation(0, "idle", true);
    state.Apply(s);
    EXPECT_EQ(s.FindSlot("head")->color(), Color::FromBytes(255, 224, 208));
    EXPECT_EQ(s.FindSlot("eyes")->attachment()->name, "eyes_open");
    EXPECT_EQ(s.FindSlot("body")->color(), Color::FromBytes(200, 150, 100));
}

TEST_F(RigState, ReapplyAfterASkinChangeShowsTheCurrentFrameAtOnce) {
    Skeleton s(data);
    AnimationState state(data);
    state.SetAnimation(0, "idle", true);
    // Within the first loop of the 2 s animation, so track time and animation time are the same
    // here.
    state.Update(1.85f);   // eyes closed in this frame
    state.Apply(s);
    s.UpdateWorldTransform();
    const Vec2 head = s.FindBone("head")->worldPosition();

    auto outfit = std::make_shared<Skin>("character-combined");
    outfit->AddSkin(*data->FindSkin("default"));
    outfit->AddSkin(*data->FindSkin("hat_red"));
    s.SetSkin(outfit);
    // SetSkin resolves again only the slots that show something. This call lets a slot that was
    // empty pick up its set-up attachment from the new skin.
    s.SetSlotsToSetupPose();
    EXPECT_EQ(s.FindSlot("eyes")->attachment()->name, "eyes_open");   // set-up pose
    // No Update comes between the two applies, so the closed eyes return and the head lands where
    // it was before the skin change.
    state.Apply(s);
    s.UpdateWorldTransform();
    EXPECT_EQ(s.FindSlot("eyes")->attachment()->name, "eyes_closed");
    EXPECT_EQ(s.FindSlot("hat")->attachment()->region, "hat_red");
    EXPECT_NEAR(s.FindBone("head")->worldPosition().x, head.x, 1e-5f);
    EXPECT_NEAR(s.FindBone("head")->worldPosition().y, head.y, 1e-5f);
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 1.85f, 1e-5f);
}

}  // namespace
}  // namespace Engine
