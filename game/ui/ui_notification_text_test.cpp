/*
 * Follows the notification line through its whole animation and through reuse, popups and
 * destruction. Time is advanced in steps chosen to land inside or just past a phase of the default
 * timing, so changing those defaults means working out the steps again. The line's opacity, its
 * first child's scale and position, and its active flag tell which phase it is in.
 */
#include "game/ui/ui_notification_text.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/popup/ui_popup_confirm.h"
#include "game/ui/ui_kit_test_support.h"

namespace Game {
namespace {

class NotificationTest : public Testing::UIKitTest {
protected:
    // Relies on Show having run, because that adds a canvas group when the line has none.
    static float Alpha(UINotificationText& line) { return line.gameObject().GetComponent<Engine::UI::CanvasGroup>()->alpha(); }
    static Engine::UI::RectTransform& Body(UINotificationText& line) {
        return *line.gameObject().child(0).GetComponent<Engine::UI::RectTransform>();
    }
    static float Height(UINotificationText& line) {
        return line.gameObject().GetComponent<Engine::UI::RectTransform>()->rect().height;
    }
};

TEST_F(NotificationTest, ALineRisesFadesInHoldsThenFadesOutAndHidesItself) {
    Engine::Time::setTimeScale(0);   // the line runs on real time
    UINotificationText* line = UINotificationText::Push("Not enough coins!");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->txtMain()->text(), "Not enough coins!");
    EXPECT_EQ(line->gameObject().parent(), popupRoot);
    // Positions are compared as fractions of the measured height, so the test does not depend on
    // the template's size.
    const float h = Height(*line);
    ASSERT_GT(h, 0);
    EXPECT_EQ(Alpha(*line), 0.0f);
    EXPECT_EQ(Body(*line).localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(Body(*line).anchoredPosition().y, h * 0.7f);

    Advance(0.25f);
    EXPECT_NEAR(Body(*line).localScale().x, 1.0f, 1e-4f) << "scaled in over 0.25 s";
    EXPECT_GT(Alpha(*line), 0.5f);   // the library's default ease on the opacity
    EXPECT_LT(Alpha(*line), 0.99f);
    // The fade-in ended at 0.35 s and the move ends right now, at 0.4 s, so both stand at their
    // end values.
    Advance(0.15f);   // 0.4 s
    EXPECT_NEAR(Alpha(*line), 1.0f, 1e-4f);
    EXPECT_NEAR(Body(*line).anchoredPosition().y, h * 0.75f, 0.01f);
    Advance(0.45f);   // 0.85 s: still holding
    EXPECT_NEAR(Alpha(*line), 1.0f, 1e-4f);
    Advance(0.5f);    // 1.35 s: half-way through the 0.9 s fade that began at 0.9 s
    EXPECT_GT(Alpha(*line), 0.05f);
    EXPECT_LT(Alpha(*line), 0.6f);
    EXPECT_TRUE(line->gameObject().activeSelf());
    // This is 0.02 s past the total of 1.8 s, enough for the closing callback to have hidden the
    // line.
    Advance(0.47f);   // 1.82 s
    EXPECT_FALSE(line->gameObject().activeSelf());
    EXPECT_NEAR(line->totalDuration(), 1.8f, 1e-5f);
}

TEST_F(NotificationTest, PushingWhileOneShowsRestartsTheSameLineWithTheNewText) {
    UINotificationText* first = UINotificationText::Push("Not enough coins!");
    // The fade-out runs from 0.9 to 1.8 s, so this lands a third of the way through it.
    Advance(1.2f);   // fading out
    ASSERT_LT(Alpha(*first), 0.9f);
    UINotificationText* second = UINotificationText::Push("Not enough gems!");
    ASSERT_EQ(second, first) << "one slot: the line is reused";
    EXPECT_EQ(second->txtMain()->text(), "Not enough gems!");
    EXPECT_EQ(Alpha(*second), 0.0f) << "the animation starts over";
    Advance(0.4f);
    EXPECT_NEAR(Alpha(*second), 1.0f, 1e-4f);
    // A sequence still counting from the first push would have ended by now, so an active line
    // proves the restart.
    Advance(1.2f);   // 1.6 s after the second push, 2.8 s after the first
    EXPECT_TRUE(second->gameObject().activeSelf());
    Advance(0.25f);
    EXPECT_FALSE(second->gameObject().activeSelf());
    size_t lines = 0;
    // Counts the lines under the root, to show that the second push left no extra object behind.
    for (size_t i = 0; i < popupRoot->childCount(); ++i)
        lines += popupRoot->child(i).GetComponent<UINotificationText>() != nullptr;
    EXPECT_EQ(lines, 1u);
}

TEST_F(NotificationTest, TheLineDrawsAbovePopupsOpenedAfterItAndNeverTakesATouch) {
    UINotificationText::Push("Saved!");
    auto* popup = Zintra::Framework::UIPopupHelper::CreateConfirm(Zintra::Framework::UIPopupConfirm::DEFAULT_TEMPLATE,
                                                                  "Unlock?", "Spend 300 coins?", {});
    ASSERT_NE(popup, nullptr);
    // The popup opened after the first push and so lies above the line; this push has to lift the
    // line back to the top.
    UINotificationText* line = UINotificationText::Push("Not enough coins!");
    EXPECT_EQ(line->gameObject().siblingIndex(), static_cast<int>(popupRoot->childCount()) - 1);
    // By now the line is at full scale and opacity, so the tap is tested against its full area.
    Advance(0.4f);
    // A tap on the line reaches the popup's dimmer behind it instead.
    const Engine::Vec2 centre = Body(*line).WorldRect().center();
    auto hit = Engine::UI::EventSystem::Raycast(canvas->CanvasToWindow(centre));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject->GetComponentInParent<UINotificationText>(), nullptr);
}

TEST_F(NotificationTest, ADestroyedLineIsMadeAgainAndWithoutACanvasNothingIsShown) {
    UINotificationText* line = UINotificationText::Push("One");
    // The pool slot still refers to the destroyed line; the next push has to notice that and make
    // a new one.
    Engine::DestroyImmediate(line->gameObject());
    UINotificationText* again = UINotificationText::Push("Two");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->txtMain()->text(), "Two");

    // Both places a line could go are removed, the canvas and the popup root, so the push has no
    // root left to use.
    Engine::DestroyImmediate(*canvasObject);
    canvasObject = nullptr;
    Zintra::Framework::UIPopupHelper::setPopupRoot(nullptr);
    Platform::LogCapture log;
    EXPECT_EQ(UINotificationText::Push("Three"), nullptr);
    EXPECT_NE(log.text().find("no popup root"), std::string::npos);
}

}  // namespace
}  // namespace Game
