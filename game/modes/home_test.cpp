#include "game/modes/home.h"

#include <gtest/gtest.h>

#include "game/core/data_archive.h"
#include "game/core/data_master.h"
#include "game/modes/modes_test_support.h"

namespace Game {
namespace {

using Testing::HubTest;
using Zintra::Framework::StaticBus;
using Zintra::Framework::UIPopupBehaviour;

// The rating popup on top, or null.
Rating* TopRating() {
    UIPopupBehaviour* top = UIPopupBehaviour::top();
    return top ? top->gameObject().GetComponent<Rating>() : nullptr;
}

TEST_F(HubTest, FirstEntryOfAFreshInstallShowsNoPopupAndClearsTheFirstOpenFlag) {
    ASSERT_TRUE(DataMaster::gameFirstOpen().value());
    BuildHub();
    Frames();
    // The first frame hides the hub and starts the loading pass behind which the checks run.
    EXPECT_EQ(loadingPosts, 1);
    EXPECT_FALSE(HubShown());
    FinishEntry();
    EXPECT_TRUE(HubShown());
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
    EXPECT_FALSE(DataMaster::gameFirstOpen().value());
    EXPECT_FALSE(DataMaster::ratingDone());
    EXPECT_FALSE(loading->activeSelf());
}

TEST_F(HubTest, RatingComesBeforeAReadyDailyRewardWhichWaitsForALaterEntry) {
    DataMaster::gameFirstOpen() = false;
    int dailyChecks = 0;
    HomeStart::SetDailyRewardCheck([&] { ++dailyChecks; return true; }, DAILY_POPUP);
    BuildHub();
    FinishEntry();
    ASSERT_EQ(UIPopupBehaviour::popupCount(), 1);
    ASSERT_NE(TopRating(), nullptr);
    EXPECT_TRUE(DataMaster::ratingDone());   // set as soon as the popup opened
    EXPECT_EQ(dailyChecks, 0);
    EXPECT_FALSE(HubShown());                // the hub waits for the popup

    TapOn(*UIPopupBehaviour::top()->gameObject().Find("Panel/BtnRateBad"));
    Advance(0.5f);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
    EXPECT_TRUE(HubShown());
    EXPECT_TRUE(openedLinks.empty());

    // The next entry with checks offers the daily reward, and only it.
    StaticBus<EventHomeStart>::Post(EventHomeStart(true));
    FinishEntry();
    ASSERT_EQ(UIPopupBehaviour::popupCount(), 1);
    EXPECT_EQ(TopRating(), nullptr);
    EXPECT_EQ(dailyChecks, 1);
    UIPopupBehaviour::top()->ForceClose();
    Advance(0.2f);
    EXPECT_TRUE(HubShown());
}

TEST_F(HubTest, ReturningWithoutChecksShowsTheHubAtOnceWithoutLoaderOrPopup) {
    BuildHub();
    FinishEntry();
    StaticBus<EventArchiveStart>::Post(EventArchiveStart());
    Advance(0.3f);
    ASSERT_FALSE(home->activeSelf());
    // A check now would open the rating popup.
    ASSERT_FALSE(DataMaster::ratingDone());
    const int before = loadingPosts;

    StaticBus<EventHomeStart>::Post(EventHomeStart(false));
    EXPECT_TRUE(HubShown());
    Advance(0.3f);
    EXPECT_EQ(loadingPosts, before);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
    EXPECT_FALSE(loading->activeSelf());
}

TEST_F(HubTest, ModeButtonsSetTheModeAndOpenTheCostumeChoice) {
    for (int i = 0; i < 3; ++i) DataArchive::AddCharacter();
    DataArchive::setIndex(1);
    BuildHub();
    FinishEntry();
    ASSERT_TRUE(HubShown());

    TapOn(Child("BtnDollMaker"));
    EXPECT_EQ(DataArchive::index(), 3);   // a new slot after the three saved characters
    EXPECT_TRUE(GameStateManager::isWardrobe());
    EXPECT_EQ(choicePosts, 1);
    EXPECT_FALSE(lastChoiceSkipLoading);
    Advance(0.3f);
    EXPECT_FALSE(home->activeSelf());   // the hub hides for the costume choice

    StaticBus<EventHomeStart>::Post(EventHomeStart(false));
    Advance(0.4f);
    TapOn(Child("BtnPK"));
    EXPECT_TRUE(GameStateManager::isPK());
    EXPECT_EQ(choicePosts, 2);
    EXPECT_EQ(DataArchive::index(), 3);

    // The gacha card does nothing yet; the cosplay card hides the hub.
    StaticBus<EventHomeStart>::Post(EventHomeStart(false));
    Advance(0.4f);
    TapOn(Child("BtnGacha"));
    Advance(0.3f);
    EXPECT_TRUE(HubShown());
    EXPECT_EQ(choicePosts, 2);
    TapOn(Child("BtnCosplay"));
    Advance(0.3f);
    EXPECT_FALSE(home->activeSelf());
}

TEST_F(HubTest, RatingPopupTextAndStoreLink) {
    EXPECT_EQ(Rating::ContentText("Thanks for playing", "Cosplay Closet", "Rate us!"),
              "Thanks for playing <color=\"orange\">Cosplay Closet</color>\nRate us!");
    EXPECT_EQ(Rating::StoreUrl(), "https://play.google.com/store/apps/details?id=com.zintra.cosplaycloset");

    Rating* rating = Zintra::Framework::UIPopupHelper::Create<Rating>(Rating::TEMPLATE);
    ASSERT_NE(rating, nullptr);
    EXPECT_TRUE(DataMaster::ratingDone());
    const auto* content = rating->gameObject().Find("Panel/TxtContent")->GetComponent<Engine::UI::Text>();
    EXPECT_NE(content->text().find("<color=\"orange\">Cosplay Closet</color>\n"), std::string::npos) << content->text();
    EXPECT_TRUE(content->richText());
    // The back key does not dismiss the question; only its answers do.
    EXPECT_FALSE(UIPopupBehaviour::top()->allowClose());
    Advance(0.4f);
    TapOn(*rating->gameObject().Find("Panel/BtnRateGood"));
    Advance(0.5f);
    EXPECT_EQ(openedLinks, std::vector<std::string>{Rating::StoreUrl()});
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
}

}  // namespace
}  // namespace Game
