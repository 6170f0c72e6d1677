#pragma once
// The advert mediation network. On a phone this class would wrap the vendor's mediation SDK;
// here it simulates one: advert units load after a latency and fill at a rate, full-screen
// adverts are put on screen by an IAdPresenter (ad_presenter.h) that a higher floor installs,
// and every step is reported through the notifications the phone SDKs raise.
//
//  [x] SDK key and initialisation (after a latency) with its notification
//  [x] interstitial, rewarded and app-open units: load, is-ready, show; loads finish after a
//      latency and fill at a rate, else fail with a named error code
//  [x] full-screen adverts shown through the presenter, one at a time, with a countdown and a
//      close button; a rewarded advert grants its reward only when watched to the end
//  [x] display failures (not initialised, not ready, another advert on screen, forced)
//  [x] banners at the top or bottom centre with a background colour; a failed banner load is
//      retried by the network after a pause (as the phone SDKs do)
//  [x] revenue per impression with the filling network's name, the unit and the placement
//  [x] the tablet query and the banner size that goes with it
//  [x] forcing the result of the next loads and shows (tests and the automation driver)
//  [ ] native and medium-rectangle adverts, consent, test devices, ad expiry (not needed)
//
// Time. The network has no clock of its own: Update(now) gives it the current real time in
// seconds (the frame loop passes the engine's unscaled time; tests pass what they like). Loads,
// initialisation and invisible adverts finish in the first Update at or after their moment.
//
// Notifications are queued and delivered by Update, in the order they arose, never inside
// the call that caused them; handlers may call the network again (what they cause is
// delivered by the next Update). Listeners are called in the order they were added.
//
// Without a presenter a shown full-screen advert plays invisibly and ends, watched to the
// end, when its countdown has passed. With a presenter the advert waits for the player's
// close, unless a forced outcome ends it.
//
// Settings (read when the network is made, by ReloadSettings and by Reset):
//   ads.fillRate             share of loads that fill, 0..1 (default 1)
//   ads.loadLatency          seconds a load takes (default 1)
//   ads.initLatency          seconds initialisation takes (default 0.5)
//   ads.interstitialSeconds  countdown of an interstitial (default 5)
//   ads.rewardedSeconds      countdown of a rewarded advert (default 15)
//   ads.appOpenSeconds       countdown of an app-open advert (default 3)
//   ads.bannerRetry          seconds before a failed banner load is retried, 0 = never
//                            (default 10)
//   ads.networks             comma-separated names of the networks that fill adverts; each
//                            fill picks one (default "Pebble Ads,Lantern Media,Quill Exchange")
//   ads.revenueInterstitial, ads.revenueRewarded, ads.revenueBanner, ads.revenueAppOpen
//                            US dollars per impression (defaults 0.012, 0.025, 0.0006, 0.008)
//   ads.tablet               whether the device reports itself a tablet (default false)
//
// The SDK key is a secret of the game's account: it is never logged.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ads/ad_presenter.h"
#include "platform/ads/ad_types.h"

namespace Platform {

// Callbacks for the adverts of one format; any may be empty. Which are raised for which
// format: loaded, load failed and revenue paid for all; display failed, displayed, clicked and
// hidden for the full-screen formats; reward received for rewarded adverts; clicked for banners.
struct AdListener {
    std::function<void(const AdInfo&)> onLoaded;
    std::function<void(const std::string& adUnitId, AdErrorCode)> onLoadFailed;
    std::function<void(const AdInfo&, AdErrorCode)> onDisplayFailed;
    std::function<void(const AdInfo&)> onDisplayed;
    std::function<void(const AdInfo&)> onClicked;
    std::function<void(const AdInfo&)> onHidden;
    std::function<void(const AdInfo&)> onRewardReceived;   // before onHidden
    std::function<void(const AdInfo&)> onRevenuePaid;      // after onDisplayed
};

// A forced result for the next loads that finish. `error` empty: they fill.
struct AdForcedLoad {
    std::optional<AdFormat> format;        // empty: any format
    std::optional<AdErrorCode> error;
    int count = 1;                         // loads it applies to; -1: until ClearForced
};

enum class AdShowOutcome {
    WatchToEnd,      // shown; ends by itself when its countdown has passed, watched
    CloseEarly,      // shown; ends in the next Update, not watched
    FailToDisplay,   // not shown: display failed with `error`
};

// A forced outcome for the next full-screen shows.
struct AdForcedShow {
    std::optional<AdFormat> format;        // empty: any full-screen format
    AdShowOutcome outcome = AdShowOutcome::WatchToEnd;
    AdErrorCode error = AdErrorCode::DisplayFailed;   // FailToDisplay only
    int count = 1;                         // shows it applies to; -1: until ClearForced
};

std::string_view ToString(AdShowOutcome outcome);

class AdNetwork {
public:
    using ListenerId = uint64_t;

    AdNetwork();
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    static AdNetwork& Main();

    // ---- set-up ----

    // The account key: 86 characters of letters, digits, '-' and '_'.
    void SetSdkKey(std::string key);
    static bool IsValidSdkKey(std::string_view key);
    // Starts initialisation; it finishes after ads.initLatency and raises the initialised
    // notification. Refused with an error line when the key is missing or malformed (the
    // network then never initialises). Calls after the first accepted one do nothing.
    void Initialize();
    bool isInitialized() const { return _initialized; }
    ListenerId AddInitializedListener(std::function<void()> onInitialized);

