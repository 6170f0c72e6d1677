/*
 * Drives popups through simulated frames and input and checks the stack order, the close rules,
 * the animation times and the placing of new popups. A test registers a template, creates a popup
 * from it, lets time pass and then reads flags, tweened values or the journal of events. Waits of
 * 0.3 s outlast the default 0.2 s animation; a shorter wait leaves a popup in the middle of it,
 * where close requests are dropped. Popups are mostly held in a Ref, which turns false once the
 * object is destroyed, so the tests can check that a popup is really gone.
 */
#include "framework/popup/ui_popup_behaviour.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/popup/popup_test_support.h"
#include "framework/popup/ui_button_open_popup.h"
#include "platform/core/log.h"

namespace Zintra::Framework {
namespace {

using Engine::Ref;
using Testing::Journal;
using Testing::PopupSetup;
using Testing::PopupTest;

// Reads both flags that SetEnabled sets together, because Update needs both before it looks at the
// back key.
bool TakesInput(const UIPopupBehaviour& popup) {
    return popup.enabled() && popup.canvasGroup() && popup.canvasGroup()->interactable();
}

// A screen corner: on the dimmer, away from every panel.
constexpr Engine::Vec2 CORNER{60, 60};

class PopupStackTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        Testing::RegisterTestPopup("TestPopup", {});
    }
    // The name is only the journal's label: A and B come from the same template. Watching starts
    // after Create returns, so an event raised inside Create would not be recorded; the animated
    // opening raises onShow later.
    UIPopupBehaviour* Open(const std::string& name) {
        UIPopupBehaviour* popup = UIPopupHelper::Create("TestPopup");
        EXPECT_NE(popup, nullptr);
        if (popup) journal.Watch(*popup, name);
        return popup;
    }
    Journal journal;
};

TEST_F(PopupStackTest, OnlyTheTopPopupReactsToTheBackKeyAndPopupsCloseNewestFirst) {
    Ref<UIPopupBehaviour> a = Open("A");
    Advance(0.3f);
    Ref<UIPopupBehaviour> b = Open("B");
    Advance(0.3f);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 2);
    EXPECT_EQ(UIPopupBehaviour::top(), b.Get());
    EXPECT_FALSE(TakesInput(*a));
    EXPECT_TRUE(TakesInput(*b));

    PressBack();
    EXPECT_TRUE(b->isClosing());
    EXPECT_FALSE(a->isClosing());
    // Covers the 0.2 s of backwards play and the destruction at the end of the frame in which it
    // finishes.
    Advance(0.3f);
    EXPECT_FALSE(b);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 1);
    EXPECT_TRUE(TakesInput(*a)) << "the popup below takes input again once the top one is gone";

    PressBack();
    Advance(0.3f);
    EXPECT_FALSE(a);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
    // B.closed stands before A.close because the second key press comes after B is gone and A has
    // been enabled again.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A.show", "B.show", "B.close", "B.closed", "A.close", "A.closed"}));
}

TEST_F(PopupStackTest, OnlyTheTopPopupsBackgroundTapCloses) {
    Ref<UIPopupBehaviour> a = Open("A");
    Advance(0.3f);
    Ref<UIPopupBehaviour> b = Open("B");
    Advance(0.3f);

    TapOn(*b->gameObject().Find("Panel"));   // the panel catches the tap
    EXPECT_FALSE(b->isClosing());

    Tap(CORNER);
    EXPECT_TRUE(b->isClosing());
    EXPECT_FALSE(a->isClosing());
    Advance(0.3f);
    EXPECT_FALSE(b);
    ASSERT_TRUE(a);

    Tap(CORNER);
    EXPECT_TRUE(a->isClosing());
    Advance(0.3f);
    EXPECT_FALSE(a);
    // A dimmer is a sibling of its popup under the root, not a child, so an empty root shows that
    // both dimmers were removed as well.
    EXPECT_EQ(root->childCount(), 0u) << "the dimmers go with their popups";
}

