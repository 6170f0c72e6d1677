#include "sdk/ads/zintra_ads_sdk.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/application.h"
#include "platform/core/log.h"
#include "sdk/ads/ads_max.h"
#include "sdk/ads/ads_test_support.h"
#include "sdk/ads/zintra_app_open_manager.h"
#include "sdk/config/app_utils.h"

namespace Zintra::Sdk {
namespace {

using Platform::AdFormat;
using Platform::AdNetwork;

class ZintraAdsSdkTest : public Testing::AdsTest {
protected:
    // Moves the first launch so that `seconds` have passed since it now (the wall clock keeps
    // moving with the frames afterwards).
    void SetSinceFirstOpen(int64_t seconds) { SdkState::Current().timeFirstOpen = AppUtils::CurrentTimeSeconds() - seconds; }

    // The remote configuration of a fetch with these values, applied.
    void UseRemote(std::map<std::string, std::string> values) {
        auto config = RemoteConfig::FromValues(values);
        ASSERT_TRUE(config);
        config->Init();
        RemoteConfig::SetConfig(*config);
    }

    std::optional<AdFormat> Showing() {
        auto s = AdNetwork::Main().showing();
        return s ? std::optional<AdFormat>(s->format) : std::nullopt;
    }
    // Runs until the full-screen advert on screen has ended (it plays out without a presenter).
    void FinishShowing() { ASSERT_TRUE(run->RunUntil([] { return !AdNetwork::Main().isShowing(); }, 30)); }
};

constexpr const char* GAP_LINE = "Interstitial not show: Time diff to last interstitial show time is not enough ";
constexpr const char* APP_OPEN_LINE = "AppOpen not show: Time diff to last interstitial show time is not enough ";

TEST_F(ZintraAdsSdkTest, InterstitialsWaitForTheFirstStageAndThenForTheGapOfTheirStage) {
    StartAds();
    Platform::LogCapture log;

    // 30 s since first open: before the first stage, refused without a line.
    SetSinceFirstOpen(30);
    EXPECT_FALSE(ZintraAdsSdk::IsInterstitialOKToShow());
    EXPECT_FALSE(ZintraAdsSdk::ShowInterstitial("home_tap_character"));
    EXPECT_FALSE(log.Contains(GAP_LINE)) << log.text();

    // Exactly 60 s: the first test passes, but no stage start is strictly below 60, so the gap
    // is 60 and counts from the launch.
    SetSinceFirstOpen(60);
    EXPECT_FALSE(ZintraAdsSdk::ShowInterstitial("home_tap_character"));
    EXPECT_TRUE(log.Contains(GAP_LINE)) << log.text();
    EXPECT_EQ(Showing(), std::nullopt);

    // 61 s since first open and 45 s of real time since the launch: the gap is 40.
    Wait(45 - Now());
    SetSinceFirstOpen(61);
    EXPECT_TRUE(ZintraAdsSdk::ShowInterstitial("home_tap_character"));
    EXPECT_EQ(Showing(), AdFormat::Interstitial);
    EXPECT_NEAR(ZintraAdsSdk::lastTimeShowInter(), 45, 0.1);
    FinishShowing();
    const float closedAt = ZintraAdsSdk::lastTimeShowInter();
    EXPECT_NEAR(closedAt, 50, 0.2);   // the close restarts the gap
    ASSERT_TRUE(run->RunUntil([] { return ZintraAdsSdk::IsInterstitialReady(); }, 2));

    // 400 s since first open: the gap is 22.
    SetSinceFirstOpen(400);
    Wait(closedAt + 21 - Now());
    log.Clear();
    EXPECT_FALSE(ZintraAdsSdk::CheckNeedShowInterstitial());
    EXPECT_TRUE(log.Contains(GAP_LINE)) << log.text();
    Wait(1.2f);
    EXPECT_TRUE(ZintraAdsSdk::CheckNeedShowInterstitial());
    EXPECT_TRUE(ZintraAdsSdk::ShowInterstitial("home_tap_character"));
}

TEST_F(ZintraAdsSdkTest, RemovedAdvertsStopInterstitialsAndBannersButNotRewardedVideos) {
    StartAds();
    SetSinceFirstOpen(1000);
    Wait(61);
    ZintraAdsSdk::SetRemoveAds(true);
    EXPECT_FALSE(ZintraAdsSdk::CheckNeedShowInterstitial());
    EXPECT_FALSE(ZintraAdsSdk::ShowInterstitial("shop_button_close"));
    EXPECT_FALSE(ZintraAdsSdk::IsBannerOKToShow());
    ZintraAdsSdk::ShowBanner(AdsBannerPosition::Bottom);
    Wait(1);
    EXPECT_EQ(AdNetwork::Main().State()["units"].dump().find("\"drawn\":true"), std::string::npos);

    std::optional<bool> answer;
    ZintraAdsSdk::ShowRewarded([&](bool earned) { answer = earned; }, "home_button_coin");
    EXPECT_EQ(Showing(), AdFormat::Rewarded);
    FinishShowing();
    run->Step();
    EXPECT_EQ(answer, true);
}

TEST_F(ZintraAdsSdkTest, FreeAdsGrantsWithoutShowingButAppOpenKeepsItsOwnRules) {
    UseConfig({{"freeAds", "true"}});
    StartAds();
    SetSinceFirstOpen(1000);
    Wait(61);

    EXPECT_TRUE(ZintraAdsSdk::ShowInterstitial("shop_button_close"));
    EXPECT_FALSE(ZintraAdsSdk::CheckNeedShowInterstitial());
    std::optional<bool> answer;
    ZintraAdsSdk::ShowRewarded([&](bool earned) { answer = earned; }, "home_button_coin");
    EXPECT_EQ(answer, true);   // at once, inside the call
    EXPECT_EQ(Showing(), std::nullopt);
    EXPECT_FLOAT_EQ(ZintraAdsSdk::lastTimeShowInter(), 0);

    ZintraAdsSdk::ShowBanner(AdsBannerPosition::Bottom);
    Wait(1);
    EXPECT_EQ(AdNetwork::Main().State()["units"].dump().find("\"drawn\":true"), std::string::npos);

    ASSERT_TRUE(run->RunUntil([] { return AdNetwork::Main().IsReady(AdFormat::AppOpen, APP_OPEN); }, 2));
    bool completed = false;
    ZintraAdsSdk::ShowAppOpen([&] { completed = true; });
    EXPECT_EQ(Showing(), AdFormat::AppOpen);
    EXPECT_FALSE(completed);
    FinishShowing();
    run->Step();
    EXPECT_TRUE(completed);
}

TEST_F(ZintraAdsSdkTest, ARecentRewardedVideoHoldsBackInterstitialsAndAppOpenAdverts) {
    StartAds();
    SetSinceFirstOpen(1000);
    Wait(100);
    std::optional<bool> answer;
    ZintraAdsSdk::ShowRewarded([&](bool earned) { answer = earned; }, "daily_reward_button_double");
    EXPECT_NEAR(ZintraAdsSdk::lastTimeShowInter(), Now(), 0.01);   // the start counts
    FinishShowing();
    run->Step();
    ASSERT_EQ(answer, true);
    ASSERT_TRUE(run->RunUntil([] { return ZintraAdsSdk::IsInterstitialReady(); }, 2));
    Wait(10 - (Now() - ZintraAdsSdk::lastTimeShowInter()));

    // 10 s after its end: the interstitial gap (22 at this stage) is not over...
    Platform::LogCapture log;
    EXPECT_FALSE(ZintraAdsSdk::ShowInterstitial("pk_battle_button_plus"));
    EXPECT_TRUE(log.Contains(GAP_LINE)) << log.text();
    // ...nor the fixed 30 s of app-open adverts, whose completion runs at once.
    bool completed = false;
    ZintraAdsSdk::ShowAppOpen([&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(log.Contains(APP_OPEN_LINE)) << log.text();
    EXPECT_EQ(Showing(), std::nullopt);
}

TEST_F(ZintraAdsSdkTest, TheBlockListRefusesInterstitialsOnly) {
    StartAds();
    SetSinceFirstOpen(1000);
    Wait(61);
    // Before any fetch nothing is blocked.
    EXPECT_FALSE(RemoteConfig::CONFIG().IsBlockAds("test1"));
    // A fetch without blockAdsStr blocks the default "test1" and "test2".
    UseRemote({{"winConditionPoint", "15"}});
    EXPECT_FALSE(ZintraAdsSdk::ShowInterstitial("test1"));
    EXPECT_TRUE(ZintraAdsSdk::CheckNeedShowInterstitial());   // the block list is not consulted here
    std::optional<bool> answer;
    ZintraAdsSdk::ShowRewarded([&](bool earned) { answer = earned; }, "test2");
    EXPECT_EQ(Showing(), AdFormat::Rewarded);
    FinishShowing();
    run->Step();
    EXPECT_EQ(answer, true);
    Wait(30);
    EXPECT_TRUE(ZintraAdsSdk::ShowInterstitial("shop_button_close"));
}

TEST_F(ZintraAdsSdkTest, WithoutAManagerNothingShowsAndTheAnswersSaySo) {
    SetSinceFirstOpen(1000);
    Wait(61);
    EXPECT_EQ(ZintraAdsSdk::adsManager(), nullptr);
    EXPECT_FALSE(ZintraAdsSdk::ShowInterstitial("shop_button_close"));
    EXPECT_FALSE(ZintraAdsSdk::IsRewardedReady());
    std::optional<bool> answer;
    ZintraAdsSdk::ShowRewarded([&](bool earned) { answer = earned; }, "home_button_coin");
    EXPECT_EQ(answer, false);
    bool completed = false;
    ZintraAdsSdk::ShowAppOpen([&] { completed = true; });
    Wait(1);
    EXPECT_FALSE(completed);   // past its two tests it waits for a manager that is not there
    EXPECT_EQ(ZintraAdsSdk::GetBannerSize(), (Engine::Vec2{1, 1}));
    EXPECT_FALSE(ZintraAdsSdk::IsBannerLoaded());
    ZintraAdsSdk::ShowBanner(AdsBannerPosition::Bottom);   // does nothing, does not crash
    ZintraAdsSdk::HideBanner();
}

TEST_F(ZintraAdsSdkTest, ARewardedVideoThatFailsToDisplayNeverAnswersAndIsReloaded) {
    StartAds();
    AdNetwork::Main().ForceShow({AdFormat::Rewarded, Platform::AdShowOutcome::FailToDisplay,
                                 Platform::AdErrorCode::DisplayFailed, 1});
    Wait(2);
    int answers = 0;
    Platform::LogCapture log;
    ZintraAdsSdk::ShowRewarded([&](bool) { ++answers; }, "gift_button_get");
    const float began = ZintraAdsSdk::lastTimeShowInter();
    EXPECT_NEAR(began, Now(), 0.01);
    ASSERT_TRUE(run->RunUntil([] { return ZintraAdsSdk::IsRewardedReady(); }, 3));
    Wait(6);
    EXPECT_EQ(answers, 0);
    EXPECT_FLOAT_EQ(ZintraAdsSdk::lastTimeShowInter(), began);
    EXPECT_TRUE(log.Contains("MAX: Rewarded Video failed to display with error code: DisplayFailed")) << log.text();
}

TEST_F(ZintraAdsSdkTest, BannersFollowTheirStartTimeAndTheLastChosenPosition) {
    UseRemote({{"adsConfigStr", R"({"timeStartToShowBanner": 100})"}, {"blockAdsStr", ""}});
    StartAds();
    auto* max = dynamic_cast<AdsMax*>(ZintraAdsSdk::adsManager());
    ASSERT_NE(max, nullptr);
    auto drawn = [](const std::string& unit) {
        const nlohmann::json state = AdNetwork::Main().State();
        for (const auto& u : state["units"])
            if (u["unit"] == unit) return u["drawn"].get<bool>();
        return false;
    };

    SetSinceFirstOpen(50);
    ZintraAdsSdk::ShowBanner(AdsBannerPosition::Bottom);
    Wait(1);
    EXPECT_FALSE(drawn(BANNER_BOTTOM));

    SetSinceFirstOpen(100);
    EXPECT_TRUE(ZintraAdsSdk::IsBannerOKToShow());
    ZintraAdsSdk::ShowBanner(AdsBannerPosition::Bottom);
    run->Step();
    EXPECT_TRUE(drawn(BANNER_BOTTOM));
    EXPECT_EQ(max->bannerID(), BANNER_BOTTOM);

    // TopLeft is no choice: the bottom banner stays addressed.
    ZintraAdsSdk::SetBannerPosition(AdsBannerPosition::TopLeft);
    EXPECT_EQ(max->bannerID(), BANNER_BOTTOM);
    ZintraAdsSdk::ShowBanner(AdsBannerPosition::Top);
    run->Step();
    EXPECT_TRUE(drawn(BANNER_TOP));
    ZintraAdsSdk::HideBanner();   // the one last addressed
    EXPECT_FALSE(drawn(BANNER_TOP));
    EXPECT_TRUE(drawn(BANNER_BOTTOM));
    EXPECT_EQ(ZintraAdsSdk::GetBannerSize(), (Engine::Vec2{320, 50}));
}

TEST_F(ZintraAdsSdkTest, ResumingShowsAnAppOpenAdvertButNotTwiceWithinThirtySeconds) {
    StartAds();
    ASSERT_NE(ZintraAppOpenManager::INSTANCE(), nullptr);
    ASSERT_TRUE(run->RunUntil([] { return AdNetwork::Main().IsReady(AdFormat::AppOpen, APP_OPEN); }, 2));
    SetSinceFirstOpen(1000);
    Wait(31);

    run->app().Pause(true);
    EXPECT_EQ(Showing(), std::nullopt);   // going into the background does nothing
    run->app().Pause(false);
    EXPECT_EQ(Showing(), AdFormat::AppOpen);
    FinishShowing();

    Platform::LogCapture log;
    Wait(5);
    run->app().Pause(true);
    run->app().Pause(false);
    EXPECT_EQ(Showing(), std::nullopt);
    EXPECT_TRUE(log.Contains(APP_OPEN_LINE)) << log.text();
}

TEST_F(ZintraAdsSdkTest, TheFirstLoadedAppOpenAdvertShowsOnceWhenTheRemoteConfigurationAsks) {
    struct Case {
        const char* adsConfig;
        bool shown;
    } cases[] = {
        {R"({"showAppOpenFirst": true})", true},
        {R"({"showAppOpenFirst": false})", false},
    };
    for (const auto& c : cases) {
        ZintraAdsSdk::Reset();
        AdNetwork::Main().Reset();
        UseRemote({{"adsConfigStr", c.adsConfig}, {"blockAdsStr", ""}});
        ZintraAdsSdk::InitAds();
        ASSERT_TRUE(run->RunUntil([] { return AdNetwork::Main().isShowing() || !ZintraAppOpenManager::needShowAppOpenFirst(); }, 3));
        run->Step();
        EXPECT_EQ(Showing() == AdFormat::AppOpen, c.shown) << c.adsConfig;
        EXPECT_FALSE(ZintraAppOpenManager::needShowAppOpenFirst());   // used up either way
        if (c.shown) FinishShowing();
        // A later load does not show again.
        ZintraAppOpenManager::INSTANCE()->CheckShowAppOpenFirst();
        EXPECT_EQ(Showing(), std::nullopt);
    }
}

}  // namespace
}  // namespace Zintra::Sdk
