/*
 * Runs the advert formats from the network's notifications. Construction subscribes and starts the
 * network; the initialised notification then sets up each format, and from there load, failure and
 * dismissal notifications decide when the next load is requested. A full-screen show only stores
 * the caller's callback and passes the request on, and the matching hidden notification runs that
 * callback later. Listeners and retry timers hold a pointer to this object, so both have to be
 * gone before it is destroyed.
 */
#include "sdk/ads/ads_max.h"

#include <algorithm>

#include "platform/analytics/analytics.h"
#include "platform/attribution/attribution.h"
#include "platform/core/log.h"
#include "sdk/ads/zintra_app_open_manager.h"
#include "sdk/config/zintra_config.h"

namespace Zintra::Sdk {
namespace {

using Platform::AdErrorCode;
using Platform::AdFormat;
using Platform::AdInfo;
using Platform::AdListener;
using Platform::Log;

std::string CodeName(AdErrorCode code) { return std::string(Platform::ToString(code)); }

}  // namespace

AdsMax::AdsMax() : AdsMax(ZintraConfig::CONFIG(), Platform::AdNetwork::Main()) {}

AdsMax::AdsMax(const ZintraConfig& config, Platform::AdNetwork& network)
    : _network(network),
      _sdkKey(config.maxSdkKey()),
      _interstitialUnit(config.maxInterstitial()),
      _rewardedUnit(config.maxRewarded()),
      _bannerBottomUnit(config.maxBannerBottom()),
      _bannerTopUnit(config.maxBannerTop()),
      _appOpenUnit(config.maxAppOpen()) {
    // These flags are fixed here, and InitializeBanner reads them later, so a banner without a
    // unit is never created or hidden.
    _hasTopBanner = !_bannerTopUnit.empty();
    _hasBottomBanner = !_bannerBottomUnit.empty();
    // Subscribing comes before Initialize below, so the notification cannot arrive while nobody
    // listens.
    _listeners.push_back(_network.AddInitializedListener([this] { OnInitialized(); }));
    // This listener handles revenue alone. The Initialize methods add a second listener for
    // loading and display, so a format can have two entries in _listeners.
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::AppOpen}) {
        AdListener revenue;
        revenue.onRevenuePaid = [this](const AdInfo& info) { OnAdRevenuePaidEvent(info.adUnitId, info); };
        Listen(f, std::move(revenue));
    }
    _network.SetSdkKey(_sdkKey);
    _network.Initialize();
}

AdsMax::~AdsMax() {
    // The listeners capture `this`; one left registered would call into a destroyed object.
    for (auto id : _listeners) _network.RemoveListener(id);
    // The delayed calls capture `this` as well, so a retry that is still waiting has to be
    // cancelled here.
    _tweenInterstitial.Kill();
    _tweenRewardedVideo.Kill();
}

void AdsMax::Listen(AdFormat format, AdListener listener) {
    // The id is kept because the destructor needs it to unsubscribe.
    _listeners.push_back(_network.AddListener(format, std::move(listener)));
}

float AdsMax::RetryDelaySeconds(int attempt) {
    // Attempt 3 gives 1 << 3 = 8 seconds; attempt 9 is clamped to 6 and gives 64. The clamp also
    // keeps the shift valid, since a negative or too large shift count is undefined.
    return static_cast<float>(1 << std::clamp(attempt, 0, MAX_RETRY_EXPONENT));
}

void AdsMax::OnInitialized() {
    Log::Debug("MAX: Initialized");
    InitializeInterstitial();
    InitializeRewarded();
    InitializeBanner();
    InitializeAppOpen();
}

// ---- interstitial ----

void AdsMax::InitializeInterstitial() {
    AdListener l;
    l.onLoaded = [this](const AdInfo&) {
        Log::Debug("MAX: Interstitial is loaded");
        _interstitialRetryAttempt = 0;
    };
    l.onLoadFailed = [this](const std::string&, AdErrorCode code) {
        // The count goes up before the delay is worked out, so the first failure waits 2 seconds,
        // not 1.
        ++_interstitialRetryAttempt;
        const int delay = static_cast<int>(RetryDelaySeconds(_interstitialRetryAttempt));
        Log::Warning("MAX: Interstital load failed with error code " + CodeName(code) + "\nRetrying in " +
                     std::to_string(delay) + "s...");
        // Cancelling the waiting retry first means that two failures close together lead to one
        // reload, timed from the later failure.
        _tweenInterstitial.Kill();
        _tweenInterstitial = Engine::Tween::DelayedCall(static_cast<float>(delay), [this] { LoadInterstitial(); }, true);
    };
    // The reload goes out at once, without back-off, and the retry count stays as it is. If that
    // load fails, onLoadFailed takes over the timing.
    l.onDisplayFailed = [this](const AdInfo&, AdErrorCode code) {
        Log::Warning("MAX: Interstitial failed to display with error code " + CodeName(code));
        LoadInterstitial();
    };
    l.onHidden = [this](const AdInfo&) {
        Log::Debug("MAX: Interstitial dismissed");
        // The handler may start another show, which replaces the callback: run a copy.
        if (auto closed = _onInterstitialClosed) closed();
        LoadInterstitial();
    };
    Listen(AdFormat::Interstitial, std::move(l));
    LoadInterstitial();
}

