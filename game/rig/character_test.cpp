/*
 * Checks how a character's poses, idle loop and interaction sounds follow game time. The fixture
 * listens to the static sound event and records each config in played, while AdvanceTo steps the
 * app in exact quarter-second frames so that times can be compared for equality. Tests of the
 * cool-down go through Character::PlayPose; several tests of the animation call CharacterAnimation
 * directly, where the cool-down does not get in the way. Track entries are compared by pointer to
 * tell an undisturbed animation from a restarted one.
 */
#include "game/rig/character.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/skeleton/animation_state.h"
#include "game/rig/character_animation.h"
#include "game/rig/character_sfx.h"
#include "game/rig/rig_fixture.h"

namespace Game {
namespace {

using Zintra::Framework::AudioConfig;
using Zintra::Framework::AudioConfigPtr;

class CharacterPoseTest : public RigTest::RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        CharacterSFX::eventInteract.AddListener(this, &RECORD, [this](const AudioConfigPtr& c) { played.push_back(c); });
    }
    void TearDown() override {
        // The event is static and outlives the fixture, so the listener must go before this object
        // does. The lambda here is a dummy: the listener is identified by the pair of this and the
        // address of RECORD, the same pair used when adding it.
        CharacterSFX::eventInteract.Remove(Engine::Delegate<const AudioConfigPtr&>::FromLambda(this, &RECORD, [](const AudioConfigPtr&) {}));
        RigFixture::TearDown();
    }
    // A character with three interaction sounds (without clips: nothing is heard).
    Character& Make() {
        GameObject& go = MakeCharacter();
        // Three separate objects, so comparing pointers shows which sound was asked for although
        // none has a clip.
        sounds = {std::make_shared<AudioConfig>(nullptr), std::make_shared<AudioConfig>(nullptr), std::make_shared<AudioConfig>(nullptr)};
        go.GetComponent<CharacterSFX>()->setInteracts(sounds);
        return *go.GetComponent<Character>();
    }
    // Frames of 0.25 s (exact in binary) up to game time `t`.
    void AdvanceTo(double t) {
        while (Engine::Time::timeAsDouble() < t) app->Frame(0.25);
        // Holds only if t is a multiple of 0.25 that has not passed yet: asking for 0.6 would stop
        // at 0.75 and fail here.
        ASSERT_EQ(Engine::Time::timeAsDouble(), t);
    }
    Engine::TrackEntryPtr Current(Character& c) { return Graphic(c.gameObject()).state()->GetCurrent(CharacterAnimation::s_layerAll); }

    std::vector<AudioConfigPtr> sounds, played;
    static inline const char RECORD = 0;
};

struct PoseCall {
    double at;
    bool accepted;
};
struct CooldownCase {
    const char* name;
    std::vector<PoseCall> calls;
};

TEST_F(CharacterPoseTest, PosesAreAcceptedOnlyTwoSecondsOfGameTimeAfterTheLastAcceptedOne) {
    const std::vector<CooldownCase> cases{
        {"the very first call plays, even late", {{0.5, true}}},
        {"the very first call plays at time 0", {{0, true}}},
        {"calls within 2 s of it do nothing", {{0, true}, {0.5, false}, {1.75, false}}},
        {"exactly 2 s later plays again", {{0, true}, {2.0, true}}},
        {"more than 2 s later plays again", {{0, true}, {3.0, true}}},
        {"the cool-down counts from the last accepted call only",
         {{0, true}, {1.5, false}, {2.0, true}, {3.5, false}, {3.75, false}, {4.0, true}}},
    };
    for (const CooldownCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new character and the clock back at 0; a first call at time 0 fails in
        // AdvanceTo otherwise.
        Begin(false);
        played.clear();
        Character& character = Make();
        character.PlayIdle();
        size_t accepted = 0;
        for (const PoseCall& call : c.calls) {
            SCOPED_TRACE(call.at);
            AdvanceTo(call.at);
            // Taken after the clock has moved, so a return to idle on the way, as before the
            // refused call at 3.5, is not mistaken for an effect of that call.
            const Engine::TrackEntryPtr before = Current(character);
            EXPECT_EQ(character.PlayPose(true), call.accepted);
            if (call.accepted) {
                ++accepted;
                ASSERT_TRUE(Current(character));
                EXPECT_EQ(Current(character)->animation().name(), "wave");
                EXPECT_EQ(Current(character)->trackTime(), 0);
                EXPECT_EQ(character.lastInteractTime(), call.at);
            } else {
                EXPECT_EQ(Current(character), before) << "no animation";
            }
            // One sound per accepted pose, in turn.
            ASSERT_EQ(played.size(), accepted) << "no sound for a refused pose";
            if (call.accepted) {
                // In the last case the calls at 0, 2 and 4 are accepted and play sounds 0, 1 and
                // 2; the refused calls between them do not use up a turn.
                EXPECT_EQ(played.back(), sounds[(accepted - 1) % sounds.size()]);
            }
        }
    }
}

