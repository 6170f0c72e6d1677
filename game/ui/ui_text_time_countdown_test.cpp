/*
 * Checks the countdown texts in two ways. The CountdownDisplay tests call the static FormatTime
 * functions with fixed values. The CountdownTest cases run a component on a canvas, move time with
 * Advance and compare the label, the remaining time and the number of eventTimeUp calls.
 */
#include "game/ui/ui_text_time_countdown.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/ui/ui_kit_test_support.h"
#include "game/ui/ui_text_time_countdown_hms.h"
#include "game/ui/ui_text_time_countdown_ms.h"

namespace Game {
namespace {

TEST(CountdownDisplay, HoursMinutesSecondsShowTheSecondInProgress) {
    struct Case {
        float remaining;
        const char* expected;
    };
    // The added second decides each result: 58.9 becomes 59.9 and is floored to 59, while 359999
    // becomes 360000, exactly 100 hours.
    const Case cases[] = {
        {3599.5f, "01:00:00"}, {59, "00:01:00"},   {0, "00:00:01"},     {0.4f, "00:00:01"},
        {1, "00:00:02"},       {58.9f, "00:00:59"}, {3600, "01:00:01"}, {86399, "24:00:00"},
        {20537.2f, "05:42:18"}, {359999, "100:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(UITextTimeCountdownHMS::FormatTime(c.remaining), c.expected) << c.remaining;
}

TEST(CountdownDisplay, MinutesSecondsRoundUpToTheWholeSecond) {
    struct Case {
        float remaining;
        const char* expected;
    };
    // Whole seconds stay as they are and any fraction goes up: 7199.5 becomes 7200, which is 120
    // minutes.
    const Case cases[] = {
        {61.2f, "01:02"}, {60, "01:00"}, {59.01f, "01:00"}, {0, "00:00"}, {0.01f, "00:01"}, {7199.5f, "120:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(UITextTimeCountdownMS::FormatTime(c.remaining), c.expected) << c.remaining;
}

class CountdownTest : public Testing::UIKitTest {
protected:
    template <class T>
    T& Make() {
        // The Text and the countdown share one node, because UITextBase looks for the Text on its
        // own object.
        Engine::UI::UINode node = Engine::UI::UINode::Create(*canvasObject, "Countdown").Size(600, 100);
        label = &node.AddText("", 40, Engine::Color::Black());
        return node.Add<T>();
    }
    Engine::UI::Text* label = nullptr;
};

TEST_F(CountdownTest, RunsDownOnRealTimeAndRaisesTimeUpOnceAtZero) {
    auto& countdown = Make<UITextTimeCountdownHMS>();
    int timeUps = 0;
    countdown.eventTimeUp.AddListener(this, "up", [&] { ++timeUps; });
    Engine::Time::setTimeScale(0);   // a paused game does not stop a real-time countdown
    countdown.Construct(2.5f);
    // 2.5 plus the added second is 3.5, floored to 3.
    EXPECT_EQ(label->text(), "00:00:03");
    Advance(1.0f);
    EXPECT_NEAR(countdown.timeRemain(), 1.5f, 0.02f);
    EXPECT_EQ(label->text(), "00:00:02");
    // 1.6 s is more than the 1.5 s left, so the rest is clamped and can be compared with exactly
    // 0.
    Advance(1.6f);
    EXPECT_EQ(countdown.timeRemain(), 0.0f);
    EXPECT_FALSE(countdown.isRunning());
    EXPECT_EQ(timeUps, 1);
    EXPECT_EQ(label->text(), "00:00:01") << "the last step draws 0";
    // A further second shows that the stopped countdown does not raise the event again.
    Advance(1.0f);
    EXPECT_EQ(timeUps, 1);
}

TEST_F(CountdownTest, AZeroCountdownShowsOneSecondAndNeverFires) {
    auto& countdown = Make<UITextTimeCountdownHMS>();
    int timeUps = 0;
    countdown.eventTimeUp.AddListener(this, "up", [&] { ++timeUps; });
    // Time passes before Construct as well, so a countdown that was never started is covered too.
    Advance(0.5f);
    countdown.Construct(0);
    Advance(0.5f);
    EXPECT_EQ(label->text(), "00:00:01");
    EXPECT_EQ(timeUps, 0);
}

TEST_F(CountdownTest, GameTimeCountdownStopsWithTheGameAndPausesWhenDisabled) {
    auto& countdown = Make<UITextTimeCountdownMS>();
    countdown.setUnscaledTime(false);
    countdown.Construct(61.2f);
    EXPECT_EQ(label->text(), "01:02");
    // At scale 0 the game-time step is 0, so the rest must not change at all.
    Engine::Time::setTimeScale(0);
    Advance(2.0f);
    EXPECT_FLOAT_EQ(countdown.timeRemain(), 61.2f);
    Engine::Time::setTimeScale(1);
    // The scale is back at 1, so only the disabled state can hold the time here.
    countdown.SetEnabled(false);
    Advance(2.0f);
    EXPECT_FLOAT_EQ(countdown.timeRemain(), 61.2f);
    countdown.SetEnabled(true);
    // 61.2 - 1.3 leaves 59.9, which rounds up to 60 seconds and reads 01:00.
    Advance(1.3f);
    EXPECT_NEAR(countdown.timeRemain(), 59.9f, 0.02f);
    EXPECT_EQ(label->text(), "01:00");
}

TEST_F(CountdownTest, AHeaderGoesBeforeTheTimeWithASpace) {
    auto& countdown = Make<UITextTimeCountdownHMS>();
    countdown.Construct(20537.2f);
    // No frame passes before the checks, so SetStringHeader itself must redraw the label.
    countdown.SetStringHeader(LocalizationManager::instance()->strNextReward());
    EXPECT_EQ(countdown.strFormat(), "Next reward in {0:00}:{1:00}:{2:00}");
    EXPECT_EQ(label->text(), "Next reward in 05:42:18");
}

}  // namespace
}  // namespace Game