TEST_F(PopupStackTest, ACoveredPopupsDimmerDoesNotCloseIt) {
    Testing::RegisterTestPopup("Bare", {.background = false});
    Ref<UIPopupBehaviour> a = Open("A");
    Advance(0.3f);
    Ref<UIPopupBehaviour> b = UIPopupHelper::Create("Bare");
    Advance(0.3f);
    // A has finished opening, so CanClose would accept a request; being covered is what must stop
    // this tap.
    Tap(CORNER);   // B has no dimmer: the tap lands on A's
    EXPECT_FALSE(a->isClosing());
    EXPECT_FALSE(b->isClosing());
}

TEST_F(PopupStackTest, APopupCoveredWhileOpeningStaysDisabledWhenItsOpeningEnds) {
    Ref<UIPopupBehaviour> a = Open("A");
    // At 0.05 s A is still opening when B covers it, so A's opening ends underneath B.
    Advance(0.05f);
    Ref<UIPopupBehaviour> b = Open("B");
    Advance(0.3f);
    // Shows that HandleShown did run for A. Its top() check is what keeps A disabled; without it
    // both popups would answer the back key.
    EXPECT_TRUE(journal.Has("A.show"));
    EXPECT_FALSE(TakesInput(*a));
    EXPECT_TRUE(TakesInput(*b));

    PressBack();
    EXPECT_FALSE(a->isClosing());
    EXPECT_TRUE(b->isClosing());
}

TEST_F(PopupStackTest, ClosingACoveredPopupLeavesTheTopPopupInCharge) {
    Ref<UIPopupBehaviour> a = Open("A");
    Advance(0.3f);
    Ref<UIPopupBehaviour> b = Open("B");
    Advance(0.3f);

    // HandleClose does not ask whether the popup is on top. OnDestroy then erases A by identity
    // and, as A was not last in the stack, leaves B's enabled state alone.
    a->ForceClose();
    Advance(0.3f);
    EXPECT_FALSE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 1);
    EXPECT_EQ(UIPopupBehaviour::top(), b.Get());
    EXPECT_TRUE(TakesInput(*b));

    PressBack();
    Advance(0.3f);
    EXPECT_FALSE(b);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
}

TEST_F(PopupStackTest, CloseRequestsWhileAnimatingAreIgnoredNotQueued) {
    Ref<UIPopupBehaviour> a = Open("A");
    Advance(0.05f);
    PressBack();
    Tap(CORNER);
    a->Close();
    EXPECT_FALSE(a->isClosing());
    // Long enough for the opening to end and for a queued close to show itself.
    Advance(0.4f);
    EXPECT_TRUE(a->isShown());
    EXPECT_FALSE(a->isClosing()) << "the ignored requests must not fire later";
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A.show"}));

    a->Close();
    Advance(0.05f);
    // _closing is already set, so CanClose is false; a second run would add another A.close to the
    // journal.
    a->ForceClose();   // already closing: nothing more happens
    Advance(0.3f);
    EXPECT_FALSE(a);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A.show", "A.close", "A.closed"}));
}

TEST_F(PopupStackTest, AllowCloseGatesTheBackKeyTheBackgroundAndCloseButNotForceClose) {
    Ref<UIPopupBehaviour> a = Open("A");
    a->setAllowClose(false);
    // With the opening over, the refusals below can only come from allowClose, not from the
    // running animation.
    Advance(0.3f);
    PressBack();
    Tap(CORNER);
    a->Close();
    EXPECT_FALSE(a->isClosing());

    a->ForceClose();
    EXPECT_TRUE(a->isClosing());
    Advance(0.3f);
    EXPECT_FALSE(a);
}

// ---- timing ----

struct TimingCase {
    const char* name;
    PopupSetup setup;
    float shownAt;    // seconds after creation (0: inside Create)
    float closedAt;   // seconds after the close request
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures in place
// of the raw bytes.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class PopupTimingTest : public PopupTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(PopupTimingTest, OpensAndClosesInTheDocumentedTime) {
    const TimingCase& c = GetParam();
    Testing::RegisterTestPopup("Timed", c.setup);
    bool shown = false, closed = false;
    float elapsed = 0;
    Ref<UIPopupBehaviour> popup = UIPopupHelper::Create("Timed");
    ASSERT_TRUE(popup);
    popup->onShow.AddListener(this, "show", [&] { shown = true; });
    popup->onClosed.AddListener(this, "closed", [&] { closed = true; });
    // An instant open raises onShow inside Create, before the listener exists, so the flag is
    // taken from the popup too.
    shown = shown || popup->isShown();
    // The 2 s limit turns a popup that never shows into a failed check rather than an endless
    // loop.
    while (!shown && elapsed < 2) {
        app->Frame(STEP);
        elapsed += STEP;
    }
    EXPECT_TRUE(shown);
    // Time is counted in whole frames, so the result may be a step late, with half a step more for
    // rounding.
    EXPECT_NEAR(elapsed, c.shownAt, STEP * 1.5f);