TEST_F(CharacterPoseTest, InteractionSoundsPlayInTurnAndStartAgainAfterTheLast) {
    Character& character = Make();
    for (int i = 0; i < 7; ++i) {
        // Poses at 0, 2, … 12 s each fall exactly on the end of the cool-down, so all seven are
        // accepted.
        AdvanceTo(2.0 * i);
        ASSERT_TRUE(character.PlayPose(true));
    }
    ASSERT_EQ(played.size(), 7u);
    for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i], sounds[i % 3]) << i;
    // The index keeps counting instead of wrapping at the list's size; the seventh call used index
    // 6, which is sound 0 again.
    EXPECT_EQ(character.sfx()->index(), 7);
}

TEST_F(CharacterPoseTest, APoseWithoutSoundStillStartsTheCoolDown) {
    Character& character = Make();
    EXPECT_TRUE(character.PlayPose(false));
    EXPECT_TRUE(played.empty());
    AdvanceTo(1.0);
    // Asks for a sound this time, so the empty list below shows that the refusal held back the
    // sound too.
    EXPECT_FALSE(character.PlayPose(true));
    EXPECT_TRUE(played.empty());
}

TEST_F(CharacterPoseTest, TheIdleLoopReturnsAfterThePoseDurationInGameTime) {
    Character& character = Make();
    character.PlayIdle();
    ASSERT_EQ(Current(character)->animation().name(), "idle");
    EXPECT_TRUE(Current(character)->loop());

    character.PlayPose(false);   // "wave" lasts 1 s
    EXPECT_FALSE(Current(character)->loop());
    // The checks at 0.75 and 1.25 lie one frame either side of the pose's end at 1.0, so the test
    // does not depend on what the frame at exactly 1.0 shows.
    AdvanceTo(0.75);
    EXPECT_EQ(Current(character)->animation().name(), "wave");
    AdvanceTo(1.25);
    EXPECT_EQ(Current(character)->animation().name(), "idle");
    EXPECT_TRUE(Current(character)->loop());
    EXPECT_FALSE(character.anim()->isPosing());
}

TEST_F(CharacterPoseTest, ThePoseHoldsWhileGameTimeStands) {
    Character& character = Make();
    character.PlayPose(false);
    Engine::Time::setTimeScale(0);
    // Counts frames instead of calling AdvanceTo, whose loop would never end while game time
    // stands. Five seconds is well past the 1 s pose, so a wait in real time would have returned
    // to idle.
    for (int i = 0; i < 20; ++i) app->Frame(0.25);   // 5 s of real time
    EXPECT_EQ(Current(character)->animation().name(), "wave");
    Engine::Time::setTimeScale(1);
    AdvanceTo(1.25);
    EXPECT_EQ(Current(character)->animation().name(), "idle");
}

TEST_F(CharacterPoseTest, APoseDuringAPoseRestartsTheWaitForIdle) {
    Character& character = Make();
    CharacterAnimation& anim = *character.anim();
    // Goes past Character::PlayPose, which would refuse the second pose after only 0.5 s.
    anim.PlayPose();
    AdvanceTo(0.5);
    anim.PlayPose();   // the first pose's return is stopped; this one ends at 1.5
    // The first pose would have returned to idle at 1.0, so "wave" at 1.25 shows that its wait was
    // dropped.
    AdvanceTo(1.25);
    EXPECT_EQ(Current(character)->animation().name(), "wave");
    AdvanceTo(1.75);
    EXPECT_EQ(Current(character)->animation().name(), "idle");
}

TEST_F(CharacterPoseTest, PlayIdleStopsARunningPose) {
    Character& character = Make();
    CharacterAnimation& anim = *character.anim();
    anim.PlayPose();
    anim.PlayIdle();
    EXPECT_FALSE(anim.isPosing());
    EXPECT_EQ(Current(character)->animation().name(), "idle");
    // Kept to compare by pointer: a restarted loop would have the same animation name but another
    // entry.
    const Engine::TrackEntryPtr idle = Current(character);
    AdvanceTo(1.5);
    EXPECT_EQ(Current(character), idle) << "the stopped pose does not restart the idle loop";
}

TEST_F(CharacterPoseTest, DestroyingTheAnimationStopsItsPoseRoutine) {
    Character& character = Make();
    character.anim()->PlayPose();
    const size_t running = Engine::RoutineScheduler::Main().Count();
    Engine::Destroy(*character.anim());
    // The count is read after a frame, and only has to drop, since other routines may be running
    // in the scheduler.
    app->Frame(0.25);
    EXPECT_LT(Engine::RoutineScheduler::Main().Count(), running);
    AdvanceTo(1.5);   // nothing resumes into the destroyed component
    // With the routine gone nothing puts idle back, so the finished "wave" is still the current
    // entry after its 1 s.
    EXPECT_EQ(Current(character)->animation().name(), "wave");
}

TEST_F(CharacterPoseTest, PosesAreDrawnUniformly) {
    Character& character = Make();
    CharacterAnimation& anim = *character.anim();
    anim.setAnimPose({"wave", "idle"});
    // A fixed seed makes the draws repeatable.
    Engine::Random::InitState(7);
    int waves = 0;
    for (int i = 0; i < 400; ++i) {
        anim.PlayPose();
        waves += anim.currentPose() == "wave";
    }
    // Of 400 even draws 200 are expected with a standard deviation of 10, so the limits lie five
    // deviations away on both sides.
    EXPECT_GT(waves, 150);
    EXPECT_LT(waves, 250);
}

}  // namespace
}  // namespace Game
