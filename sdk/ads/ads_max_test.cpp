/*
 * Drives AdsMax over a network whose latencies and outcomes the tests choose. Start applies the
 * settings and installs the advert layer; Wait, Step and RunUntil then advance the frames in which
 * notifications arrive. Results are read from the readiness queries, the callbacks, the captured
 * log and the files written by analytics and attribution. The last two tests need no frames: one
 * covers AdsDebug, the other the delay formula.
 */
#include "sdk/ads/ads_max.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "sdk/ads/ads_debug.h"
#include "sdk/ads/ads_test_support.h"

namespace Zintra::Sdk {
namespace {

using Platform::AdErrorCode;
using Platform::AdFormat;
using Platform::AdNetwork;

// Adds to the shared fixture a way to start AdsMax with chosen settings and a record of when loads
// failed, from which the back-off is measured.
class AdsMaxTest : public Testing::AdsTest {
protected:
    // Installs the advert layer over a network with these settings.
    AdsMax& Start(std::map<std::string, std::string> settings = {}) {
        // The order matters: settings, then the reset, then InitAds. Creating the AdsMax already
        // starts the network, so settings or a reset after it would come too late for that start.
        for (auto& [k, v] : settings) Platform::Settings::Set(k, v);
        AdNetwork::Main().Reset();
        ZintraAdsSdk::InitAds();
        auto* max = dynamic_cast<AdsMax*>(ZintraAdsSdk::adsManager());
        EXPECT_NE(max, nullptr);
        return *max;
    }
    // Real-time moments at which loads of `format` failed, from now on.
    std::vector<float>& RecordFailures(AdFormat format) {
        Platform::AdListener l;
        l.onLoadFailed = [this](const std::string&, AdErrorCode) { failures.push_back(Now()); };
        AdNetwork::Main().AddListener(format, std::move(l));
        return failures;
    }
    // Gives one gap fewer than there are failures: moments 1, 3 and 7 yield 2 and 4. With no
    // failure or a single one the result is empty.
    std::vector<float> Gaps() const {
        std::vector<float> out;
        for (size_t i = 1; i < failures.size(); ++i) out.push_back(failures[i] - failures[i - 1]);
        return out;
    }

