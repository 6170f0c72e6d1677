/*
 * Presses the advert buttons and plays the advert's answer by hand with ads->Answer, which lets a
 * test act between request and answer. Results are read from the shared log, the coin balance and
 * the recorded coin spreads.
 */
#include "game/progression/ui_button_ad_reward.h"

#include <gtest/gtest.h>

#include "game/core/data_resources.h"
#include "game/progression/ads_test_support.h"

namespace Game {
namespace {

class AdRewardButtonTest : public Testing::AdsTest {};
using Testing::s_spreads;

// A reward button whose reward is free right now.
class FreeRewardButton final : public UIButtonAdReward {
protected:
    // Takes the branch in Click that answers true without asking for an advert.
    bool _isSkip() const override { return true; }
};

TEST_F(AdRewardButtonTest, ARewardButtonGrantsOnlyWhatTheAdvertEarned) {
    auto& button = MakeButton<UIButtonAdReward>("BtnAd", {0, 0});
    button.setPlacement(AdsRewardPlacement::Costume_Choice_Button_Unlock);
    button.eventReward.AddListener(this, "r", [this](bool earned) { log.push_back(earned ? "reward" : "none"); });
    Frames();
    TapOn(button.gameObject());
    EXPECT_EQ(ads->rewardedShows, 1);
    ads->Answer(true);
    // The order counts: the button's subscribers hear the answer before the video is reported.
    EXPECT_EQ(log, (std::vector<std::string>{"reward", "quest 0 x1"}));

    // An answer that arrives after the screen closed reaches nobody and still counts the video.
    log.clear();
    // The button is destroyed while its request is pending, so the callback finds its reference
    // empty.
    button.Click();
    Engine::DestroyImmediate(button.gameObject());
    ads->Answer(true);
    EXPECT_EQ(log, (std::vector<std::string>{"quest 0 x1"}));
}

TEST_F(AdRewardButtonTest, AFreeRewardSkipsTheAdvertAndTheVideoCount) {
    auto& button = MakeButton<FreeRewardButton>("BtnFree", {0, 0});
    button.eventReward.AddListener(this, "r", [this](bool earned) { log.push_back(earned ? "reward" : "none"); });
    Frames();
    TapOn(button.gameObject());
    // A video report would have added a quest entry, so the single entry shows there was none.
    EXPECT_EQ(log, (std::vector<std::string>{"reward"}));
    EXPECT_EQ(ads->rewardedShows, 0);
}

TEST_F(AdRewardButtonTest, ACoinAdvertButtonCreditsThenLetsTheCoinsFlyFromItself) {
    DataResources::coin() = 40;
    auto& button = MakeButton<UIButtonAdRewardResource>("BtnCoinAd", {120, -300});
    button.setCount(150);
    Frames();
    button.Click();
    // A refused answer must leave both the balance and the spreads untouched.
    ads->Answer(false);
    EXPECT_EQ(DataResources::coin().value(), 40);
    EXPECT_TRUE(s_spreads.empty());

    button.Click();
    ads->Answer(true);
    // The 40 coins from the start plus the 150 granted.
    EXPECT_EQ(DataResources::coin().value(), 190);
    ASSERT_EQ(s_spreads.size(), 1u);
    EXPECT_EQ(s_spreads[0].count(), 150);
    EXPECT_EQ(s_spreads[0].resourceType(), ResourceType::Coin);
    // Compared with the transform's position, which is what the button posts, rather than with the
    // coordinates passed to MakeButton.
    const Engine::Vec3 at = button.transform().position();
    EXPECT_FLOAT_EQ(s_spreads[0].startPosition().x, at.x);
    EXPECT_FLOAT_EQ(s_spreads[0].startPosition().y, at.y);
}

TEST_F(AdRewardButtonTest, AnInterstitialButtonAsksWhenPressed) {
    auto& button = MakeButton<UIButtonAdInterstitial>("BtnClose", {0, 200});
    button.setPlacement(AdsInterPlacement::Shop_Button_Close);
    Frames();
    TapOn(button.gameObject());
    EXPECT_EQ(ads->interstitials, 1);
}

}  // namespace
}  // namespace Game
