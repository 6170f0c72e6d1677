/*
 * Checks the advert log from the call to its three outputs: the requests a loopback server
 * receives, the analytics file and the attribution file. The fixture configures tokens, starts the
 * services and waits for a log session before a test body runs. Tests then step engine time past
 * the throttle, log directly or through ZintraAdsSdk, and compare what arrived. Server hits and
 * file lines pile up during a test, so expectations count from its start.
 */
#include "sdk/ads/zintra_ads_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/analytics/analytics.h"
#include "platform/attribution/attribution.h"
#include "sdk/ads/ads_test_support.h"
#include "sdk/log/zintra_log.h"
#include "sdk/remoteconfig/adjust_manager.h"
#include "sdk/remoteconfig/firebase_manager.h"

namespace Zintra::Sdk {
namespace {

using Platform::AdFormat;
using Platform::AdNetwork;

// The advert log against a real loopback event log server, with the analytics and attribution
// adapters started as the SDK start-up starts them.
class ZintraAdsLogTest : public Testing::AdsTest {
protected:
    // The base SetUp clears the settings, the SdkState and the configuration, so everything set
    // here must come after it. The tokens and services are in place before the Init calls, and the
    // two waits make sure that a record logged by a test has a session to go to.
    void SetUp() override {
        AdsTest::SetUp();
        UseConfig({{"appToken", "cc-test"},
                   {"adjustAppToken", "adjust-app"},
                   {"adjustEventShowInterstitial", "tok-show-inter"},
                   {"adjustEventShowRewarded", "tok-show-rewarded"},
                   {"adjustEventCompleteRewarded", "tok-complete-rewarded"}});
        SdkState::Current().isInitialized = true;
        SdkState::Current().countPlay = 3;
        FirebaseManager::UseServices(&analytics, nullptr);
        AdjustManager::UseService(&attribution);
        AdjustManager::Init();
        FirebaseManager::Init();
        ZintraLog::Init();
        ASSERT_TRUE(run->RunUntil([] { return FirebaseManager::firebaseInitialized(); }, 2));
        ASSERT_TRUE(run->RunUntil([] { return ZintraLog::Instance() && ZintraLog::Instance()->sessionId(); }, 2, &server));
    }
    // The managers hold pointers to this fixture's members, so they are detached before those
    // members are destroyed. The base TearDown comes last because it ends the engine run and stops
    // the server.
    void TearDown() override {
        FirebaseManager::UseServices(nullptr, nullptr);
        FirebaseManager::ResetForTests();
        AdjustManager::UseService(nullptr);
        AdsTest::TearDown();
    }

    // The query texts of the "log_ads" records the server received.
    std::vector<std::string> Records() {
        // Settles the run and the server first, so that requests still under way are counted. The
        // result covers the whole test, not just the records since the last call.
        run->Settle(&server);
        std::vector<std::string> out;
        for (const auto& hit : server.hits()) {
            auto at = hit.target.find("/log_ads?");
            // "/log_ads?" is 9 characters long, so at + 9 is the first character of the query.
            if (at != std::string::npos) out.push_back(hit.target.substr(at + 9));
        }
        return out;
    }
    // Names of the analytics events written, and tokens of the attribution events.
    std::vector<std::string> AnalyticsEvents() {
        std::vector<std::string> out;
        // Keeps names that begin with "ad_", since rfind from position 0 is a prefix test, and
        // leaves out "ad_impression", which LogAds does not send.
        for (const auto& e : Testing::ReadJsonLines(Platform::Analytics::FilePath()))
            if (e.value("name", "").rfind("ad_", 0) == 0 && e["name"] != "ad_impression") out.push_back(e["name"]);
        return out;
    }
    std::vector<std::string> AttributionTokens() {
        std::vector<std::string> out;
        // Lines of another kind are skipped, as they need not carry a token.
        for (const auto& e : Testing::ReadJsonLines(Platform::Attribution::FilePath()))
            if (e.value("kind", "") == "event") out.push_back(e["token"]);
        return out;
    }

    Platform::Analytics analytics;
    Platform::Attribution attribution;
};

TEST_F(ZintraAdsLogTest, ARecordCarriesTheCallersPairsThenTypeStatePlacementAndPlayCount) {
    // The last record time starts at 0, so the run must be at least 3 s old before a record
    // passes; 3.1 leaves a margin.
    Wait(3.1f);
    ZintraAdsLog::LogAds(GameLoggerAdsType::REWARDED, GameLoggerAdsState::SHOW, "home_button_coin",
                         {"level", 4, "mode", "pk"});
    // Integers travel with an "_i" prefix, 4 as "_i4", while texts go as they are. The whole query
    // is compared, so the order of the pairs is tested too.
    EXPECT_EQ(Records(), std::vector<std::string>{
                             "level=_i4&mode=pk&type=REWARDED&state=SHOW&placement=home_button_coin&countPlay=_i3"});
    EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"ad_show_rewarded"});
    EXPECT_EQ(AttributionTokens(), std::vector<std::string>{"tok-show-rewarded"});
}