    // Grows through the whole test, so a test with a second phase clears it before counting again.
    std::vector<float> failures;
};

TEST_F(AdsMaxTest, NothingIsReadyBeforeTheNetworkReportsItselfInitialised) {
    Platform::LogCapture log;
    AdsMax& max = Start({{"ads.initLatency", "2"}});
    // Stops just short of the 2 s start-up, so the checks below see the last moments before
    // initialisation.
    Wait(1.9f);
    EXPECT_FALSE(max.IsInterstitialReady());
    EXPECT_FALSE(max.IsRewardedReady());
    EXPECT_FALSE(log.Contains("MAX: Initialized"));
    ASSERT_TRUE(run->RunUntil([&] { return max.IsInterstitialReady() && max.IsRewardedReady(); }, 2));
    // Initialised, then the four formats in their order.
    const std::string& t = log.text();
    const auto init = t.find("MAX: Initialized");
    // A missing message gives npos, the largest size_t; stopping here prints the log instead of a
    // puzzling comparison.
    ASSERT_NE(init, std::string::npos) << t;
    EXPECT_LT(init, t.find("MAX: Interstitial is loading..."));
    EXPECT_LT(t.find("MAX: Interstitial is loading..."), t.find("MAX: Rewarded video is loading..."));
    EXPECT_TRUE(log.Contains("MAX: Interstitial is loaded")) << t;
    EXPECT_TRUE(log.Contains("MAX: Rewarded Video is loaded")) << t;
    EXPECT_TRUE(max.hasTopBanner());
    EXPECT_TRUE(max.hasBottomBanner());
}

TEST_F(AdsMaxTest, AMalformedKeyKeepsTheAdvertsOffWithoutLoggingTheKey) {
    const std::string key = "secret-key-that-is-far-too-short";
    // Must come before Start, because AdsMax copies the key when it is constructed.
    UseConfig({{"maxSdkKey", key}});
    Platform::LogCapture log;
    AdsMax& max = Start();
    // Other tests have adverts ready within 3 s under the default latencies, so silence for that
    // long shows the network is off.
    Wait(3);
    EXPECT_FALSE(max.IsInterstitialReady());
    EXPECT_FALSE(log.Contains("MAX: Initialized"));
    EXPECT_TRUE(log.Contains("stays off")) << log.text();
    EXPECT_FALSE(log.Contains(key)) << log.text();
}

TEST_F(AdsMaxTest, FailedLoadsBackOffTwoFourEightUpToSixtyFourSecondsAndASuccessResetsIt) {
    Platform::LogCapture log;
    // With no load latency, the time between two failures is the back-off alone.
    AdsMax& max = Start({{"ads.loadLatency", "0"}});
    RecordFailures(AdFormat::Interstitial);
    // The count of -1 makes interstitial loads fail until ClearForced is called below.
    AdNetwork::Main().ForceLoad({AdFormat::Interstitial, AdErrorCode::NoFill, -1});
    // Eight failures give the seven gaps wanted. They add up to 2+4+8+16+32+64+64 = 190 s, well
    // inside the limit of 300 s.
    ASSERT_TRUE(run->RunUntil([&] { return failures.size() >= 8; }, 300));
    const std::vector<float> expected{2, 4, 8, 16, 32, 64, 64};
    const auto gaps = Gaps();
    ASSERT_EQ(gaps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.15) << "retry " << i + 1;
    // The counter keeps rising after the delay has reached its ceiling; only the exponent is
    // clamped.
    EXPECT_EQ(max.interstitialRetryAttempt(), 8);
    EXPECT_TRUE(log.Contains("MAX: Interstital load failed with error code NoFill\nRetrying in 2s...")) << log.text();
    EXPECT_TRUE(log.Contains("Retrying in 64s...")) << log.text();
    EXPECT_FALSE(log.Contains("Retrying in 128s"));
    // The rewarded video kept loading on its own counter.
    EXPECT_EQ(max.rewardedRetryAttempt(), 0);
    EXPECT_TRUE(max.IsRewardedReady());

    // The next retry fills and resets the count; a later failure waits 2 s again.
    AdNetwork::Main().ClearForced();
    // The retry after the eighth failure is due in 64 s, so 70 s leaves a small margin.
    ASSERT_TRUE(run->RunUntil([&] { return max.IsInterstitialReady(); }, 70));
    EXPECT_EQ(max.interstitialRetryAttempt(), 0);
    // One advert is already loaded, so this single forced failure strikes the reload after its
    // dismissal and not the show itself.
    AdNetwork::Main().ForceLoad({AdFormat::Interstitial, AdErrorCode::NetworkError, 1});
    failures.clear();
    max.ShowInterstitial(nullptr);   // plays out; its dismissal reloads, which fails once
    ASSERT_TRUE(run->RunUntil([&] { return failures.size() == 1; }, 10));
    EXPECT_EQ(max.interstitialRetryAttempt(), 1);
    // The limit tells the two cases apart: a reset count waits 2 s, whereas a count that had gone
    // on to 9 would wait 64 s.
    ASSERT_TRUE(run->RunUntil([&] { return max.IsInterstitialReady(); }, 2.2f));
}

TEST_F(AdsMaxTest, APendingRetryIsReplacedNotDoubled) {
    AdsMax& max = Start({{"ads.loadLatency", "0"}});
    RecordFailures(AdFormat::Rewarded);
    // Two failures cover the first load and the reload after the failed display; the third load
    // fills.
    AdNetwork::Main().ForceLoad({AdFormat::Rewarded, AdErrorCode::NoFill, 2});
    ASSERT_TRUE(run->RunUntil([&] { return failures.size() == 1; }, 2));
    ASSERT_TRUE(max.isRewardedRetryPending());   // due in 2 s

    // A show with nothing loaded fails to display, which loads at once: that load fails too
    // and its 4-s retry takes the place of the 2-s one.
    bool answered = false;
    max.ShowRewarded([&](bool) { answered = true; });
    ASSERT_TRUE(run->RunUntil([&] { return failures.size() == 2; }, 1));
    EXPECT_EQ(max.rewardedRetryAttempt(), 2);
    // Ends after the replaced 2-s retry would have fired and before the 4-s one is due. Since a
    // third load would succeed, a stray retry would show up as a ready advert.
    Wait(3.8f);
    EXPECT_FALSE(max.IsRewardedReady());   // no load came after 2 s
    // Brings the total to 4.3 s, just past the remaining retry.
    ASSERT_TRUE(run->RunUntil([&] { return max.IsRewardedReady(); }, 0.5f));
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_FALSE(answered);   // a display failure never runs the close callback
}

TEST_F(AdsMaxTest, EachShowReplacesTheCloseCallbackOfTheShowBefore) {
    AdsMax& max = Start();
    ASSERT_TRUE(run->RunUntil([&] { return max.IsInterstitialReady() && max.IsRewardedReady(); }, 3));

    std::vector<std::string> calls;
    max.ShowRewarded([&](bool earned) { calls.push_back(std::string("first ") + (earned ? "earned" : "not")); });
    // No frame runs between the two requests, so the first video has no time to play out before
    // its callback is replaced.
    max.ShowRewarded([&](bool earned) { calls.push_back(std::string("second ") + (earned ? "earned" : "not")); });
    ASSERT_TRUE(run->RunUntil([] { return !AdNetwork::Main().isShowing(); }, 10));
    // Notifications arrive during a frame, so one more is run in case the dismissal is still to be
    // delivered.
    run->Step();
    EXPECT_EQ(calls, std::vector<std::string>{"second earned"});

    calls.clear();
    ASSERT_TRUE(run->RunUntil([&] { return max.IsInterstitialReady(); }, 3));
    max.ShowInterstitial([&] { calls.push_back("first"); });
    max.ShowInterstitial([&] { calls.push_back("second"); });
    ASSERT_TRUE(run->RunUntil([] { return !AdNetwork::Main().isShowing(); }, 10));
    run->Step();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});