    popup->Close();
    elapsed = 0;
    while (!closed && elapsed < 2) {
        app->Frame(STEP);
        elapsed += STEP;
    }
    EXPECT_TRUE(closed);
    // A popup whose closing is instant goes at the end of the first frame.
    EXPECT_NEAR(elapsed, c.closedAt > 0 ? c.closedAt : STEP, STEP * 1.5f);
    EXPECT_FALSE(popup);
}

// SlowClose plays its 0.2 s timeline at 0.2 / 0.4 = 0.5 speed, which takes 0.4 s; FadeOnly closes
// at 0.3 / 0.15 = 2, so 0.3 s shrinks to 0.15 s. InstantOpen and InstantClose use the 1 s
// interval, at 1 / 0.3 speed for the animated side. ShortTransitions ends after 0.1 s because the
// sequence is only as long as its longest tween, and NoTransitions has no tweens at all, so it
// ends almost at once.
INSTANTIATE_TEST_SUITE_P(
    Durations, PopupTimingTest,
    ::testing::Values(TimingCase{"Default", {}, 0.2f, 0.2f},
                      TimingCase{"SlowClose", {.open = 0.2f, .close = 0.4f}, 0.2f, 0.4f},
                      TimingCase{"InstantOpen", {.open = 0, .close = 0.3f}, 0, 0.3f},
                      TimingCase{"InstantClose", {.open = 0.3f, .close = 0}, 0.3f, 0},
                      TimingCase{"ShortTransitions", {.backgroundRatio = 0.5f, .scaleRatio = 0.5f}, 0.1f, 0.1f},
                      TimingCase{"NoTransitions", {.background = false, .scale = false}, 0.01f, 0.01f},
                      TimingCase{"FadeOnly", {.open = 0.3f, .close = 0.15f, .background = false, .scale = false, .fade = true},
                                 0.3f, 0.15f}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST_F(PopupTest, TransitionsFollowTheirRatiosOnRealTimeWhileTheGameIsPaused) {
    Testing::RegisterTestPopup("Timed", {});
    ASSERT_EQ(Engine::Time::timeScale(), 0);
    Ref<UIPopupBehaviour> popup = UIPopupHelper::Create("Timed");
    ASSERT_TRUE(popup);
    auto* background = popup->GetComponent<UIPopupTransitionBackground>()->background();
    ASSERT_NE(background, nullptr);
    Ref<Engine::UI::Image> dimmer = background->GetComponent<Engine::UI::Image>();
    EXPECT_EQ(background->siblingIndex() + 1, popup->gameObject().siblingIndex()) << "just behind the popup";
    auto scale = [&] { return popup->gameObject().transform().localScale().x; };
    // No frame has run since Create, so the start values must be in place already.
    EXPECT_FLOAT_EQ(scale(), 0.3f);
    EXPECT_FLOAT_EQ(dimmer->color().a, 0);

    Advance(0.05f);   // the dimmer is linear over 0.1 s to 0.6
    EXPECT_NEAR(dimmer->color().a, 0.3f, 0.02f);
    Advance(0.05f);
    EXPECT_NEAR(dimmer->color().a, 0.6f, 0.001f);
    EXPECT_GT(scale(), 0.3f);
    // The dimmer is done at 0.1 s, but the popup counts as shown only when the whole 0.2 s
    // sequence completes.
    EXPECT_FALSE(popup->isShown());
    Advance(0.1f);
    EXPECT_TRUE(popup->isShown());
    EXPECT_FLOAT_EQ(scale(), 1);

    // Closing plays the same timeline backwards: the dimmer holds until the last 0.1 s.
    popup->Close();
    // 0.05 s into closing the timeline stands at 0.2 - 0.05 = 0.15 s, past the dimmer's part, so
    // its alpha is still 0.6.
    Advance(0.05f);
    EXPECT_NEAR(dimmer->color().a, 0.6f, 0.001f);
    EXPECT_LT(scale(), 1.05f);
    // Now at 0.2 - 0.15 = 0.05 s, halfway through the dimmer's part: 0.6 * 0.5 = 0.3.
    Advance(0.1f);
    EXPECT_NEAR(dimmer->color().a, 0.3f, 0.02f);
    // 0.21 s in all, just past the end of the closing.
    Advance(0.06f);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(dimmer);
}

TEST_F(PopupTest, InstantOpenShowsInsideCreateAndStillClosesOverTime) {
    Testing::RegisterTestPopup("Instant", {.open = 0, .close = 0.3f});
    Ref<UIPopupBehaviour> popup = UIPopupHelper::Create("Instant");
    ASSERT_TRUE(popup);
    // BuildSequence completes the sequence during Awake, which runs HandleShown before Create
    // returns.
    EXPECT_TRUE(popup->isShown());
    EXPECT_EQ(popup->GetComponent<UIPopupTransitionBackground>()->background(), nullptr)
        << "without an animated open the transitions are not asked";
    popup->Close();
    Advance(0.2f);
    EXPECT_TRUE(popup);
    // 0.32 s in all, past the 0.3 s closing that was still running at 0.2 s.
    Advance(0.12f);
    EXPECT_FALSE(popup);
}

// ---- creation ----

TEST_F(PopupTest, CreatePlacesThePopupLastUnderTheRootAndFallsBackToTheFirstCanvas) {
    Testing::RegisterTestPopup("P", {});
    UIPopupBehaviour* first = UIPopupHelper::Create("P");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().parent(), root);
    EXPECT_EQ(first->gameObject().siblingIndex(), static_cast<int>(root->childCount()) - 1);

    Engine::Destroy(*root);
    Advance(0.01f);
    // With the root gone, the popup goes directly under the canvas.
    UIPopupBehaviour* second = UIPopupHelper::Create("P");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().parent(), canvasObject);
}

