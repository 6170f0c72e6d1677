/*
 * Checks the rewarded path of AdsHelper against a scripted advert layer. The requester's callback
 * and the quest sink write to the same log, so comparing the log checks their order as well as
 * their number.
 */
#include "game/progression/ads_helper.h"

#include <gtest/gtest.h>

#include "game/progression/ads_test_support.h"

namespace Game {
namespace {

class AdsHelperTest : public Testing::AdsTest {};

TEST_F(AdsHelperTest, AnEarnedRewardReachesTheRequesterFirstAndCountsOneVideo) {
    AdsHelper::ShowRewarded([this](bool earned) { log.push_back(earned ? "reward" : "none"); },
                            AdsRewardPlacement::Daily_Reward_Button_Double);
    EXPECT_TRUE(log.empty()) << "nothing is answered while the video plays";
    ads->Answer(true);
    // The quest sink logs the condition's number, so "quest 0" stands for WatchVideo.
    EXPECT_EQ(log, (std::vector<std::string>{"reward", "quest 0 x1"}));

    // A video closed early answers false and counts nothing.
    log.clear();
    AdsHelper::ShowRewarded([this](bool earned) { log.push_back(earned ? "reward" : "none"); },
                            AdsRewardPlacement::Gift_Button_Get);
    ads->Answer(false);
    EXPECT_EQ(log, (std::vector<std::string>{"none"}));
}

TEST_F(AdsHelperTest, WithoutAReadyVideoThePlayerIsToldAndTheRequesterGetsFalseAtOnce) {
    ads->rewardedReady = false;
    AdsHelper::ShowRewarded([this](bool earned) { log.push_back(earned ? "reward" : "none"); },
                            AdsRewardPlacement::Home_Button_Coin);
    // Answer is not called here, so this entry must have been written inside ShowRewarded itself.
    EXPECT_EQ(log, (std::vector<std::string>{"none"}));
    EXPECT_EQ(ads->rewardedShows, 0);
    EXPECT_EQ(NoticeText(), LocalizationManager::instance()->strNoAdsAvailable());
    // NoticeText also gives an empty string when no notice is visible, so the comparison above
    // could pass on two empty texts.
    EXPECT_FALSE(NoticeText().empty());
}

}  // namespace
}  // namespace Game
