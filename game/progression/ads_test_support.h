/*
 * Puts a scripted advert implementation behind ZintraAdsSdk for each test, so requests from game
 * code end up in counters and a stored callback that the test reads or answers. SetUp installs the
 * implementation, the remote configuration and the recorders; TearDown disconnects them and
 * restores the previous quest sink. Quest reports are kept as text in the fixture, while spread
 * events go to a shared list because their handler is a plain function.
 */
#pragma once
// Fixture of the advert tests: the widget test scene with an advert implementation whose
// answers the test gives, interstitials allowed at any time, the quest reports and the fly-out
// announcements recorded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/events/static_bus.h"
#include "game/catalogue/events.h"
#include "game/catalogue/quest_condition.h"
#include "game/progression/widgets_test_support.h"
#include "game/ui/localization_manager.h"
#include "game/ui/ui_notification_text.h"
#include "sdk/ads/i_ads_manager.h"
#include "sdk/ads/zintra_ads_sdk.h"
#include "sdk/remoteconfig/remote_config.h"

namespace Game::Testing {

using Zintra::Sdk::ZintraAdsSdk;

// An advert implementation whose answers the test gives: readiness is a switch, a rewarded
// video waits until the test answers it, an interstitial closes at once.
class ScriptedAds final : public Zintra::Sdk::IAdsManager {
public:
    void ConstructPaidCallback(std::function<void(int64_t, std::string)>) override {}
    void ConstructBannerLoadedCallback(std::function<void()>) override {}
    void ShowAppOpen(std::function<void()>) override {}
    void ShowInterstitial(std::function<void()> onClosed) override {
        ++interstitials;
        if (onClosed) onClosed();
    }
    // Only stores the callback. A second show before Answer replaces the first callback, which
    // then never runs.
    void ShowRewarded(std::function<void(bool)> onRewarded) override {
        ++rewardedShows;
        pending = std::move(onRewarded);
    }
    void SetBannerPosition(Zintra::Sdk::AdsBannerPosition) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsRewardedReady() override { return rewardedReady; }
    bool IsInterstitialReady() override { return true; }
    Engine::Vec2 GetBannerSize() override { return {0, 0}; }

    void Answer(bool earned) {
        // The callback is taken out and the member cleared before the call, so a callback that
        // starts another video can store a new one without it being wiped afterwards.
        auto callback = std::move(pending);
        pending = nullptr;
        // A failed assertion returns from Answer here, so an empty callback is not called.
        ASSERT_TRUE(callback) << "no rewarded video is showing";
        callback(earned);
    }

    bool rewardedReady = true;
    int rewardedShows = 0;
    int interstitials = 0;
    std::function<void(bool)> pending;
};

// Outlives a single test, which is why SetUp empties it before connecting the recorder.
inline std::vector<EventResourceSpreadStart> s_spreads;
inline void RecordSpread(const EventResourceSpreadStart& e) { s_spreads.push_back(e); }

class AdsTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ZintraAdsSdk::Reset();
        auto owned = std::make_unique<ScriptedAds>();
        // The raw pointer is taken before ownership moves to the SDK, so tests can still set
        // readiness and read the counters.
        ads = owned.get();
        ZintraAdsSdk::SetAdsManager(std::move(owned));
        // Interstitials allowed from the start and without a gap, so every request is shown.
        auto config = Zintra::Sdk::RemoteConfig::FromValues(
            {{"adsConfigStr", R"({"listTimeStartToShowInterstitial":[-1],"listTimeBetweenShowInterstitial":[0]})"}});
        ASSERT_TRUE(config);
        config->Init();
        Zintra::Sdk::RemoteConfig::SetConfig(*config);
        // SetSink answers the sink it replaces, kept for TearDown. A single report of condition 3
        // is logged as "quest 3 x1".
        previousSink = QuestConditionReporter::SetSink([this](QuestCondition condition, int count) {
            log.push_back("quest " + std::to_string(static_cast<int>(condition)) + " x" + std::to_string(count));
        });
        s_spreads.clear();
        spreads = Zintra::Framework::StaticBus<EventResourceSpreadStart>::Connect(
            Engine::Delegate<const EventResourceSpreadStart&>::FromFunction<&RecordSpread>());
    }
    void TearDown() override {
        spreads.Reset();
        // The test's sink captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        QuestConditionReporter::SetSink(previousSink);
        ZintraAdsSdk::Reset();
        Zintra::Sdk::RemoteConfig::SetConfig(Zintra::Sdk::RemoteConfig());
        WidgetTest::TearDown();
    }

    // The image and button are added before T, so T finds them on its object. Each button gets a
    // screen named after it.
    template <class T>
    T& MakeButton(const std::string& name, Engine::Vec2 pos) {
        Engine::UI::UINode node = Screen("Screen" + name).Child(name).Anchor({0.5f, 0.5f}).Size(300, 140).Pos(pos.x, pos.y);
        node.AddImage();
        node.AddButton();
        return node.Add<T>();
    }
    // Answers an empty string when the notice line is missing, inactive or without a text, so a
    // hidden line counts as no notice.
    std::string NoticeText() {
        auto* line = popupRoot->GetComponentInChildren<UINotificationText>(true);
        return line && line->gameObject().activeInHierarchy() && line->txtMain() ? line->txtMain()->text() : "";
    }

    ScriptedAds* ads = nullptr;
    std::vector<std::string> log;
    QuestConditionReporter::Sink previousSink;
    Engine::Connection spreads;
};

}  // namespace Game::Testing
