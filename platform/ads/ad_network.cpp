/*
 * Simulates an advert network as a set of per-unit state machines driven by Update. Load and
 * CreateBanner put a unit into Loading with a due time; Update finishes due loads, retries banners
 * and ends a full-screen advert whose end time has come. Show moves a Ready unit to Showing, and
 * EndShowing returns it to Idle, so it must be loaded again. Methods report by queueing through
 * Notify, and Update delivers the queue last, so handlers run outside the call that caused them.
 * Initialize needs a valid key set first, and loads need initialisation to have finished.
 */
#include "platform/ads/ad_network.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace Platform {
namespace {

constexpr size_t SDK_KEY_LENGTH = 86;
constexpr const char* DEFAULT_NETWORKS = "Pebble Ads,Lantern Media,Quill Exchange";

bool IsFullscreen(AdFormat f) { return f != AdFormat::Banner; }

// A non-negative, finite setting; anything else keeps the fallback with a warning.
float SecondsSetting(std::string_view key, float fallback) {
    // Zero passes and means no delay. The finite test is needed beside v < 0, because a NaN
    // compares false and would slip through.
    double v = Settings::GetDouble(key, fallback);
    if (!std::isfinite(v) || v < 0) {
        Log::Warning("setting " + std::string(key) + " must be a number of seconds >= 0; using " +
                     std::to_string(fallback));
        return fallback;
    }
    return static_cast<float>(v);
}

std::vector<std::string> SplitNames(std::string_view text) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in{std::string(text)};
    while (std::getline(in, item, ',')) {
        auto b = item.find_first_not_of(" \t");
        auto e = item.find_last_not_of(" \t");
        // An item of blanks gives npos for both searches and is dropped, so "a, ,b" yields two
        // names. For " ab ", b is 1 and e is 2, so the length is 2 - 1 + 1 = 2.
        if (b != std::string::npos) out.push_back(item.substr(b, e - b + 1));
    }
    return out;
}

// Takes an int because UnitState is private to AdNetwork. NAMES must keep the order of UnitState,
// and s must be one of its values, as the index is not checked.
std::string_view StateName(int s) {
    static constexpr std::string_view NAMES[] = {"idle", "loading", "ready", "showing"};
    return NAMES[s];
}

}  // namespace

std::string_view ToString(AdShowOutcome outcome) {
    switch (outcome) {
        case AdShowOutcome::WatchToEnd: return "WatchToEnd";
        case AdShowOutcome::CloseEarly: return "CloseEarly";
        case AdShowOutcome::FailToDisplay: return "FailToDisplay";
    }
    // Reached only by a value outside the three enumerators; it gives the function a result on
    // every path.
    return "WatchToEnd";
}

AdNetwork::AdNetwork() { ReloadSettings(); }
AdNetwork::~AdNetwork() = default;

AdNetwork& AdNetwork::Main() {
    // Made on the first call, so the constructor reads whatever settings are loaded at that
    // moment.
    static AdNetwork network;
    return network;
}

// Replaces the tuning values but leaves moments already worked out alone: a load in progress keeps
// its due time, and an advert on screen keeps its countdown.
void AdNetwork::ReloadSettings() {
    double fill = Settings::GetDouble("ads.fillRate", 1.0);
    if (!std::isfinite(fill) || fill < 0 || fill > 1) {
        Log::Warning("setting ads.fillRate must be between 0 and 1; using 1");
        fill = 1;
    }
    _fillRate = static_cast<float>(fill);
    _loadLatency = SecondsSetting("ads.loadLatency", 1);
    _initLatency = SecondsSetting("ads.initLatency", 0.5f);
    _interstitialSeconds = SecondsSetting("ads.interstitialSeconds", 5);
    _rewardedSeconds = SecondsSetting("ads.rewardedSeconds", 15);
    _appOpenSeconds = SecondsSetting("ads.appOpenSeconds", 3);
    _bannerRetry = SecondsSetting("ads.bannerRetry", 10);
    // The order of both arrays must match the numeric values of AdFormat, because RevenueOf
    // indexes _revenue with the format itself.
    static constexpr const char* REVENUE_KEYS[] = {"ads.revenueInterstitial", "ads.revenueRewarded",
                                                   "ads.revenueBanner", "ads.revenueAppOpen"};
    static constexpr double REVENUE_DEFAULTS[] = {0.012, 0.025, 0.0006, 0.008};
    for (int i = 0; i < 4; ++i) {
        double v = Settings::GetDouble(REVENUE_KEYS[i], REVENUE_DEFAULTS[i]);
        if (!std::isfinite(v) || v < 0) {
            Log::Warning(std::string("setting ") + REVENUE_KEYS[i] + " must be US dollars >= 0; using the default");
            v = REVENUE_DEFAULTS[i];
        }
        _revenue[i] = v;
    }
    _networks = SplitNames(Settings::GetString("ads.networks", DEFAULT_NETWORKS));
    // A setting such as " , " splits into no names. PickNetwork needs at least one, so the
    // defaults step in.
    if (_networks.empty()) _networks = SplitNames(DEFAULT_NETWORKS);
    _tablet = Settings::GetBool("ads.tablet", false);
}

