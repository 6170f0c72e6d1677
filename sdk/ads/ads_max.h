#pragma once
// The advert implementation over the mediation network (Platform::AdNetwork, platform/ads).
//
// On construction it subscribes to the network's initialised notification and to the revenue
// notifications of all four formats, sets the SDK key (ZintraConfig::maxSdkKey) and starts
// initialisation. Once initialised ("MAX: Initialized") it keeps one interstitial and one
// rewarded video loaded or loading: each is loaded again after every dismissal and every
// display failure, and a failed load is retried after 2^min(6, failures in a row) seconds of real
// time (2, 4, 8, 16, 32, 64, 64, ...; a success resets the count; a pending retry is replaced,
// never doubled). It creates the configured banners hidden, with a transparent background, and
// loads one app-open advert.
//
// Callbacks of a show replace those of the show before: a second request before the first
// advert closes takes over its close notification. A full-screen advert that fails to display
// never runs its close callback.
//
// Revenue of every impression goes to the analytics service ("ad_impression") and to the
// attribution service (an ad-revenue record) at once.
//
// Units come from ZintraConfig (copied when made): maxInterstitial, maxRewarded, maxBannerBottom,
// maxBannerTop, maxAppOpen. An empty unit means the format is not used: nothing is loaded for it.
// Main thread only; notifications arrive from the network's Update in the frame loop.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "platform/ads/ad_network.h"
#include "sdk/ads/i_ads_manager.h"

namespace Zintra::Sdk {

class ZintraConfig;

class AdsMax final : public IAdsManager {
public:
    static constexpr const char* AD_PLATFORM = "AppLovin";          // "ad_platform" of "ad_impression"
    static constexpr const char* REVENUE_SOURCE = "applovin_max_sdk"; // source of the attribution record
    static constexpr const char* CURRENCY = "USD";
    static constexpr int MAX_RETRY_EXPONENT = 6;

    // Over ZintraConfig::CONFIG() and Platform::AdNetwork::Main().
    AdsMax();
    // `network` must outlive this object.
    AdsMax(const ZintraConfig& config, Platform::AdNetwork& network);
    ~AdsMax() override;   // unsubscribes and cancels pending retries
    AdsMax(const AdsMax&) = delete;
    AdsMax& operator=(const AdsMax&) = delete;

    // Seconds before retry number `attempt` (1 = after the first failure).
    static float RetryDelaySeconds(int attempt);

    void ConstructPaidCallback(std::function<void(int64_t, std::string)>) override {}
    void ConstructBannerLoadedCallback(std::function<void()> onLoaded) override { _onBannerLoaded = std::move(onLoaded); }
    // With no app-open unit `onClosed` runs at once; with none ready a load is requested and
    // the request is dropped (`onClosed` never runs).
    void ShowAppOpen(std::function<void()> onClosed) override;
    void ShowInterstitial(std::function<void()> onClosed) override;
    void ShowRewarded(std::function<void(bool)> onRewarded) override;
    // Top and Bottom select the top or bottom banner; other positions keep the choice.
    void SetBannerPosition(AdsBannerPosition position) override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsRewardedReady() override;
    bool IsInterstitialReady() override;
    // 728 x 90 on a tablet, else 320 x 50.
    Engine::Vec2 GetBannerSize() override;

    bool hasTopBanner() const { return _hasTopBanner; }
    bool hasBottomBanner() const { return _hasBottomBanner; }
    const std::string& bannerID() const { return _bannerID; }
    int interstitialRetryAttempt() const { return _interstitialRetryAttempt; }
    int rewardedRetryAttempt() const { return _rewardedRetryAttempt; }
    // A reload of that format is waiting for its back-off.
    bool isInterstitialRetryPending() const { return _tweenInterstitial.IsActive(); }
    bool isRewardedRetryPending() const { return _tweenRewardedVideo.IsActive(); }

private:
    void OnInitialized();
    void InitializeInterstitial();
    void InitializeRewarded();
    void InitializeBanner();
    void InitializeAppOpen();
    void LoadInterstitial();
    void LoadRewarded();
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const Platform::AdInfo& adInfo);
    void LogAdRevenueMax(const Platform::AdInfo& adInfo);
    void Listen(Platform::AdFormat format, Platform::AdListener listener);

    Platform::AdNetwork& _network;
    std::string _sdkKey, _interstitialUnit, _rewardedUnit, _bannerBottomUnit, _bannerTopUnit, _appOpenUnit;

    int _interstitialRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    std::string _bannerID;
    Engine::Tween _tweenInterstitial;
    Engine::Tween _tweenRewardedVideo;
    bool _rewarded = false;
    std::function<void()> _onInterstitialClosed;
    std::function<void(bool)> _onRewardedClosed;
    std::function<void()> _onBannerLoaded;
    bool _hasTopBanner = false;
    bool _hasBottomBanner = false;
    std::function<void()> _actionAppOpenClose;

    std::vector<Platform::AdNetwork::ListenerId> _listeners;
};

}  // namespace Zintra::Sdk