void AdsMax::LoadInterstitial() {
    if (_interstitialUnit.empty()) return;   // the format is not used
    Log::Debug("MAX: Interstitial is loading...");
    _network.Load(AdFormat::Interstitial, _interstitialUnit);
}

// Readiness is not checked here; callers ask IsInterstitialReady first, as ZintraAdsSdk does. The
// callback is stored before Show so that the dismissal finds it.
void AdsMax::ShowInterstitial(std::function<void()> onClosed) {
    _onInterstitialClosed = std::move(onClosed);
    _network.Show(AdFormat::Interstitial, _interstitialUnit);
}

bool AdsMax::IsInterstitialReady() { return _network.IsReady(AdFormat::Interstitial, _interstitialUnit); }

// ---- rewarded ----

void AdsMax::InitializeRewarded() {
    AdListener l;
    l.onLoaded = [this](const AdInfo&) {
        Log::Debug("MAX: Rewarded Video is loaded");
        _rewardedRetryAttempt = 0;
    };
    l.onLoadFailed = [this](const std::string&, AdErrorCode code) {
        ++_rewardedRetryAttempt;
        const int delay = static_cast<int>(RetryDelaySeconds(_rewardedRetryAttempt));
        Log::Warning("MAX: Rewarded Video load failed with error code " + CodeName(code) + "\nRetrying in " +
                     std::to_string(delay) + "s...");
        _tweenRewardedVideo.Kill();
        _tweenRewardedVideo = Engine::Tween::DelayedCall(static_cast<float>(delay), [this] { LoadRewarded(); }, true);
    };
    l.onDisplayFailed = [this](const AdInfo&, AdErrorCode code) {
        Log::Warning("MAX: Rewarded Video failed to display with error code: " + CodeName(code));
        LoadRewarded();
    };
    l.onDisplayed = [](const AdInfo&) { Log::Debug("MAX: Rewarded Video displayed"); };
    l.onClicked = [](const AdInfo&) { Log::Debug("MAX: Rewarded video clicked"); };
    // The reward is only noted here. The caller hears of it at dismissal, so this notification has
    // to come before onHidden for the video to count as earned.
    l.onRewardReceived = [this](const AdInfo&) {
        Log::Debug("Rewarded Video received reward");
        _rewarded = true;
    };
    l.onHidden = [this](const AdInfo&) {
        Log::Debug("MAX: Rewarded Video dismissed");
        // A copy is run for the same reason as with interstitials: the handler may call
        // ShowRewarded, which replaces the callback and clears _rewarded. The flag is passed by
        // value, so the handler's own argument does not change.
        if (auto closed = _onRewardedClosed) closed(_rewarded);
        LoadRewarded();
    };
    Listen(AdFormat::Rewarded, std::move(l));
    LoadRewarded();
}

void AdsMax::LoadRewarded() {
    if (_rewardedUnit.empty()) return;   // the format is not used
    Log::Debug("MAX: Rewarded video is loading...");
    _network.Load(AdFormat::Rewarded, _rewardedUnit);
}

void AdsMax::ShowRewarded(std::function<void(bool)> onRewarded) {
    _onRewardedClosed = std::move(onRewarded);
    // Cleared before each show; otherwise a reward earned in the previous video would also count
    // for one that is closed early.
    _rewarded = false;
    _network.Show(AdFormat::Rewarded, _rewardedUnit);
}

bool AdsMax::IsRewardedReady() { return _network.IsReady(AdFormat::Rewarded, _rewardedUnit); }

// ---- banners ----