    // ---- full-screen adverts (Interstitial, Rewarded, AppOpen) ----

    // Loads an advert for the unit. While it is loading, loaded or on screen, another load of
    // the same unit does nothing. An empty unit fails with InvalidAdUnit, a load before
    // initialisation with NotInitialized (both in the next Update).
    void Load(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    // Puts the loaded advert on screen (the loaded advert is used up either way). Fails to
    // display with NotInitialized, AdNotReady, FullscreenAdAlreadyShowing or a forced code.
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement = "");

    // ---- banners ----

    // Creates (or moves) the banner of the unit, hidden, and starts loading it.
    void CreateBanner(const std::string& adUnitId, AdBannerPosition position);
    void SetBannerBackgroundColor(const std::string& adUnitId, AdColor color);
    // Shows or hides a created banner; a shown banner is drawn once it has loaded, and each
    // time it comes on screen it pays one impression.
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    bool IsTablet() const { return _tablet; }
    void setTablet(bool tablet) { _tablet = tablet; }
    // 728 x 90 on a tablet, else 320 x 50.
    AdSize BannerSize() const;

    // ---- notifications ----

    ListenerId AddListener(AdFormat format, AdListener listener);
    // Removes a listener or an initialised listener; it is not called by deliveries after this.
    void RemoveListener(ListenerId id);

    // ---- frame and screen ----

    // Not owned; nullptr removes it. A newly set presenter is given what is on screen.
    void SetPresenter(IAdPresenter* presenter);
    IAdPresenter* presenter() const { return _presenter; }
    // Moves the network's time to `nowSeconds` (it never goes back), finishes what is due and
    // delivers the queued notifications.
    void Update(double nowSeconds);
    double now() const { return _now; }

    // ---- driving and tuning ----

    void ForceLoad(AdForcedLoad forced);
    void ForceShow(AdForcedShow forced);
    void ClearForced();
    // Ends the full-screen advert on screen as if the player had closed it. Answers whether
    // one was on screen.
    bool CloseShowing(bool watchedToEnd);
    float fillRate() const { return _fillRate; }
    void setFillRate(float rate);
    float loadLatency() const { return _loadLatency; }
    void setLoadLatency(float seconds);
    // Seeds the draws of fills and networks (default seed 1, so runs repeat).
    void Seed(uint64_t seed);
    // Reads the tuning settings again (the process network may be made before start-up has
    // loaded them); overrides made with setFillRate and the like are replaced.
    void ReloadSettings();

    // ---- inspection ----

    bool isShowing() const { return _showing.has_value(); }
    // The advert on screen, when there is one.
    std::optional<AdInfo> showing() const;
    // Everything above as JSON (the driver's `ads state`): initialised, showing, units,
    // banners, forced results.
    nlohmann::json State() const;

    // Forgets everything (units, listeners, forced results, initialisation, time) and reads
    // the settings again; the presenter stays installed. Tests.
    void Reset();

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        UnitState state = UnitState::Idle;
        double due = 0;          // Loading: when the load finishes
        AdInfo info;             // Ready/Showing: the filled advert
        // Banners only.
        AdBannerPosition position = AdBannerPosition::BottomCenter;
        AdColor background{0, 0, 0, 1};
        bool visible = false;
        bool drawn = false;
        double retryAt = -1;     // when a failed load is tried again; -1: not scheduled
    };
    using UnitKey = std::pair<AdFormat, std::string>;
    struct Showing {
        UnitKey key;
        AdInfo info;
        uint64_t token = 0;
        float countdown = 0;
        double endAt = -1;       // when it ends by itself; -1: waits for the player
        bool watchedAtEnd = true;
    };
    struct ListenerEntry {
        ListenerId id;
        std::optional<AdFormat> format;   // empty: an initialised listener
        AdListener listener;
        std::function<void()> onInitialized;
    };

    void StartLoad(Unit& unit, double latency);
    void FinishLoad(const UnitKey& key, Unit& unit);
    void EndShowing(uint64_t token, bool watchedToEnd);
    void DrawBanner(Unit& unit);
    void PresentShowing();
    std::optional<AdForcedLoad> TakeForcedLoad(AdFormat format);
    std::optional<AdForcedShow> TakeForcedShow(AdFormat format);
    double Draw01();
    std::string PickNetwork();
    float CountdownOf(AdFormat format) const;
    double RevenueOf(AdFormat format) const;
    AdBannerView BannerView(const Unit& unit);
    void Notify(std::optional<AdFormat> format, std::function<void(const ListenerEntry&)> call);

    IAdPresenter* _presenter = nullptr;
    double _now = 0;
    std::string _sdkKey;
    bool _initializing = false, _initialized = false;
    double _initDue = 0;

    std::map<UnitKey, Unit> _units;
    std::optional<Showing> _showing;
    uint64_t _nextToken = 1;

    std::vector<ListenerEntry> _listeners;
    ListenerId _nextListener = 1;
    std::vector<std::function<void()>> _pending;

    std::vector<AdForcedLoad> _forcedLoads;
    std::vector<AdForcedShow> _forcedShows;

    float _fillRate = 1, _loadLatency = 1, _initLatency = 0.5f;
    float _interstitialSeconds = 5, _rewardedSeconds = 15, _appOpenSeconds = 3;
    float _bannerRetry = 10;
    double _revenue[4] = {0.012, 0.025, 0.0006, 0.008};
    std::vector<std::string> _networks;
    bool _tablet = false;
    uint64_t _rngState = 1;
};

}  // namespace Platform