    // A rewarded video closed early answers false.
    calls.clear();
    ASSERT_TRUE(run->RunUntil([&] { return max.IsRewardedReady(); }, 3));
    // The videos above left the reward flag set, so the answer "not" also shows that ShowRewarded
    // clears it.
    AdNetwork::Main().ForceShow({AdFormat::Rewarded, Platform::AdShowOutcome::CloseEarly, AdErrorCode::DisplayFailed, 1});
    max.ShowRewarded([&](bool earned) { calls.push_back(earned ? "earned" : "not"); });
    run->Step();
    run->Step();
    EXPECT_EQ(calls, std::vector<std::string>{"not"});
}

TEST_F(AdsMaxTest, EveryImpressionReportsItsRevenueToAnalyticsAndAttribution) {
    Platform::AttributionConfig attribution;
    attribution.appToken = "test-app-token";
    // Attribution is started before any advert is shown, so that it is running when the revenue
    // arrives.
    Platform::Attribution::Main().Start(attribution);
    AdsMax& max = Start({{"ads.revenueRewarded", "0.031"}});
    ASSERT_TRUE(run->RunUntil([&] { return max.IsRewardedReady(); }, 3));
    max.ShowRewarded(nullptr);
    // Revenue is reported for the impression, so one frame is enough and the video need not
    // finish.
    run->Step();

    std::vector<nlohmann::ordered_json> impressions;
    {
        std::ifstream in(Platform::Analytics::FilePath());
        std::string line;
        while (std::getline(in, line)) {
            // With exceptions switched off, a line that does not parse becomes a discarded value,
            // which is_object then filters out.
            auto j = nlohmann::ordered_json::parse(line, nullptr, false);
            if (j.is_object() && j["name"] == "ad_impression") impressions.push_back(j);
        }
    }
    ASSERT_EQ(impressions.size(), 1u);
    const auto& params = impressions[0]["params"];
    // The ordered JSON type keeps keys as they stand in the file, so the order of the parameters
    // can be compared; the default type would sort them.
    std::vector<std::string> names;
    for (auto it = params.begin(); it != params.end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(params["ad_platform"], "AppLovin");
    EXPECT_EQ(params["ad_unit_name"], REWARDED);
    EXPECT_DOUBLE_EQ(params["value"].get<double>(), 0.031);
    EXPECT_EQ(params["currency"], "USD");
    // The test does not fix the network's name. It only requires one, and the same one in the
    // attribution record.
    const std::string network = params["ad_source"];
    EXPECT_FALSE(network.empty());

    int revenues = 0;
    for (const auto& r : Testing::ReadJsonLines(Platform::Attribution::FilePath())) {
        if (r.value("kind", "") != "ad_revenue") continue;
        ++revenues;
        EXPECT_EQ(r["source"], "applovin_max_sdk");
        EXPECT_EQ(r["network"], network);
        EXPECT_EQ(r["unit"], REWARDED);
        EXPECT_EQ(r["currency"], "USD");
        EXPECT_DOUBLE_EQ(r["revenue"].get<double>(), 0.031);
    }
    // Exactly one record, although the rewarded format has two AdsMax listeners: only one of them
    // handles revenue.
    EXPECT_EQ(revenues, 1);
}

TEST_F(AdsMaxTest, AppOpenAdvertsLoadOnceAndARequestWithNoneReadyIsDropped) {
    AdsMax& max = Start();
    ASSERT_TRUE(run->RunUntil([] { return AdNetwork::Main().IsReady(AdFormat::AppOpen, APP_OPEN); }, 3));
    int closed = 0;
    max.ShowAppOpen([&] { ++closed; });
    ASSERT_TRUE(run->RunUntil([] { return !AdNetwork::Main().isShowing(); }, 10));
    run->Step();
    EXPECT_EQ(closed, 1);
    // Long enough for a load to finish, so an advert still not ready means that none was
    // requested.
    Wait(5);
    EXPECT_FALSE(AdNetwork::Main().IsReady(AdFormat::AppOpen, APP_OPEN));   // no reload after a dismissal

    max.ShowAppOpen([&] { ++closed; });   // none ready: a load, and the request is dropped
    ASSERT_TRUE(run->RunUntil([] { return AdNetwork::Main().IsReady(AdFormat::AppOpen, APP_OPEN); }, 2));
    // The advert is loaded by now; these seconds show that it does not appear on behalf of the
    // dropped request.
    Wait(5);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(AdNetwork::Main().isShowing());

    // Without an app-open unit the completion runs at once.
    ZintraAdsSdk::Reset();
    // Sits between Reset and Start because an AdsMax keeps the units it copied; only a new one
    // sees the empty unit.
    UseConfig({{"maxAppOpen", ""}});
    AdsMax& without = Start();
    without.ShowAppOpen([&] { ++closed; });
    // No frame has run since the request, so the step from 1 to 2 happened inside ShowAppOpen.
    EXPECT_EQ(closed, 2);
}

TEST_F(AdsMaxTest, BannerSizeFollowsTheTabletQuery) {
    struct Case {
        const char* tablet;
        Engine::Vec2 size;
    } cases[] = {{"false", {320, 50}}, {"true", {728, 90}}};
    for (const auto& c : cases) {
        // Each row drops the previous advert layer, so Start builds one over the network with the
        // new tablet setting.
        ZintraAdsSdk::Reset();
        AdsMax& max = Start({{"ads.tablet", c.tablet}});
        EXPECT_EQ(max.GetBannerSize(), c.size) << c.tablet;
    }
}

TEST(AdsDebug, CompletesFullScreenRequestsAtOnceAndNeverCompletesAppOpen) {
    Platform::LogCapture log;
    AdsDebug debug;
    int closed = 0;
    // The optional tells a callback that never ran from one that ran with false.
    std::optional<bool> reward;
    debug.ShowInterstitial([&] { ++closed; });
    debug.ShowRewarded([&](bool earned) { reward = earned; });
    // Adding 10 gives a wrong completion a mark of its own: the total would be 11 instead of 1.
    debug.ShowAppOpen([&] { closed += 10; });
    debug.ShowBanner();
    debug.HideBanner();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(reward, true);
    EXPECT_TRUE(debug.IsInterstitialReady());
    EXPECT_TRUE(debug.IsRewardedReady());
    EXPECT_EQ(debug.GetBannerSize(), (Engine::Vec2{0, 0}));
    for (const char* line : {"Ads: Show interstitial called", "Ads: Show reward called", "Ads: Show banner called",
                             "Ads: Hide banner called"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST(AdsMaxRetry, DelaysDoubleFromTwoAndStopAtSixtyFour) {
    // Attempts 6 and 7 sit on both sides of the ceiling. Attempt 40 needs the clamp, since
    // shifting a 32-bit int that far is undefined.
    const std::pair<int, float> cases[] = {{1, 2}, {2, 4}, {3, 8}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
    for (auto [attempt, delay] : cases) EXPECT_FLOAT_EQ(AdsMax::RetryDelaySeconds(attempt), delay) << attempt;
}

}  // namespace
}  // namespace Zintra::Sdk
