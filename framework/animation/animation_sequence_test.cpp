/*
 * Tests an AnimationSequence by setting up steps on an inactive element, activating it so that the
 * sequence is built, and then running frames of fixed length and comparing values with hand-worked
 * ones. The order matters: steps and options must be set before Enable, since the build reads them
 * and the element's current values. Right after the build an element stands at its last end value,
 * and playing takes it back to the first start. The cases cover layout in time, speed-based
 * lengths, loops, rebuilding, copying, clocks, configuration errors and display names.
 */
#include "framework/animation/animation_sequence.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_test_support.h"
#include "framework/animation/animation_sequence_steps.h"
#include "platform/core/log.h"

namespace Engine {
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stand in the
// namespace of the types they print.
void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
void PrintTo(Color c, std::ostream* os) { *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }
}  // namespace Engine

namespace Zintra::Framework {
namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Vec2;
using Engine::Vec3;
using Step = AnimationSequenceStep;

// Shared setup for the tests below, which count on starting without tweens from an earlier test
// and on time moving only through Advance.
class AnimationSequenceTest : public Engine::UI::Testing::UITest {
protected:
    // Seconds per frame. Expected values are exact only to about one frame, hence the tolerances:
    // a move of 100 units in 1 s covers one unit per frame.
    static constexpr float STEP = 0.01f;

    void SetUp() override {
        UITest::SetUp();
        Engine::TweenManager::InstallFrameHooks();
        // The tween manager is reached through static calls, so its tweens could otherwise carry
        // over from one test to the next.
        Engine::TweenManager::KillAll();
    }
    void TearDown() override {
        UITest::TearDown();
        Engine::TweenManager::KillAll();
        // Undoes a changed time scale; without it the test that sets the scale to 0 would leave
        // later tests paused.
        Engine::Time::Reset();
    }

    // An inactive UI element at `position` with an image and an AnimationSequence; Enable()
    // wakes it once its steps are set.
    AnimationSequence& Element(Vec2 position = {0, 0}, const std::string& name = "Element") {
        auto& rect = MakeRect(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, position);
        // Deactivated before the sequence is added, so that nothing is built while the step list
        // is still empty.
        rect.gameObject().SetActive(false);
        rect.gameObject().AddComponent<Engine::UI::Image>();
        return rect.gameObject().AddComponent<AnimationSequence>();
    }
    // An inactive plain object (no rect) carrying an AnimationSequence.
    AnimationSequence& Plain(const std::string& name = "Plain") {
        Engine::GameObject& go = canvasObject->CreateChild(name);
        go.SetActive(false);
        return go.AddComponent<AnimationSequence>();
    }
    static void Enable(AnimationSequence& anim) { anim.gameObject().SetActive(true); }