void AdNetwork::Reset() {
    // Clear the screen before the state: _showing and the drawn flags are what tell which overlays
    // the presenter still has up.
    if (_presenter) {
        if (_showing) _presenter->Hide();
        for (auto& [key, unit] : _units)
            if (unit.drawn) _presenter->HideBanner(key.second);
    }
    _now = 0;
    _sdkKey.clear();
    _initializing = _initialized = false;
    _initDue = 0;
    _units.clear();
    _showing.reset();
    _listeners.clear();
    _pending.clear();
    _forcedLoads.clear();
    _forcedShows.clear();
    // _nextToken and _nextListener are not rewound. An overlay callback from before the reset thus
    // carries a token that no later advert gets, and an old listener id cannot remove a new
    // listener.
    _rngState = 1;
    ReloadSettings();
}

// ---- set-up ----

void AdNetwork::SetSdkKey(std::string key) { _sdkKey = std::move(key); }

bool AdNetwork::IsValidSdkKey(std::string_view key) {
    if (key.size() != SDK_KEY_LENGTH) return false;
    // Explicit ranges keep the test to ASCII and independent of the locale, unlike std::isalnum.
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

void AdNetwork::Initialize() {
    // A refused key leaves both flags false, so Initialize can be called again after a valid key
    // is set.
    if (_initializing || _initialized) return;
    if (!IsValidSdkKey(_sdkKey)) {
        // The key itself is never printed, only what is wrong with its shape.
        Log::Error(_sdkKey.empty() ? "ads: no SDK key was set; the advert network stays off"
                                   : "ads: the SDK key is malformed (" + std::to_string(_sdkKey.size()) +
                                         " characters; 86 letters, digits, '-' or '_' expected); the advert "
                                         "network stays off");
        return;
    }
    _initializing = true;
    _initDue = _now + _initLatency;
}

AdNetwork::ListenerId AdNetwork::AddInitializedListener(std::function<void()> onInitialized) {
    ListenerId id = _nextListener++;
    // The empty format marks an initialised listener. One added after that notification was
    // delivered is not called for it.
    _listeners.push_back({id, std::nullopt, {}, std::move(onInitialized)});
    return id;
}

AdNetwork::ListenerId AdNetwork::AddListener(AdFormat format, AdListener listener) {
    // Both kinds of listener draw ids from the same counter, which is why RemoveListener needs
    // nothing but the id.
    ListenerId id = _nextListener++;
    _listeners.push_back({id, format, std::move(listener), {}});
    return id;
}

void AdNetwork::RemoveListener(ListenerId id) {
    std::erase_if(_listeners, [id](const ListenerEntry& e) { return e.id == id; });
}

// Queues one delivery. The listeners are looked up when it runs, not when the event arises, so a
// listener added after a failed Load but before the next Update still hears of the failure.
void AdNetwork::Notify(std::optional<AdFormat> format, std::function<void(const ListenerEntry&)> call) {
    _pending.push_back([this, format, call = std::move(call)] {
        // A snapshot: listeners added by a handler hear the next notification; removed ones
        // are skipped from the moment they are removed.
        std::vector<ListenerId> ids;
        for (const auto& e : _listeners)
            if (e.format == format) ids.push_back(e.id);
        for (ListenerId id : ids) {
            auto it = std::find_if(_listeners.begin(), _listeners.end(), [id](const ListenerEntry& e) { return e.id == id; });
            if (it == _listeners.end()) continue;
            ListenerEntry copy = *it;   // the handler may remove entries and move the vector
            call(copy);
        }
    });
}

// ---- full-screen adverts ----

void AdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Banner) {
        Log::Warning("ads: banners load through CreateBanner; Load ignored for " + adUnitId);
        return;
    }
    auto fail = [&](AdErrorCode code) {
        // The inner lambda runs in a later Update, when the arguments of Load are gone, so it must
        // hold copies. The outer one runs at once and may use references.
        Notify(format, [adUnitId, code](const ListenerEntry& e) {
            if (e.listener.onLoadFailed) e.listener.onLoadFailed(adUnitId, code);
        });
    };
    if (adUnitId.empty()) return fail(AdErrorCode::InvalidAdUnit);
    if (!_initialized) return fail(AdErrorCode::NotInitialized);
    // The first load of a unit creates its entry, which starts Idle. The two checks above come
    // first, so a refused load leaves no entry behind.
    Unit& unit = _units[{format, adUnitId}];
    if (unit.state != UnitState::Idle) return;   // already loading, loaded or on screen
    StartLoad(unit, _loadLatency);
}