TEST_F(ZintraAdsLogTest, OnlyThreePairsRaiseAnalyticsAndAttributionEvents) {
    struct Case {
        GameLoggerAdsType type;
        GameLoggerAdsState state;
        std::string event, token;   // empty: none
    } cases[] = {
        {GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::SHOW, "ad_show_interstitial", "tok-show-inter"},
        {GameLoggerAdsType::REWARDED, GameLoggerAdsState::SHOW, "ad_show_rewarded", "tok-show-rewarded"},
        {GameLoggerAdsType::REWARDED, GameLoggerAdsState::COMPLETE, "ad_complete_rewarded", "tok-complete-rewarded"},
        {GameLoggerAdsType::REWARDED, GameLoggerAdsState::FAIL, "", ""},
        {GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::COMPLETE, "", ""},
        {GameLoggerAdsType::OPEN_ADS, GameLoggerAdsState::SHOW, "", ""},
        {GameLoggerAdsType::REWARDED_INTER, GameLoggerAdsState::SHOW, "", ""},
    };
    size_t records = 0;
    for (const auto& c : cases) {
        // Without this wait each case after the first would fall inside the throttle of the one
        // before it.
        Wait(3.1f);
        // Both files keep the lines of earlier cases, so the check is on growth: by one for a pair
        // with an event, by none for the others.
        const auto events = AnalyticsEvents().size();
        const auto tokens = AttributionTokens().size();
        ZintraAdsLog::LogAds(c.type, c.state, "spot");
        const auto sent = Records();
        // Each case adds exactly one record, including those that raise no event. ASSERT stops the
        // test here, which keeps sent.back() below from reading an empty list.
        ASSERT_EQ(sent.size(), ++records);
        EXPECT_NE(sent.back().find("type=" + std::string(ToString(c.type)) + "&state=" + std::string(ToString(c.state))),
                  std::string::npos)
            << sent.back();
        const auto nowEvents = AnalyticsEvents();
        const auto nowTokens = AttributionTokens();
        EXPECT_EQ(nowEvents.size(), events + (c.event.empty() ? 0 : 1)) << c.event;
        EXPECT_EQ(nowTokens.size(), tokens + (c.token.empty() ? 0 : 1)) << c.token;
        if (!c.event.empty() && !nowEvents.empty()) {
            EXPECT_EQ(nowEvents.back(), c.event);
        }
        if (!c.token.empty() && !nowTokens.empty()) {
            EXPECT_EQ(nowTokens.back(), c.token);
        }
    }
}

TEST_F(ZintraAdsLogTest, ARecordWithinThreeSecondsOfTheLastIsDroppedWithItsEvents) {
    // The first three seconds of a run count from a last record at 0.
    ZintraAdsLog::LogAds(GameLoggerAdsType::INTERSTITIAL, GameLoggerAdsState::SHOW, "early");
    // Holds as long as SetUp has used less than 3 s of run time.
    EXPECT_TRUE(Records().empty());

    // A rewarded video closed after 2 s: its SHOW record goes out, its FAIL record does not.
    Wait(3.1f);
    // InitAds returns early when a manager is installed, so StartAds needs the slot to be empty.
    ASSERT_TRUE(ZintraAdsSdk::adsManager() == nullptr);
    StartAds();
    // An optional tells "not called yet" apart from an answer of false.
    std::optional<bool> answer;
    ZintraAdsSdk::ShowRewarded([&](bool earned) { answer = earned; }, "gift_button_get");
    Wait(2);
    // Closing at 2 s without a reward puts the FAIL record inside the 3 s throttle that the SHOW
    // record started.
    AdNetwork::Main().CloseShowing(false);
    ASSERT_TRUE(run->RunUntil([&] { return answer.has_value(); }, 1));
    EXPECT_EQ(answer, false);   // the caller still hears the outcome
    auto sent = Records();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("state=SHOW&placement=gift_button_get"), std::string::npos) << sent[0];

    // A full watch of 5 s: both records go out, and the completion reaches analytics.
    Wait(3.1f);
    // The next video has to load before it can be shown; the simulated load takes 0.5 s.
    ASSERT_TRUE(run->RunUntil([] { return ZintraAdsSdk::IsRewardedReady(); }, 2));
    answer.reset();
    ZintraAdsSdk::ShowRewarded([&](bool earned) { answer = earned; }, "gift_button_get");
    // The video lasts 5 s, so its COMPLETE record comes more than 3 s after SHOW, and the limit of
    // 7 s leaves room for the close.
    ASSERT_TRUE(run->RunUntil([&] { return answer.has_value(); }, 7));
    EXPECT_EQ(answer, true);
    sent = Records();
    // One record from the first video plus SHOW and COMPLETE from the second, so index 2 is the
    // completion.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NE(sent[2].find("state=COMPLETE"), std::string::npos) << sent[2];
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"ad_show_rewarded", "ad_show_rewarded", "ad_complete_rewarded"}));
}

TEST_F(ZintraAdsLogTest, NothingIsLoggedBeforeTheSdkIsInitialised) {
    // Undoes the flag that SetUp turned on; the wait below rules out the throttle as the cause of
    // the silence.
    SdkState::Current().isInitialized = false;
    Wait(3.1f);
    ZintraAdsLog::LogAds(GameLoggerAdsType::REWARDED, GameLoggerAdsState::SHOW, "home_button_coin");
    EXPECT_TRUE(Records().empty());
    EXPECT_TRUE(AnalyticsEvents().empty());
    EXPECT_FLOAT_EQ(SdkState::Current().lastTimeLogAds, 0);   // and the throttle was not touched
}

}  // namespace
}  // namespace Zintra::Sdk
