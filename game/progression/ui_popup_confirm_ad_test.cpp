/*
 * Opens a real confirmation popup with a placement and closes it in three ways: yes, no and the
 * back key. Each way must deliver its answer exactly once, but only the two buttons may ask for an
 * advert.
 */
#include "game/progression/ui_popup_confirm_ad.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/progression/ads_test_support.h"

namespace Game {
namespace {

class ConfirmAdTest : public Testing::AdsTest {};

TEST_F(ConfirmAdTest, AConfirmationWithAPlacementAsksForAnAdvertOnlyFromItsButtons) {
    struct Case {
        const char* press;   // "BtnYes", "BtnNo" or "" (the back key)
        bool answer;
        int interstitials;
    };
    const Case cases[] = {{"BtnYes", true, 1}, {"BtnNo", false, 1}, {"", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        // The counter belongs to the fixture and is shared by the three cases, so each starts it
        // from zero.
        ads->interstitials = 0;
        int answers = 0;
        // Starts as the opposite of the expected answer, so the check below passes only if the
        // callback has written it.
        bool answer = !c.answer;
        auto* popup = UIPopupConfirmAd::CreateConfirm(
            Zintra::Framework::UIPopupConfirm::DEFAULT_TEMPLATE, "Leave?", "Your outfit stays.",
            [&](bool yes) {
                ++answers;
                answer = yes;
            },
            AdsInterPlacement::Costume_Choice_Exit_PK);
        ASSERT_NE(popup, nullptr);
        // The popup ignores presses while it opens, so the test waits until it is fully shown.
        Advance(1.0f);
        ASSERT_TRUE(popup->isShown());
        if (*c.press) {
            const bool yes = std::string(c.press) == "BtnYes";
            TapOn((yes ? popup->btnYes() : popup->btnNo())->gameObject());
        } else {
            Engine::Input::PushKey(Engine::Key::Escape);
            Frames();
        }
        Advance(1.0f);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(ads->interstitials, c.interstitials);
    }
}

}  // namespace
}  // namespace Game