void AdNetwork::StartLoad(Unit& unit, double latency) {
    unit.state = UnitState::Loading;
    // With _now at 2 and a latency of 1 the load is due at 3, and the first Update whose time is 3
    // or more finishes it.
    unit.due = _now + latency;
    // Cancels a scheduled banner retry, since the load now starting takes its place.
    unit.retryAt = -1;
}

bool AdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    // Uses find rather than operator[], so asking about an unknown unit does not create one.
    auto it = _units.find({format, adUnitId});
    return it != _units.end() && it->second.state == UnitState::Ready;
}

void AdNetwork::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    if (!IsFullscreen(format)) {
        Log::Warning("ads: banners show through ShowBanner; Show ignored for " + adUnitId);
        return;
    }
    AdInfo info;
    info.adUnitId = adUnitId;
    info.format = format;
    info.placement = placement;
    auto fail = [&](AdErrorCode code) {
        Notify(format, [info, code](const ListenerEntry& e) {
            if (e.listener.onDisplayFailed) e.listener.onDisplayFailed(info, code);
        });
    };
    if (!_initialized) return fail(AdErrorCode::NotInitialized);
    auto it = _units.find({format, adUnitId});
    // This check comes before the one for another advert on screen. Showing a unit that is itself
    // on screen therefore reports AdNotReady, because its state is Showing.
    if (it == _units.end() || it->second.state != UnitState::Ready) return fail(AdErrorCode::AdNotReady);
    // The unit stays Ready here and can be shown once the other advert has ended.
    if (_showing) return fail(AdErrorCode::FullscreenAdAlreadyShowing);

    Unit& unit = it->second;
    info.networkName = unit.info.networkName;
    info.revenue = unit.info.revenue;
    // Taken after the checks above, so a show refused by them does not use up a forced outcome.
    auto forced = TakeForcedShow(format);
    if (forced && forced->outcome == AdShowOutcome::FailToDisplay) {
        unit.state = UnitState::Idle;   // the loaded advert is spent
        return fail(forced->error);
    }

    unit.state = UnitState::Showing;
    // Keeps the network and revenue chosen at load time and adds the placement of this show.
    unit.info = info;
    Showing s;
    s.key = it->first;
    s.info = info;
    s.token = _nextToken++;
    s.countdown = CountdownOf(format);
    // Decides whether the advert ends by itself. For a rewarded advert shown at 20 with a
    // countdown of 15, CloseEarly sets endAt to 20, so the next Update ends it unwatched; a forced
    // WatchToEnd or a missing presenter sets 35. Otherwise endAt stays -1 and the advert waits for
    // the presenter's onClose.
    if (forced && forced->outcome == AdShowOutcome::CloseEarly) {
        s.endAt = _now;
        s.watchedAtEnd = false;
    } else if (forced || !_presenter) {
        s.endAt = _now + s.countdown;
    }
    _showing = s;
    Notify(format, [info](const ListenerEntry& e) {
        if (e.listener.onDisplayed) e.listener.onDisplayed(info);
    });
    Notify(format, [info](const ListenerEntry& e) {
        if (e.listener.onRevenuePaid) e.listener.onRevenuePaid(info);
    });
    // Comes last because PresentShowing reads _showing, and so that a close reported straight from
    // the presenter queues its notifications after displayed and revenue paid.
    PresentShowing();
}