void AdsMax::InitializeBanner() {
    AdListener l;
    l.onLoaded = [this](const AdInfo&) {
        Log::Debug("MAX: Banner loaded");
        if (auto loaded = _onBannerLoaded) loaded();
    };
    // Unlike the full-screen formats, a failed banner load is only logged, and no retry is
    // scheduled by this class.
    l.onLoadFailed = [](const std::string&, AdErrorCode code) {
        Log::Warning("MAX: Banner ad failed to load with error code " + CodeName(code));
    };
    l.onClicked = [](const AdInfo&) { Log::Debug("MAX: Banner ad clicked"); };
    Listen(AdFormat::Banner, std::move(l));

    const Platform::AdColor transparent{0, 0, 0, 0};
    if (_hasBottomBanner) {
        _network.CreateBanner(_bannerBottomUnit, Platform::AdBannerPosition::BottomCenter);
        _network.SetBannerBackgroundColor(_bannerBottomUnit, transparent);
    }
    if (_hasTopBanner) {
        _network.CreateBanner(_bannerTopUnit, Platform::AdBannerPosition::TopCenter);
        _network.SetBannerBackgroundColor(_bannerTopUnit, transparent);
    }
    // The bottom banner is the starting choice. If its unit is empty, _bannerID is empty too, and
    // ShowBanner and HideBanner do nothing until the top banner is selected.
    _bannerID = _bannerBottomUnit;
    if (_hasBottomBanner) _network.HideBanner(_bannerBottomUnit);
    if (_hasTopBanner) _network.HideBanner(_bannerTopUnit);
}

// Only the remembered unit changes; a banner already on screen stays there. To move from bottom to
// top, call HideBanner first, then select Top and call ShowBanner.
void AdsMax::SetBannerPosition(AdsBannerPosition position) {
    if (position == AdsBannerPosition::Top) _bannerID = _bannerTopUnit;
    else if (position == AdsBannerPosition::Bottom) _bannerID = _bannerBottomUnit;
}

void AdsMax::ShowBanner() {
    if (!_bannerID.empty()) _network.ShowBanner(_bannerID);
}

void AdsMax::HideBanner() {
    if (!_bannerID.empty()) _network.HideBanner(_bannerID);
}

// These are fixed sizes chosen by device type, not measured from a loaded banner, so the answer
// does not depend on whether a banner exists.
Engine::Vec2 AdsMax::GetBannerSize() { return _network.IsTablet() ? Engine::Vec2{728, 90} : Engine::Vec2{320, 50}; }

// ---- app-open ----

void AdsMax::InitializeAppOpen() {
    if (_appOpenUnit.empty()) return;
    _network.Load(AdFormat::AppOpen, _appOpenUnit);
    AdListener l;
    // Dismissal requests no new load. The next ShowAppOpen that finds nothing ready does that.
    l.onHidden = [this](const AdInfo&) {
        Log::Debug("MAX: AppOpen OnAdHiddenEvent");
        if (auto closed = _actionAppOpenClose) closed();
    };
    l.onLoaded = [](const AdInfo&) {
        Log::Debug("MAX: AppOpen OnAdLoadedEvent");
        // The manager can be missing, because InitAds creates it after this object and Reset
        // destroys it. The check runs after every app-open load, including those requested by
        // ShowAppOpen.
        if (ZintraAppOpenManager* manager = ZintraAppOpenManager::INSTANCE()) manager->CheckShowAppOpenFirst();
    };
    Listen(AdFormat::AppOpen, std::move(l));
}

void AdsMax::ShowAppOpen(std::function<void()> onClosed) {
    if (_appOpenUnit.empty()) {
        if (onClosed) onClosed();
        return;
    }
    // The load requested here serves a later call; the present one ends without showing anything.
    if (!_network.IsReady(AdFormat::AppOpen, _appOpenUnit)) {
        _network.Load(AdFormat::AppOpen, _appOpenUnit);
        return;
    }
    _actionAppOpenClose = std::move(onClosed);
    _network.Show(AdFormat::AppOpen, _appOpenUnit);
}

// ---- revenue ----

void AdsMax::OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    // Straight to the analytics service, also before its adapter reports itself initialised.
    Platform::Analytics::Main().LogEvent("ad_impression", {
                                                              {"ad_platform", std::string(AD_PLATFORM)},
                                                              {"ad_source", adInfo.networkName},
                                                              {"ad_unit_name", adUnitId},
                                                              {"ad_format", adInfo.placement},
                                                              {"value", adInfo.revenue},
                                                              {"currency", std::string(CURRENCY)},
                                                          });
    LogAdRevenueMax(adInfo);
}

// Takes its values from the same AdInfo as the analytics event, with the revenue passed on
// unchanged, so both services receive the same amount for an impression.
void AdsMax::LogAdRevenueMax(const AdInfo& adInfo) {
    Platform::AttributionAdRevenue record;
    record.source = REVENUE_SOURCE;
    record.revenue = adInfo.revenue;
    record.currency = CURRENCY;
    record.network = adInfo.networkName;
    record.unit = adInfo.adUnitId;
    record.placement = adInfo.placement;
    Platform::Attribution::Main().TrackAdRevenue(record);
}

}  // namespace Zintra::Sdk