    void Advance(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame. A quotient such as 24.9999 for
        // 0.25 s would otherwise be cut to 24 frames and not 25.
        const int frames = static_cast<int>(seconds / STEP + 0.5f);
        for (int i = 0; i < frames; ++i) app->Frame(STEP);
    }
    static Vec2 Pos(AnimationSequence& anim) { return anim.rect()->anchoredPosition(); }
};

// Works for step kinds whose _value is a Vec3; colour steps are filled in by hand. It returns the
// step in the list, so a caller can set further fields before the build. For speed-based steps the
// duration is overwritten with the speed.
template <class S>
S& MoveStep(AnimationSequence& anim, Vec3 value, float duration, Step::AddType add = Step::AddType::Append) {
    S& s = anim.AddStep<S>();
    s._value = value;
    s._duration = duration;
    s._addType = add;
    return s;
}

TEST_F(AnimationSequenceTest, AppendJoinIntervalAndCallbackAreLaidOutInOrder) {
    AnimationSequence& anim = Element();
    MoveStep<AnimationSequenceStepRectAnchorPos>(anim, {100, 0, 0}, 1);
    MoveStep<AnimationSequenceStepTransformScale>(anim, {2, 2, 1}, 0.5f, Step::AddType::Join);
    anim.AddStep<AnimationSequenceStepInterval>()._duration = 0.2f;
    int calls = 0;
    anim.AddStep<AnimationSequenceStepCallback>()._callback.AddListener(this, "cb", [&] { ++calls; });
    Enable(anim);

    // Built: the element stands at the last end values until the sequence plays.
    EXPECT_EQ(Pos(anim), (Vec2{100, 0}));
    EXPECT_FLOAT_EQ(anim.transform().localScale().x, 2);
    EXPECT_NEAR(anim.sequence().Duration(), 1.2f, 1e-5f);

    // A quarter of the move is 25 units, while the scale, half as long, is already half way from 1
    // to 2.
    Advance(0.25f);
    EXPECT_NEAR(Pos(anim).x, 25, 0.5f);
    EXPECT_NEAR(anim.transform().localScale().x, 1.5f, 0.01f);
    Advance(0.25f);
    EXPECT_NEAR(Pos(anim).x, 50, 0.5f);
    EXPECT_FLOAT_EQ(anim.transform().localScale().x, 2) << "the joined scale ends with the first half of the move";
    // The pause runs until 1.2 s, so at 1.15 s the move is done and the callback is still due.
    Advance(0.65f);   // 1.15 s
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(Pos(anim).x, 100);
    Advance(0.1f);    // 1.25 s
    EXPECT_EQ(calls, 1);
}

// The move fills 0 to 1 s and the colour 2 to 2.5 s, so the insertion leaves a gap and sets the
// total length to 2.5 s. The callback is added last yet fires at 0.5 s.
TEST_F(AnimationSequenceTest, InsertedStepsStartAtTheirTime) {
    AnimationSequence& anim = Element();
    MoveStep<AnimationSequenceStepRectAnchorPos>(anim, {100, 0, 0}, 1);
    auto& colour = anim.AddStep<AnimationSequenceStepGraphicColor>();
    colour._value = {1, 0, 0, 1};
    colour._duration = 0.5f;
    colour._addType = Step::AddType::Insert;
    colour._insertTime = 2;
    auto& inserted = anim.AddStep<AnimationSequenceStepCallback>();
    inserted._isInserted = true;
    inserted._insertTime = 0.5f;
    // The move only passes through 0 to 100, so -1 can mean nothing but "not fired yet". The check
    // after Enable shows that building raises no callback.
    float firedAt = -1;
    inserted._callback.AddListener(this, "cb", [&] { firedAt = Pos(anim).x; });
    Enable(anim);
    EXPECT_NEAR(anim.sequence().Duration(), 2.5f, 1e-5f);
    EXPECT_NEAR(firedAt, -1, 0);

    Advance(0.6f);
    EXPECT_NEAR(firedAt, 50, 1) << "the inserted callback fires half way through the move";
    // Green falls from 1 to 0 over 0.5 s, so 0.25 s into the step it is 0.5.
    Advance(1.65f);   // 2.25 s: half way through the inserted colour step
    EXPECT_NEAR(anim.graphic()->color().g, 0.5f, 0.03f);
    Advance(0.3f);
    EXPECT_EQ(anim.graphic()->color(), (Color{1, 0, 0, 1}));
}

// Each block sets up one sequence with a speed in place of a duration, and the loop at the end
// builds them all and compares total lengths. The names in the table tell the cases apart when one
// fails.
TEST_F(AnimationSequenceTest, SpeedBasedDurationsComeFromEachKindsDistance) {
    struct Built {
        const char* name;
        AnimationSequence* anim;
        float expected;
    };
    std::vector<Built> built;
    auto speed = [](auto& step, float unitsPerSecond) {
        step._isSpeedBased = true;
        step._duration = unitsPerSecond;
    };
    {
        AnimationSequence& a = Element({0, 0}, "Anchor");
        // The square root of 150² + 200² is 250, and 250 / 100 is 2.5 s. If z were counted, the
        // 999 would make it over 10 s.
        speed(MoveStep<AnimationSequenceStepRectAnchorPos>(a, {150, 200, 999}, 0), 100);   // z ignored
        built.push_back({"AnchoredPosition", &a, 2.5f});
    }
    {
        AnimationSequence& a = Element({0, 0}, "Anchor3D");
        // The same 250 units, now partly along z, which this kind must include.
        speed(MoveStep<AnimationSequenceStepRectAnchorPos3D>(a, {0, 150, 200}, 0), 100);
        built.push_back({"AnchoredPosition3D", &a, 2.5f});
    }
    {
        AnimationSequence& a = Plain("Move");
        // The distance is 50 units, so 5 s at 10 units per second.
        speed(MoveStep<AnimationSequenceStepTransformMove>(a, {30, 0, 40}, 0), 10);
        built.push_back({"LocalPosition", &a, 5});
    }
    {
        AnimationSequence& a = Plain("Scale");
        // Only z changes, from 1 to 3: 2 / 4 is 0.5 s.
        speed(MoveStep<AnimationSequenceStepTransformScale>(a, {1, 1, 3}, 0), 4);
        built.push_back({"Scale", &a, 0.5f});
    }
    {
        AnimationSequence& a = Plain("Rotate");
        // The start must not be zero, because the distance is the angle between two directions and
        // a zero vector has none.
        a.transform().setLocalEulerAngles({0, 0, 90});
        speed(MoveStep<AnimationSequenceStepTransformRotate>(a, {0, 90, 0}, 0), 45);   // 90 degrees apart
        built.push_back({"Rotation", &a, 2});
    }
    {
        AnimationSequence& a = Plain("RotateFromZero");
        speed(MoveStep<AnimationSequenceStepTransformRotate>(a, {0, 0, 90}, 0), 45);   // no direction: 0
        built.push_back({"RotationFromZero", &a, 0});
    }
    {
        AnimationSequence& a = Element({0, 0}, "Colour");
        auto& c = a.AddStep<AnimationSequenceStepGraphicColor>();
        // Only alpha changes, by 1, so at a speed of 2 the step lasts 0.5 s.
        c._value = {1, 1, 1, 0};
        speed(c, 2);
        built.push_back({"Colour", &a, 0.5f});
    }
    {
        AnimationSequence& a = Element({0, 0}, "ColourSum");
        auto& c = a.AddStep<AnimationSequenceStepGraphicColor>();
        c._value = {0, 1, 1, 1};   // red down by 1
        c._isSpeedBased = true;
        c._duration = 0.5f;
        auto& back = a.AddStep<AnimationSequenceStepGraphicColor>();
        // The first step lowers the sum from 4 to 3, which takes 1 / 0.5 = 2 s. This one starts at
        // (0, 1, 1, 1) and keeps the sum at 3, so it adds 0 s and the total stays 2.
        back._value = {1, 0, 1, 1};   // red up, green down: the sums are equal
        back._isSpeedBased = true;
        back._duration = 0.5f;
        built.push_back({"ColourSumOfComponents", &a, 2});
    }
    for (Built& b : built) {
        Enable(*b.anim);
        EXPECT_NEAR(b.anim->sequence().Duration(), b.expected, 1e-4f) << b.name;
    }
}

// The faulty step must drop out without stopping the build: the length is that of the second step
// alone, and the element stands at that step's end.
TEST_F(AnimationSequenceTest, ASpeedOfZeroIsAConfigurationErrorAndTheStepIsLeftOut) {
    // The capture has to exist before Enable, since the error is logged during the build.
    Platform::LogCapture log;
    AnimationSequence& anim = Element();
    auto& step = MoveStep<AnimationSequenceStepRectAnchorPos>(anim, {100, 0, 0}, 0);
    step._isSpeedBased = true;
    MoveStep<AnimationSequenceStepRectAnchorPos>(anim, {0, 50, 0}, 1);
    Enable(anim);
    EXPECT_TRUE(log.Contains("speed"));
    EXPECT_NEAR(anim.sequence().Duration(), 1, 1e-5f);
    EXPECT_EQ(Pos(anim), (Vec2{0, 50}));
}

// The second step reads the end written by the first, so the built path is (10, 0), (10, 50), (10,
// 100). Had both read the original position, the element would end at y = 50.
TEST_F(AnimationSequenceTest, RelativeStepsChainFromThePreviousEnd) {
    AnimationSequence& anim = Element({10, 0});
    MoveStep<AnimationSequenceStepRectAnchorPos>(anim, {0, 50, 0}, 1)._relative = true;
    MoveStep<AnimationSequenceStepRectAnchorPos>(anim, {0, 50, 0}, 1)._relative = true;
    Enable(anim);
    EXPECT_EQ(Pos(anim), (Vec2{10, 100}));
    // One frame of 0.01 s covers 1% of the first 50 units, so y is 0.5.
    Advance(0.01f);
    EXPECT_NEAR(Pos(anim).y, 0.5f, 0.01f) << "playing starts from the first step's start";
    Advance(0.99f);
    EXPECT_NEAR(Pos(anim).y, 50, 0.01f);
    Advance(1.02f);
    EXPECT_EQ(Pos(anim), (Vec2{10, 100}));
}

// The authored (999, 999) must lose to the goal's (300, 40). The second step asks for a target but
// has none, so it is logged and left out, and the length stays 1 s.
TEST_F(AnimationSequenceTest, UseTargetTakesTheTargetsCurrentValueAndAMissingTargetIsAnError) {
    auto& goal = MakeRect("Goal", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {300, 40});
    AnimationSequence& anim = Element();
    auto& toGoal = MoveStep<AnimationSequenceStepRectAnchorPos>(anim, {999, 999, 0}, 1);
    toGoal._isUseTarget = true;
    toGoal._target = &goal;
    auto& lost = MoveStep<AnimationSequenceStepRectAnchorPos>(anim, {0, 0, 0}, 1);
    lost._isUseTarget = true;
    EXPECT_EQ(toGoal.displayName(), "RectTransform (This): Move To Goal");
    EXPECT_EQ(lost.displayName(), "RectTransform (This): Move To Null");

    Platform::LogCapture log;
    Enable(anim);
    EXPECT_TRUE(log.Contains("Move To Null"));
    EXPECT_NEAR(anim.sequence().Duration(), 1, 1e-5f) << "the step without a target is left out";
    // Half way from (0, 0) to (300, 40) is (150, 20).
    Advance(0.5f);
    EXPECT_NEAR(Pos(anim).x, 150, 1);
    EXPECT_NEAR(Pos(anim).y, 20, 0.5f);
    Advance(0.52f);
    EXPECT_EQ(Pos(anim), (Vec2{300, 40}));
}

// One row of the loop table. It holds the loop settings given to the whole sequence and what is
// expected after `at` seconds of play.
struct LoopCase {
    const char* name;
    int loops;
    Engine::LoopType type;
    float at;          // seconds
    float expectedX;   // of a 0 -> 100 move over 1 s
    bool alive;        // the sequence still exists at `at`
};

// Makes a failing case show its name; GoogleTest would otherwise print the bytes of the struct.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class AnimationLoopTest : public AnimationSequenceTest, public ::testing::WithParamInterface<LoopCase> {};

// The loops are set on the sequence and not on the step, and before Enable so that the build uses
// them. A finished sequence is expected to be inactive, as auto-kill is left at its default.
TEST_P(AnimationLoopTest, LoopsRepeatTheWholeSequence) {
    const LoopCase& c = GetParam();
    AnimationSequence& anim = Element();
    MoveStep<AnimationSequenceStepRectAnchorPos>(anim, {100, 0, 0}, 1);
    anim.setLoops(c.loops, c.type);
    Enable(anim);
    Advance(c.at);
    EXPECT_NEAR(Pos(anim).x, c.expectedX, 1);
    EXPECT_EQ(anim.sequence().IsActive(), c.alive);
}

// With 0 loops the move still plays once. At 1.5 s a second Restart pass is half way, at 50; at
// 1.75 s a Yoyo is three quarters of the way back, at 25, and it finishes at 0. The endless case
// is half way through its eleventh pass at 10.5 s. The last argument supplies the test names,
// which GoogleTest requires to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Loops, AnimationLoopTest,
    ::testing::Values(LoopCase{"OnceIsDoneAfterOneSecond", 0, Engine::LoopType::Restart, 1.2f, 100, false},
                      LoopCase{"RestartSecondLoop", 2, Engine::LoopType::Restart, 1.5f, 50, true},
                      LoopCase{"RestartEnds", 2, Engine::LoopType::Restart, 2.2f, 100, false},
                      LoopCase{"YoyoComesBack", 2, Engine::LoopType::Yoyo, 1.75f, 25, true},
                      LoopCase{"YoyoEndsAtTheStart", 2, Engine::LoopType::Yoyo, 2.2f, 0, false},
                      LoopCase{"Endless", -1, Engine::LoopType::Restart, 10.5f, 50, true}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// Three passes of 1 s make the step itself 3 s long. At 1.5 s the second pass, running backwards,
// is half way, so x is 50.
TEST_F(AnimationSequenceTest, StepLoopsLengthenTheStep) {
    AnimationSequence& anim = Element();
    auto& step = MoveStep<AnimationSequenceStepRectAnchorPos>(anim, {100, 0, 0}, 1);
    step._loopTime = 3;
    step._loopType = Engine::LoopType::Yoyo;
    Enable(anim);
    EXPECT_NEAR(anim.sequence().Duration(), 3, 1e-5f);
    Advance(1.5f);
    EXPECT_NEAR(Pos(anim).x, 50, 1);
}

// Without snapping, the first check would find about 1.3 and 0.91. Eight advances of 0.13 s add up
// to 1.04 s, so the checks run past the end of the move.
TEST_F(AnimationSequenceTest, SnappingWritesWholeNumbers) {
    AnimationSequence& anim = Element();
    MoveStep<AnimationSequenceStepRectAnchorPos>(anim, {10, 7, 0}, 1)._snapping = true;
    Enable(anim);
    for (int i = 0; i < 8; ++i) {
        Advance(0.13f);
        EXPECT_EQ(Pos(anim).x, std::round(Pos(anim).x));
        EXPECT_EQ(Pos(anim).y, std::round(Pos(anim).y));
    }
}

// FastBeyond360 turns the full 720 degrees, so it is at 360 after 1 of 2 s. Fast takes the short
// way to 270, which is 90 degrees backwards, and is at -45 by then.
TEST_F(AnimationSequenceTest, RotateModesDecideHowFarTheStepTurns) {
    AnimationSequence& beyond = Plain("Beyond");
    MoveStep<AnimationSequenceStepTransformRotate>(beyond, {0, 0, 720}, 2)._rotateMode = Engine::RotateMode::FastBeyond360;
    AnimationSequence& fast = Plain("Fast");
    MoveStep<AnimationSequenceStepTransformRotate>(fast, {0, 0, 270}, 2)._rotateMode = Engine::RotateMode::Fast;
    Enable(beyond);
    Enable(fast);
    Advance(1);
    EXPECT_NEAR(beyond.transform().localEulerAngles().z, 360, 1) << "two whole turns";
    const float z = fast.transform().localEulerAngles().z;
    // Adding 360 before the remainder accepts either form of the same angle: -45 and 315 both give
    // 315.
    EXPECT_NEAR(std::fmod(z + 360, 360), 315, 1) << "the short way: -90 degrees";
}

// The relative step makes the rebuild visible: the first run goes from y = 0 to 50, and the second
// must start from the new position and end at (200, 50). A replay of the old tween would end at
// (0, 50).
TEST_F(AnimationSequenceTest, AutoKillDiscardsAndTheNextEnableRebuildsFromCurrentValues) {
    AnimationSequence& anim = Element();
    MoveStep<AnimationSequenceStepRectAnchorPos>(anim, {0, 50, 0}, 1)._relative = true;
    Enable(anim);
    Advance(1.1f);
    EXPECT_FALSE(anim.sequence().IsActive());
    EXPECT_EQ(Pos(anim), (Vec2{0, 50}));

    anim.gameObject().SetActive(false);
    // Moved while inactive, so that the next activation reads this position as the start.
    anim.rect()->setAnchoredPosition({200, 0});
    anim.gameObject().SetActive(true);
    EXPECT_TRUE(anim.sequence().IsActive());
    Advance(1.1f);
    EXPECT_EQ(Pos(anim), (Vec2{200, 50}));
}

// Both sequences outlive their end because auto-kill is off. They differ only in play-on-enable,
// so after the same off and on, one is replaying and the other still stands at 100.
TEST_F(AnimationSequenceTest, AKeptSequenceRestartsOnEnableOnlyWithPlayOnEnable) {
    AnimationSequence& replay = Element({0, 0}, "Replay");
    MoveStep<AnimationSequenceStepRectAnchorPos>(replay, {100, 0, 0}, 1);
    replay.setAutoKill(false);
    replay.setPlayOnEnable(true);
    AnimationSequence& still = Element({0, 0}, "Still");
    MoveStep<AnimationSequenceStepRectAnchorPos>(still, {100, 0, 0}, 1);
    still.setAutoKill(false);
    Enable(replay);
    Enable(still);
    Advance(1.1f);
    ASSERT_TRUE(replay.sequence().IsActive());
    ASSERT_TRUE(still.sequence().IsActive());

    for (AnimationSequence* a : {&replay, &still}) {
        a->gameObject().SetActive(false);
        a->gameObject().SetActive(true);
    }
    // Half a second into its replay the first element is back at 50.
    Advance(0.5f);
    EXPECT_NEAR(Pos(replay).x, 50, 1);
    EXPECT_EQ(Pos(still).x, 100);

    // An explicit Restart replays the kept sequence whatever the play-on-enable setting is.
    still.Restart();
    Advance(0.25f);
    EXPECT_NEAR(Pos(still).x, 25, 1);
}

// Two relative steps of 40 on another object must chain there: 0 to 40, then 40 to 80. The carrier
// starts at (5, 5), away from zero, so a move applied to the wrong object would show.
TEST_F(AnimationSequenceTest, AStepOnAnOwnerMovesTheOwnerAndChainsOnIt) {
    auto& hand = MakeRect("Hand", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0});
    AnimationSequence& anim = Element({5, 5});
    for (int i = 0; i < 2; ++i) {
        auto& s = MoveStep<AnimationSequenceStepRectAnchorPos>(anim, {40, 0, 0}, 1);
        s._isSelf = false;
        s._owner = &hand;
        s._relative = true;
    }
    // The text shows the authored _value even for a relative step, not the position that will be
    // reached.
    EXPECT_EQ(anim.steps()[0]->displayName(), "Hand (RectTransform): Move To (40.00, 0.00, 0.00)");
    Enable(anim);
    Advance(2.05f);
    EXPECT_EQ(hand.anchoredPosition(), (Vec2{80, 0}));
    EXPECT_EQ(Pos(anim), (Vec2{5, 5})) << "the element carrying the sequence stays put";
}

// Both elements are built and so stand at 100 at once. With the time scale at 0, only the one on
// real time goes back to its start and plays, reaching 50 after half a second.
TEST_F(AnimationSequenceTest, IndependentStepsRunWhileTheGameIsPaused) {
    Engine::Time::setTimeScale(0);
    AnimationSequence& paused = Element({0, 0}, "GameTime");
    MoveStep<AnimationSequenceStepRectAnchorPos>(paused, {100, 0, 0}, 1);
    AnimationSequence& real = Element({0, 0}, "RealTime");
    MoveStep<AnimationSequenceStepRectAnchorPos>(real, {100, 0, 0}, 1)._isIndependentUpdate = true;
    Enable(paused);
    Enable(real);
    Advance(0.5f);
    EXPECT_EQ(Pos(paused).x, 100) << "still at its built end: it never started";
    EXPECT_NEAR(Pos(real).x, 50, 1);
}

TEST_F(AnimationSequenceTest, DestroyingTheElementKillsItsSequence) {
    AnimationSequence& anim = Element();
    MoveStep<AnimationSequenceStepRectAnchorPos>(anim, {100, 0, 0}, 1);
    Enable(anim);
    // The handle is copied first because the component that hands it out is about to be destroyed.
    Engine::Sequence sequence = anim.sequence();
    ASSERT_TRUE(sequence.IsActive());
    Engine::Destroy(anim.gameObject());
    Advance(0.02f);
    EXPECT_FALSE(sequence.IsActive());
}

// A copy must own cloned steps that act on the copy. The first instance is built straight away and
// stands at y = 30, the copy is taken there, and its relative step leads from 30 to 60.
TEST_F(AnimationSequenceTest, ACopiedElementAnimatesItselfWithItsOwnSteps) {
    Engine::Template::Register("Bouncer", [](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        auto& anim = root.AddComponent<AnimationSequence>();
        MoveStep<AnimationSequenceStepRectAnchorPos>(anim, {0, 30, 0}, 1)._relative = true;
        MoveStep<AnimationSequenceStepTransformScale>(anim, {2, 2, 1}, 1, Step::AddType::Join);
    });
    Engine::GameObject& first = Engine::Instantiate("Bouncer", canvasObject);
    Engine::GameObject& copy = Engine::Instantiate(first, canvasObject);
    Advance(1.05f);
    EXPECT_EQ(copy.GetComponent<Engine::UI::RectTransform>()->anchoredPosition(), (Vec2{0, 60}))
        << "the copy was made at the original's built end (30) and moved 30 more";
    EXPECT_EQ(first.GetComponent<Engine::UI::RectTransform>()->anchoredPosition(), (Vec2{0, 30}));
    EXPECT_EQ(copy.GetComponent<AnimationSequence>()->steps().size(), 2u);
    EXPECT_EQ(copy.transform().localScale(), (Vec3{2, 2, 1}));
    // The scale step has the absolute end (2, 2, 1), where the copy already stands. Setting it
    // back to 1 gives the rebuilt step a visible change: 1.5 after half of its second.
    copy.transform().setLocalScale({1, 1, 1});
    copy.GetComponent<AnimationSequence>()->Restart();   // rebuilt from the copy's current values
    Advance(0.5f);
    EXPECT_NEAR(copy.transform().localScale().x, 1.5f, 0.02f) << "the copy's steps scale the copy";
    EXPECT_EQ(first.transform().localScale(), (Vec3{2, 2, 1})) << "and leave the original alone";
}

// ---- display names ----

class UnnamedAction final : public AnimationSequenceStepAction<Engine::Transform> {
public:
    // Empty handles suffice, since this type is only asked for its name. It leaves displayName
    // alone to show the text an action step has when its kind supplies none.
    Engine::Tween GetTween(AnimationSequence&) override { return {}; }
    Engine::Tween GetResetTween(AnimationSequence&) override { return {}; }
    std::unique_ptr<AnimationSequenceStep> Clone() const override { return std::make_unique<UnnamedAction>(*this); }
};

// The steps here belong to no sequence, as the names depend only on the steps' own fields and the
// objects they refer to.
TEST_F(AnimationSequenceTest, DisplayNamesReadAsDocumented) {
    Engine::GameObject& hand = canvasObject->CreateChild("Hand");
    Engine::GameObject& goal = canvasObject->CreateChild("Goal");

    AnimationSequenceStepGraphicColor colour;
    AnimationSequenceStepRectAnchorPos anchor;
    anchor._value = {0, 50, 0};
    AnimationSequenceStepRectAnchorPos3D anchor3D;
    anchor3D._value = {1.5f, -2, 3.25f};
    AnimationSequenceStepTransformMove move;
    move._isSelf = false;
    move._owner = &hand;
    move._value = {1, 2, 3};
    AnimationSequenceStepTransformRotate rotate;
    rotate._isUseTarget = true;
    rotate._target = &goal;
    AnimationSequenceStepTransformScale scale;
    // No target is assigned, so the name must say "Null" and not fall back to _value.
    scale._isUseTarget = true;
    AnimationSequenceStepTransformScale ownerless;
    // _isSelf starts as true, so one toggle makes the step use _owner, which is unset and reads as
    // "Null".
    ownerless.ToggleSelf1();
    ownerless._value = {2, 2, 1};

    const std::vector<std::pair<std::string, std::string>> cases = {
        {colour.displayName(), "Graphic (This): Color To RGBA(1.000, 1.000, 1.000, 1.000)"},
        {anchor.displayName(), "RectTransform (This): Move To (0.00, 50.00, 0.00)"},
        {anchor3D.displayName(), "RectTransform (This): Move To (1.50, -2.00, 3.25)"},
        {move.displayName(), "Hand (Transform): Move To (1.00, 2.00, 3.00)"},
        {rotate.displayName(), "Transform (This): Rotate To Goal"},
        {scale.displayName(), "Transform (This): Scale To Null"},
        {ownerless.displayName(), "Null: Scale To (2.00, 2.00, 1.00)"},
        {AnimationSequenceStepInterval().displayName(), "Interval"},
        {AnimationSequenceStepCallback().displayName(), "Callback"},
        {UnnamedAction().displayName(), "ERROR!!!"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    // The second toggle flips the same flag back, so the name refers to the element itself again.
    ownerless.ToggleSelf2();
    EXPECT_EQ(ownerless.displayName(), "Transform (This): Scale To (2.00, 2.00, 1.00)");
}

// The step is never added to the sequence; its reset tween runs on its own. It takes (12, 34) when
// created, so although the element is then moved to the origin, the next frames put it back.
TEST_F(AnimationSequenceTest, ResetTweensHoldTheCurrentValueForNoTime) {
    AnimationSequence& anim = Element({12, 34});
    AnimationSequenceStepRectAnchorPos step;
    Engine::Tween reset = step.GetResetTween(anim);
    ASSERT_TRUE(reset.IsActive());
    EXPECT_EQ(reset.Duration(), 0);
    anim.rect()->setAnchoredPosition({0, 0});
    Advance(0.02f);
    EXPECT_EQ(Pos(anim), (Vec2{12, 34}));
}

}  // namespace
}  // namespace Zintra::Framework