void AdNetwork::PresentShowing() {
    if (!_presenter || !_showing) return;
    AdOverlay overlay;
    overlay.format = _showing->info.format;
    overlay.adUnitId = _showing->info.adUnitId;
    overlay.networkName = _showing->info.networkName;
    overlay.countdownSeconds = _showing->countdown;
    // The callbacks carry the token by value so that one kept by the presenter past the end of its
    // advert cannot act on the next. They also hold this, so they must not be called once the
    // network is destroyed.
    const uint64_t token = _showing->token;
    AdOverlayCallbacks callbacks;
    callbacks.onClose = [this, token](bool watched) { EndShowing(token, watched); };
    callbacks.onClick = [this, token] {
        if (!_showing || _showing->token != token) return;
        AdInfo info = _showing->info;
        Notify(info.format, [info](const ListenerEntry& e) {
            if (e.listener.onClicked) e.listener.onClicked(info);
        });
    };
    _presenter->Show(overlay, std::move(callbacks));
}

void AdNetwork::EndShowing(uint64_t token, bool watchedToEnd) {
    if (!_showing || _showing->token != token) return;   // a late tap on an ended advert
    Showing s = std::move(*_showing);
    // Cleared before anything else happens, so a second close with the same token, for instance
    // from within Hide below, returns at the top.
    _showing.reset();
    if (auto it = _units.find(s.key); it != _units.end()) it->second.state = UnitState::Idle;
    const AdInfo info = s.info;
    // Queued before onHidden, so a handler learns of the reward before it hears that the advert is
    // gone.
    if (info.format == AdFormat::Rewarded && watchedToEnd)
        Notify(info.format, [info](const ListenerEntry& e) {
            if (e.listener.onRewardReceived) e.listener.onRewardReceived(info);
        });
    Notify(info.format, [info](const ListenerEntry& e) {
        if (e.listener.onHidden) e.listener.onHidden(info);
    });
    // Called for each way of ending: the player's close, the countdown and CloseShowing.
    if (_presenter) _presenter->Hide();
}

bool AdNetwork::CloseShowing(bool watchedToEnd) {
    if (!_showing) return false;
    EndShowing(_showing->token, watchedToEnd);
    return true;
}

std::optional<AdInfo> AdNetwork::showing() const {
    if (!_showing) return std::nullopt;
    return _showing->info;
}

// ---- banners ----

void AdNetwork::CreateBanner(const std::string& adUnitId, AdBannerPosition position) {
    if (adUnitId.empty()) {
        Notify(AdFormat::Banner, [](const ListenerEntry& e) {
            if (e.listener.onLoadFailed) e.listener.onLoadFailed("", AdErrorCode::InvalidAdUnit);
        });
        return;
    }
    // try_emplace leaves an existing banner as it is. A repeated call changes its position and
    // starts no second load.
    auto [it, created] = _units.try_emplace({AdFormat::Banner, adUnitId});
    Unit& unit = it->second;
    unit.position = position;
    if (unit.drawn) DrawBanner(unit);   // moved
    if (!created) return;
    if (!_initialized) {
        // Not an error of the unit: tried again once the pause has passed.
        Notify(AdFormat::Banner, [adUnitId](const ListenerEntry& e) {
            if (e.listener.onLoadFailed) e.listener.onLoadFailed(adUnitId, AdErrorCode::NotInitialized);
        });
        // With a pause of 0 retryAt stays -1, which Update reads as no retry.
        if (_bannerRetry > 0) unit.retryAt = _now + _bannerRetry;
        return;
    }
    StartLoad(unit, _loadLatency);
}

void AdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) {
    auto it = _units.find({AdFormat::Banner, adUnitId});
    if (it == _units.end()) {
        Log::Warning("ads: no banner was created for the unit " + adUnitId);
        return;
    }
    // Kept even when the banner is not drawn; the next view built for it picks the colour up.
    it->second.background = color;
    if (it->second.drawn) DrawBanner(it->second);
}

