/*
 * Checks the group's fade times, input switching, events and lifetime. A full-screen group lies
 * over another screen, and each has a button under the same centre point, so one tap tells which
 * of them takes input. Fades are stepped with Advance in 0.01 s frames, and the checks sit just
 * before and just after the expected end.
 */
#include "game/ui/ui_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "game/ui/ui_kit_test_support.h"

namespace Game {
namespace {

using Engine::UI::UINode;

class UIGroupTest : public Testing::UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        // A button on the screen behind, and the group's own button over it.
        UINode behind = Screen("Behind");
        behindButton = &behind.Child("BtnBehind").Size(400, 200).AddButton();
        behind.go().Find("BtnBehind")->AddComponent<Engine::UI::Image>();
        UINode screen = UINode::Create(*canvasObject, "Screen").Stretch();
        // Screen() puts "Behind" first among the siblings, so index 1 draws this screen over it
        // but still below the popup root.
        screen.go().SetSiblingIndex(1);
        UINode own = screen.Child("BtnOwn").Size(400, 200);
        own.AddImage();
        ownButton = &own.AddButton();
        group = &screen.Add<UIGroup>();
        group->eventEnabled.AddListener(this, "log", [this](bool on) { events.push_back(on); });
    }
    float Alpha() { return group->canvasGroup().alpha(); }
    void TapCentre() { Tap({540, 960}); }

    UIGroup* group = nullptr;
    Engine::UI::Button* behindButton = nullptr;
    Engine::UI::Button* ownButton = nullptr;
    std::vector<bool> events;
};

TEST_F(UIGroupTest, ShowFadesInOverTheMissingPartOfTheFullDuration) {
    struct Case {
        float startAlpha;
        float duration;   // 0.3 s x (1 - start)
    };
    for (const Case c : {Case{0, 0.3f}, Case{0.5f, 0.15f}, Case{0.8f, 0.06f}}) {
        // An immediate Hide leaves alpha alone, so the value set next is exactly where the fade of
        // Show starts.
        group->Hide(true);
        group->canvasGroup().setAlpha(c.startAlpha);
        group->Show();
        EXPECT_TRUE(group->gameObject().activeSelf());
        // Starting at 0.5 the fade lasts 0.3 x 0.5 = 0.15 s: it is still running at 0.13 s and
        // finished at 0.16 s.
        Advance(c.duration - 0.02f);
        EXPECT_LT(Alpha(), 1.0f) << c.startAlpha;
        EXPECT_TRUE(group->isFading());
        Advance(0.03f);
        EXPECT_FLOAT_EQ(Alpha(), 1.0f) << c.startAlpha;
        EXPECT_FALSE(group->isFading()) << c.startAlpha;
    }
    group->Show();   // already fully visible: no fade at all
    EXPECT_FALSE(group->isFading());
}

TEST_F(UIGroupTest, HideFadesOutOverTheFullDurationThenDeactivates) {
    group->canvasGroup().setAlpha(0.5f);   // half-visible still takes the whole 0.2 s
    group->Hide(false);
    // 0.18 s falls just short of the 0.2 s fade-out; the next 0.03 s carries it past the end.
    Advance(0.18f);
    EXPECT_TRUE(group->gameObject().activeSelf());
    EXPECT_GT(Alpha(), 0.0f);
    Advance(0.03f);
    EXPECT_FALSE(group->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(events, (std::vector<bool>{false}));

    group->Hide(false);   // not in the visible hierarchy: nothing happens
    EXPECT_EQ(events.size(), 1u);
    // Show adds true and the immediate Hide adds false, which gives the three entries checked
    // below; the ignored Hide added none.
    group->Show();
    group->Hide(true);
    EXPECT_FALSE(group->gameObject().activeSelf()) << "immediately";
    EXPECT_EQ(events, (std::vector<bool>{false, true, false}));
}

TEST_F(UIGroupTest, AHidingGroupLetsTapsFallThroughAndAShownOneTakesThem) {
    Frames();
    TapCentre();
    EXPECT_EQ(ownButton->clickCount(), 1);
    group->Hide(false);
    TapCentre();   // still fading, but no longer taking input
    EXPECT_TRUE(group->gameObject().activeSelf());
    EXPECT_EQ(ownButton->clickCount(), 1);
    EXPECT_EQ(behindButton->clickCount(), 1);
    group->Show();
    TapCentre();   // fading in already takes input
    EXPECT_EQ(ownButton->clickCount(), 2);
    EXPECT_EQ(behindButton->clickCount(), 1);
}

TEST_F(UIGroupTest, ShowDuringAFadeOutTurnsBackWithoutDeactivating) {
    group->Hide(false);
    // Halfway through the linear 0.2 s fade-out alpha is near 0.5, so fading back in needs about
    // 0.15 s. The 0.3 s advanced below covers that and also runs past the moment when the fade-out
    // would have deactivated the object.
    Advance(0.1f);
    const float halfway = Alpha();
    group->Show();
    Advance(0.3f);
    EXPECT_TRUE(group->gameObject().activeSelf()) << "the stopped fade-out never deactivates";
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_GT(halfway, 0.0f);
}

TEST_F(UIGroupTest, AHandlerThatDestroysTheGroupWhileItHidesOrShowsLeavesItToGoAfterwards) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "Hide" : "Show");
        UINode screen = UINode::Create(*canvasObject, "Doomed").Stretch();
        UIGroup* doomed = &screen.Add<UIGroup>();
        // Hide returns early on an inactive object, so only the Show case starts deactivated.
        if (!hide) screen.go().SetActive(false);
        Engine::Ref<Engine::GameObject> ref(screen.go());
        doomed->eventEnabled.AddListener(this, "kill", [&](bool) { Engine::Destroy(screen.go()); });
        if (hide) doomed->Hide(false);
        else doomed->Show();
        // The destroy requested by the handler waits for the deferral inside Show or Hide, and has
        // taken effect once the call returns.
        EXPECT_FALSE(ref);
        Advance(0.5f);   // no fade outlives it
    }
}

TEST_F(UIGroupTest, DestroyingAFadingGroupStopsItsFade) {
    group->Hide(false);
    Engine::DestroyImmediate(group->gameObject());
    // The fixture's pointer would dangle after the immediate destroy.
    group = nullptr;
    Advance(0.3f);   // the killed fade never touches the destroyed group
    EXPECT_EQ(Engine::TweenManager::ActiveCount(), 0);
}

}  // namespace
}  // namespace Game
