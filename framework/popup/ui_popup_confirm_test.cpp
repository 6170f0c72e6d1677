/*
 * Checks which answer a confirm popup reports for each way of closing it, and when. The fixture
 * opens the popup with a callback that appends to reports, gives an answer through taps or the
 * back key, and lets the closing run to its end. Comparing the whole vector checks the value and
 * the number of calls together. Further tests cover early presses, covered popups, the message
 * popup and copies of a live popup.
 */
#include "framework/popup/ui_popup_confirm.h"

#include <gtest/gtest.h>

#include <optional>

#include "framework/popup/popup_test_support.h"
#include "framework/popup/ui_popup_message.h"

namespace Zintra::Framework {
namespace {

using Engine::Ref;
using Testing::PopupTest;

enum class Answer { Yes, No, Background, BackKey, CloseControl };

struct ConfirmCase {
    const char* name;
    Answer answer;
    bool allowClose;
    std::optional<bool> reported;   // nothing: the popup stays open
};

void PrintTo(const ConfirmCase& c, std::ostream* os) { *os << c.name; }

class ConfirmTest : public PopupTest {
protected:
    UIPopupConfirm* OpenConfirm() {
        UIPopupConfirm* popup = UIPopupHelper::CreateConfirm(UIPopupConfirm::DEFAULT_TEMPLATE, "Unlock?", "Spend 300 coins?",
                                                             [this](bool yes) { reports.push_back(yes); });
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // Finds the controls by their path inside the given popup, so with two popups open the tap
    // aims at the right one. Background taps a fixed screen point outside the panel instead.
    void Give(UIPopupConfirm& popup, Answer answer) {
        switch (answer) {
            case Answer::Yes: TapOn(*popup.gameObject().Find("Panel/BtnYes")); break;
            case Answer::No: TapOn(*popup.gameObject().Find("Panel/BtnNo")); break;
            case Answer::Background: Tap({40, 40}); break;
            case Answer::BackKey: PressBack(); break;
            case Answer::CloseControl: TapOn(*popup.gameObject().Find("Panel/Header/BtnClose")); break;
        }
    }
    std::vector<bool> reports;
};

class ConfirmAnswerTest : public ConfirmTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmAnswerTest, ReportsHowItWasClosedOnceItIsGone) {
    const ConfirmCase& c = GetParam();
    Ref<UIPopupConfirm> popup = OpenConfirm();
    ASSERT_TRUE(popup);
    popup->setAllowClose(c.allowClose);
    // The opening must be over before the answer is given, or CanClose would turn it down whatever
    // allowClose says.
    Advance(0.3f);

    Give(*popup, c.answer);
    if (!c.reported) {
        // Leaves time for a late close to show, so a request that was merely delayed would fail
        // the checks below.
        Advance(0.4f);
        EXPECT_TRUE(popup);
        EXPECT_FALSE(popup->isClosing());
        EXPECT_TRUE(reports.empty());
        return;
    }
    EXPECT_TRUE(popup->isClosing());
    EXPECT_TRUE(reports.empty()) << "the answer comes when the popup is destroyed, not when it starts closing";
    Advance(0.3f);
    EXPECT_FALSE(popup);
    EXPECT_EQ(reports, std::vector<bool>{*c.reported});
}

// With allowClose false, Yes and No still close the popup because their handlers use ForceClose,
// while the background, the back key and the close control must leave it open and report nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConfirmAnswerTest,
    ::testing::Values(ConfirmCase{"Yes", Answer::Yes, true, true}, ConfirmCase{"No", Answer::No, true, false},
                      ConfirmCase{"Background", Answer::Background, true, false},
                      ConfirmCase{"BackKey", Answer::BackKey, true, false},
                      ConfirmCase{"CloseControl", Answer::CloseControl, true, false},
                      ConfirmCase{"YesWhenLocked", Answer::Yes, false, true},
                      ConfirmCase{"NoWhenLocked", Answer::No, false, false},
                      ConfirmCase{"BackgroundWhenLocked", Answer::Background, false, std::nullopt},
                      ConfirmCase{"BackKeyWhenLocked", Answer::BackKey, false, std::nullopt},
                      ConfirmCase{"CloseControlWhenLocked", Answer::CloseControl, false, std::nullopt}),
    [](const ::testing::TestParamInfo<ConfirmCase>& info) { return std::string(info.param.name); });

TEST_F(ConfirmTest, ConstructFillsTheTemplateTexts) {
    UIPopupConfirm* popup = OpenConfirm();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtHeader()->text(), "Unlock?");
    EXPECT_EQ(popup->txtContent()->text(), "Spend 300 coins?");
}