void AdNetwork::ShowBanner(const std::string& adUnitId) {
    auto it = _units.find({AdFormat::Banner, adUnitId});
    if (it == _units.end()) {
        Log::Warning("ads: no banner was created for the unit " + adUnitId);
        return;
    }
    Unit& unit = it->second;
    // visible is what the game asked for, drawn is what is on screen. If the load has not
    // finished, setting visible is enough: FinishLoad draws the banner when it fills.
    unit.visible = true;
    if (unit.state == UnitState::Ready && !unit.drawn) DrawBanner(unit);
}

void AdNetwork::HideBanner(const std::string& adUnitId) {
    auto it = _units.find({AdFormat::Banner, adUnitId});
    if (it == _units.end()) {
        Log::Warning("ads: no banner was created for the unit " + adUnitId);
        return;
    }
    Unit& unit = it->second;
    unit.visible = false;
    if (unit.drawn) {
        // The unit stays Ready, so showing it again needs no load. Clearing drawn makes that next
        // show count as a new impression.
        unit.drawn = false;
        if (_presenter) _presenter->HideBanner(adUnitId);
    }
}

AdBannerView AdNetwork::BannerView(const Unit& unit) {
    AdBannerView view;
    view.adUnitId = unit.info.adUnitId;
    view.position = unit.position;
    view.background = unit.background;
    view.size = BannerSize();
    view.networkName = unit.info.networkName;
    // The click handler looks the unit up again by id instead of keeping a reference, because
    // Reset may have removed the unit by then. A click on a hidden banner is ignored.
    const std::string id = unit.info.adUnitId;
    view.onClick = [this, id] {
        auto it = _units.find({AdFormat::Banner, id});
        if (it == _units.end() || !it->second.drawn) return;
        AdInfo info = it->second.info;
        Notify(AdFormat::Banner, [info](const ListenerEntry& e) {
            if (e.listener.onClicked) e.listener.onClicked(info);
        });
    };
    return view;
}

void AdNetwork::DrawBanner(Unit& unit) {
    // Must be read before drawn is set. It tells a banner coming on screen, which pays revenue,
    // from a redraw after a move or colour change, which does not.
    const bool impression = !unit.drawn;
    unit.drawn = true;
    if (_presenter) _presenter->ShowBanner(BannerView(unit));
    if (impression) {
        AdInfo info = unit.info;
        Notify(AdFormat::Banner, [info](const ListenerEntry& e) {
            if (e.listener.onRevenuePaid) e.listener.onRevenuePaid(info);
        });
    }
}

AdSize AdNetwork::BannerSize() const { return _tablet ? AdSize{728, 90} : AdSize{320, 50}; }

// ---- frame ----

void AdNetwork::SetPresenter(IAdPresenter* presenter) {
    // Setting the same presenter again must not hide and redraw what it already has up.
    if (presenter == _presenter) return;
    if (_presenter) {
        if (_showing) _presenter->Hide();
        for (auto& [key, unit] : _units)
            if (unit.drawn) _presenter->HideBanner(key.second);
    }
    _presenter = presenter;
    // The full countdown starts from now, whatever has already passed: 15 seconds removed from the
    // screen at 40 end at 55. watchedAtEnd is true for such an advert, so a rewarded one still
    // pays its reward.
    if (!_presenter) {
        // Nobody can close what is on screen now: let it play out invisibly.
        if (_showing && _showing->endAt < 0) _showing->endAt = _now + _showing->countdown;
        return;
    }
    // The new presenter gets the drawn banners without a new impression, since DrawBanner is
    // bypassed, then the full-screen advert with its full countdown. An endAt already set stays in
    // force.
    for (auto& [key, unit] : _units)
        if (unit.drawn) _presenter->ShowBanner(BannerView(unit));
    PresentShowing();
}