TEST_F(PopupTest, CreateAnswersNullWithALogLineWhenItCannotPlaceThePopup) {
    Platform::LogCapture log;
    EXPECT_EQ(UIPopupHelper::Create("NoSuchPopup"), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchPopup"));

    Testing::RegisterTestPopup("P", {});
    // The template stays registered, so the next failure can only come from having no place for
    // the popup.
    Engine::Destroy(*canvasObject);
    Advance(0.01f);
    log.Clear();
    EXPECT_EQ(UIPopupHelper::Create("P"), nullptr);
    EXPECT_TRUE(log.Contains("no canvas"));
}

// Records what the override receives, so the test can tell whether it ran before or after the
// event.
class SpawningButton final : public UIButtonOpenPopup {
public:
    std::vector<UIPopupBehaviour*> handled;

protected:
    void HandleSpawnPopup(UIPopupBehaviour& popup) override { handled.push_back(&popup); }
};

TEST_F(PopupTest, OpenPopupButtonSpawnsOnClickAndTellsItsListenersThenItsOverride) {
    Testing::RegisterTestPopup("P", {});
    Engine::UI::UINode node = Engine::UI::UINode::Create(*canvasObject, "BtnOpen").Size(200, 200);
    node.AddImage();
    node.AddButton();
    auto& button = node.Add<SpawningButton>();
    button.setPopup("P");
    std::vector<std::string> order;
    UIPopupBehaviour* seen = nullptr;
    button.eventSpawnPopup.AddListener(this, "spawn", [&](UIPopupBehaviour& p) {
        seen = &p;
        // The listener runs before the override, so handled is still empty here.
        order.push_back(button.handled.empty() ? "event first" : "override first");
    });
    node.go().SetAsFirstSibling();   // below the popup root
    Frames();

    TapOn(node.go());
    ASSERT_NE(seen, nullptr);
    // One entry, the same popup the event carried: the click spawned once.
    EXPECT_EQ(button.handled, std::vector<UIPopupBehaviour*>{seen});
    EXPECT_EQ(order, std::vector<std::string>{"event first"});
    EXPECT_EQ(UIPopupBehaviour::top(), seen);
}

}  // namespace
}  // namespace Zintra::Framework