TEST_F(ConfirmTest, YesPressedWhileOpeningIsIgnoredAndDoesNotTurnALaterCancelIntoYes) {
    Ref<UIPopupConfirm> popup = OpenConfirm();
    Give(*popup, Answer::Yes);   // two frames: still opening
    EXPECT_FALSE(popup->isClosing());
    // BtnYes_OnClick returns before it sets _confirmed. If the flag were set first, the background
    // tap below would close the popup and report true.
    EXPECT_FALSE(popup->confirmed());
    Advance(0.3f);
    Give(*popup, Answer::Background);
    Advance(0.3f);
    EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(ConfirmTest, ACoveredConfirmTakesNoButtonPresses) {
    Ref<UIPopupConfirm> below = OpenConfirm();
    Advance(0.3f);
    Ref<UIPopupConfirm> above = OpenConfirm();
    Advance(0.3f);
    // The button of the popup below sits under the one above; pressing it from code stands in
    // for any input that would reach it.
    below->btnYes()->Press();
    EXPECT_FALSE(below->isClosing());
    // The same kind of press works on the top popup, which shows that Press itself is not what
    // failed above.
    above->btnNo()->Press();
    EXPECT_TRUE(above->isClosing());
}

TEST_F(PopupTest, MessagePopupShowsItsTextAndItsButtonClosesIt) {
    Ref<UIPopupMessage> popup = UIPopupHelper::CreateMessage(UIPopupMessage::DEFAULT_TEMPLATE, "Your outfit is saved!");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->txtContent()->text(), "Your outfit is saved!");
    Advance(0.3f);
    TapOn(*popup->gameObject().Find("Panel/BtnOk"));
    EXPECT_TRUE(popup->isClosing());
    Advance(0.3f);
    EXPECT_FALSE(popup);
}

}  // namespace
}  // namespace Zintra::Framework

namespace Zintra::Framework {
namespace {

TEST_F(ConfirmTest, ACopyOfALiveConfirmIsAPopupOfItsOwn) {
    Engine::Ref<UIPopupConfirm> original = OpenConfirm();
    Advance(0.3f);
    // Clones the live object instead of building from a template name. The copy constructor leaves
    // out _onConfirm, so the copy has nobody to report to.
    Engine::Ref<UIPopupConfirm> copy = UIPopupHelper::Create<UIPopupConfirm>(original->gameObject());
    ASSERT_TRUE(copy);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 2);
    // Lets the copy finish opening, or its Yes press would be ignored and the empty reports would
    // prove nothing.
    Advance(0.3f);
    // The path is popup / Panel / BtnYes, so two steps up from the button must lead to the copy
    // and not to the original.
    EXPECT_EQ(copy->btnYes()->gameObject().parent()->parent(), &copy->gameObject()) << "its parts are its own";

    Give(*copy, Answer::Yes);
    Advance(0.3f);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(reports.empty()) << "the original's callback is not the copy's";
    ASSERT_TRUE(original);
    EXPECT_NE(original->GetComponent<UIPopupTransitionBackground>()->background(), nullptr)
        << "the copy took only its own dimmer with it";
    // Destroying the copy enabled the original again, so it takes this press and its own callback
    // runs once.
    Give(*original, Answer::No);
    Advance(0.3f);
    EXPECT_EQ(reports, std::vector<bool>{false});
}

}  // namespace
}  // namespace Zintra::Framework