void AdNetwork::Update(double nowSeconds) {
    // An earlier time leaves _now as it was, and a NaN or infinity is ignored; due work and queued
    // notifications are still handled.
    if (std::isfinite(nowSeconds)) _now = std::max(_now, nowSeconds);

    // Done before the units are visited, so a banner whose retry is due can start loading in this
    // same Update.
    if (_initializing && _initDue <= _now) {
        _initializing = false;
        _initialized = true;
        _pending.push_back([this] {
            // The functions are copied out first, so a handler may add or remove listeners without
            // disturbing the loop.
            std::vector<std::function<void()>> calls;
            for (const auto& e : _listeners)
                if (!e.format && e.onInitialized) calls.push_back(e.onInitialized);
            for (auto& c : calls) c();
        });
    }

    // Units are visited in key order, which fixes the order in which they take random draws. The
    // finish test precedes the retry test, so a retried load waits for a later Update even when
    // the latency is 0.
    for (auto& [key, unit] : _units) {
        if (unit.state == UnitState::Loading && unit.due <= _now) FinishLoad(key, unit);
        if (key.first == AdFormat::Banner && unit.state == UnitState::Idle && unit.retryAt >= 0 &&
            unit.retryAt <= _now) {
            if (_initialized) StartLoad(unit, _loadLatency);
            else unit.retryAt = _now + _bannerRetry;
        }
    }

    if (_showing && _showing->endAt >= 0 && _showing->endAt <= _now)
        EndShowing(_showing->token, _showing->watchedAtEnd);

    // What handlers cause now is delivered by the next Update, so a handler that reloads on
    // every failure cannot spin this loop.
    std::vector<std::function<void()>> batch;
    // Swapping also keeps the loop below valid: handlers append to _pending, which could otherwise
    // reallocate while it is being walked.
    batch.swap(_pending);
    for (auto& deliver : batch) deliver();
}

void AdNetwork::FinishLoad(const UnitKey& key, Unit& unit) {
    const AdFormat format = key.first;
    std::optional<AdErrorCode> error;
    // A forced result skips the fill draw, so it shifts the sequence that later loads see. With a
    // rate of 0.25 a draw of 0.2 fills and 0.25 does not; a rate of 0 fills nothing.
    if (auto forced = TakeForcedLoad(format)) error = forced->error;
    else if (Draw01() >= _fillRate) error = AdErrorCode::NoFill;

    if (error) {
        unit.state = UnitState::Idle;
        if (format == AdFormat::Banner && _bannerRetry > 0) unit.retryAt = _now + _bannerRetry;
        const std::string id = key.second;
        const AdErrorCode code = *error;
        Notify(format, [id, code](const ListenerEntry& e) {
            if (e.listener.onLoadFailed) e.listener.onLoadFailed(id, code);
        });
        return;
    }
    unit.state = UnitState::Ready;
    // PickNetwork takes a further draw, so an unforced fill uses two and a failure one. The
    // placement stays empty until Show supplies it.
    unit.info = AdInfo{key.second, format, PickNetwork(), "", RevenueOf(format)};
    AdInfo info = unit.info;
    Notify(format, [info](const ListenerEntry& e) {
        if (e.listener.onLoaded) e.listener.onLoaded(info);
    });
    // ShowBanner was called before the load finished. Drawing after the notification above puts
    // onLoaded ahead of onRevenuePaid.
    if (format == AdFormat::Banner && unit.visible) DrawBanner(unit);
}

// ---- driving and tuning ----

void AdNetwork::ForceLoad(AdForcedLoad forced) {
    // A count of 0 must not be stored: TakeForcedLoad counts down positive values alone, so the
    // entry would apply without end, as -1 does.
    if (forced.count == 0) return;
    _forcedLoads.push_back(std::move(forced));
}

void AdNetwork::ForceShow(AdForcedShow forced) {
    if (forced.count == 0) return;
    if (forced.format == AdFormat::Banner) {
        Log::Warning("ads: banners have no show outcome to force");
        return;
    }
    _forcedShows.push_back(std::move(forced));
}

void AdNetwork::ClearForced() {
    _forcedLoads.clear();
    _forcedShows.clear();
}

// The oldest entry that fits the format wins, and entries for other formats keep their place. A
// count of 2 serves two loads: the first leaves 1, the second reaches 0 and erases the entry.
std::optional<AdForcedLoad> AdNetwork::TakeForcedLoad(AdFormat format) {
    for (auto it = _forcedLoads.begin(); it != _forcedLoads.end(); ++it) {
        if (it->format && *it->format != format) continue;
        AdForcedLoad taken = *it;
        if (it->count > 0 && --it->count == 0) _forcedLoads.erase(it);
        return taken;
    }
    return std::nullopt;
}

std::optional<AdForcedShow> AdNetwork::TakeForcedShow(AdFormat format) {
    for (auto it = _forcedShows.begin(); it != _forcedShows.end(); ++it) {
        if (it->format && *it->format != format) continue;
        AdForcedShow taken = *it;
        // Erasing invalidates the iterator, so the result was copied beforehand and the function
        // returns at once.
        if (it->count > 0 && --it->count == 0) _forcedShows.erase(it);
        return taken;
    }
    return std::nullopt;
}

void AdNetwork::setFillRate(float rate) {
    if (!std::isfinite(rate)) return;
    // Out-of-range rates go to the nearest end, so -0.5 gives 0, whereas ReloadSettings replaces
    // such a value with 1.
    _fillRate = std::clamp(rate, 0.0f, 1.0f);
}

void AdNetwork::setLoadLatency(float seconds) {
    // Affects loads started from now on; those in progress have their due time already.
    if (std::isfinite(seconds) && seconds >= 0) _loadLatency = seconds;
}

// Runs repeat when the seed and the order of draws are both the same, so an extra load changes the
// draws after it.
void AdNetwork::Seed(uint64_t seed) { _rngState = seed; }

// splitmix64: small, fast and the same on every platform, so seeded runs repeat.
double AdNetwork::Draw01() {
    uint64_t z = (_rngState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Dropping 11 bits leaves 53, which a double holds exactly. Scaling by 2^-53 gives a value
    // from 0 up to but not including 1, so a fill rate of 1 cannot miss.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

std::string AdNetwork::PickNetwork() {
    // With three names a draw of 0.5 gives 1.5, cut to index 1, the second name. The min below
    // guards against the product rounding up to the size.
    size_t i = static_cast<size_t>(Draw01() * static_cast<double>(_networks.size()));
    return _networks[std::min(i, _networks.size() - 1)];
}

float AdNetwork::CountdownOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Rewarded: return _rewardedSeconds;
        case AdFormat::AppOpen: return _appOpenSeconds;
        // Serves interstitials; banners do not get here, since Show turns them away first.
        default: return _interstitialSeconds;
    }
}

double AdNetwork::RevenueOf(AdFormat format) const { return _revenue[static_cast<int>(format)]; }

// ---- inspection ----

nlohmann::json AdNetwork::State() const {
    nlohmann::json out;
    out["initialized"] = _initialized;
    out["now"] = _now;
    out["fillRate"] = _fillRate;
    out["loadLatency"] = _loadLatency;
    if (_showing) {
        out["showing"] = {{"format", ToString(_showing->info.format)},
                          {"unit", _showing->info.adUnitId},
                          {"placement", _showing->info.placement},
                          {"network", _showing->info.networkName}};
    } else {
        out["showing"] = nullptr;
    }
    out["units"] = nlohmann::json::array();
    for (const auto& [key, unit] : _units) {
        nlohmann::json u = {{"format", ToString(key.first)},
                            {"unit", key.second},
                            {"state", StateName(static_cast<int>(unit.state))}};
        // A unit keeps the info of its last advert after that advert is spent, so the name is
        // given just for states in which it is current.
        if (unit.state == UnitState::Ready || unit.state == UnitState::Showing) u["network"] = unit.info.networkName;
        if (key.first == AdFormat::Banner) {
            u["position"] = ToString(unit.position);
            u["visible"] = unit.visible;
            u["drawn"] = unit.drawn;
        }
        out["units"].push_back(std::move(u));
    }
    // The counts listed are what remains of each entry, not what was first asked for; a negative
    // one has no limit.
    out["forcedLoads"] = nlohmann::json::array();
    for (const auto& f : _forcedLoads)
        out["forcedLoads"].push_back({{"format", f.format ? nlohmann::json(ToString(*f.format)) : nlohmann::json("any")},
                                      {"result", f.error ? ToString(*f.error) : "Fill"},
                                      {"count", f.count}});
    out["forcedShows"] = nlohmann::json::array();
    for (const auto& f : _forcedShows)
        out["forcedShows"].push_back({{"format", f.format ? nlohmann::json(ToString(*f.format)) : nlohmann::json("any")},
                                      {"outcome", ToString(f.outcome)},
                                      {"count", f.count}});
    return out;
}

}  // namespace Platform
