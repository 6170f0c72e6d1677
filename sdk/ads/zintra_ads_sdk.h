#pragma once
// The SDK's one door to advertising. Screens ask it for an interstitial, a rewarded video, an
// app-open advert or a banner; it decides whether the advert may be shown now, logs the attempt
// and its outcome ("log_ads", ZintraAdsLog) and hands the request to the advert implementation
// (IAdsManager; AdsMax once InitAds has run).
//
// Time bases:
//   seconds since first open  AppUtils::SecondsSinceFirstOpen() (wall clock, whole seconds),
//                             compared as a 32-bit float
//   real time                 Engine::Time::realtimeSinceStartup(): unscaled seconds since the
//                             start of this run
// lastTimeShowInter() is the real time of the last start or end of any full-screen advert
// (interstitial, rewarded or app-open); 0 = none in this run, so gaps count from the launch.
//
// Rules:
//   interstitial  refused with freeAds off when: adverts are removed, less than the first stage
//                 start (RemoteConfig::GetTimeStartToShowInterstitial) has passed since first
//                 open, less than the stage's gap (GetTimeBetweenShowInterstitial) has passed
//                 since lastTimeShowInter (logged "Interstitial not show: ..."), no manager or
//                 nothing loaded, or the placement is in the block list. With freeAds on it
//                 "succeeds" without showing anything.
//   rewarded      ignores time rules, block list and removed adverts; restarts the interstitial
//                 gap. freeAds grants the reward at once.
//   app-open      not before GetTimeStartToShowAppOpen seconds since first open, nor within
//                 APP_OPEN_GAP seconds of real time after another full-screen advert (logged
//                 "AppOpen not show: ..."); ignores freeAds, removed adverts, the block list, and
//                 is not logged to the event log.
//   banner        freeAds off, adverts not removed, GetTimeStartToShowBanner seconds since first
//                 open passed.
//
// Every callback runs on the main thread. Static state; main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "sdk/ads/ads_enums.h"
#include "sdk/ads/i_ads_manager.h"
#include "sdk/config/log_value.h"

namespace Zintra::Sdk {

class ZintraAdsSdk {
public:
    static constexpr float APP_OPEN_GAP = 30;   // seconds of real time; fixed

    // Logs "ZintraAdsSdk Init", installs an AdsMax (which starts the mediation network) and
    // makes the scene object "ZintraAppOpen" with its ZintraAppOpenManager. Called once by the
    // SDK start-up, as its last service; a second call does nothing.
    static void InitAds();

    // When on, no interstitial and no banner is shown. Held in memory only; the game sets it
    // at every start from its saved flag.
    static void SetRemoveAds(bool removeAds) { s_isRemoveAds = removeAds; }
    static bool isRemoveAds() { return s_isRemoveAds; }

    // Answers whether an interstitial was handed to the manager (or freeAds is on). The caller
    // is not told when it closes.
    static bool ShowInterstitial(std::string_view placement, const KeyValues& parameters = {});
    // `onReward` (may be empty) runs once with true when the reward was earned, else false;
    // never when the video fails to display.
    static void ShowRewarded(std::function<void(bool)> onReward, std::string_view placement,
                             const KeyValues& parameters = {});
    // `actionComplete` (may be empty) runs when the advert closes, or at once when a rule
    // refuses it. Without a manager, or when the manager has nothing loaded, it never runs.
    static void ShowAppOpen(std::function<void()> actionComplete);

    // Whether ShowInterstitial would pass its time, removed-adverts and readiness tests now
    // (the block list is not consulted).
    static bool CheckNeedShowInterstitial();
    // The time rules for interstitials alone (may log the gap line).
    static bool IsInterstitialOKToShow();
    static bool IsInterstitialReady();
    static bool IsRewardedReady();

    // Shows the banner at Top or Bottom when the banner rules allow.
    static void ShowBanner(AdsBannerPosition position);
    // Hides the banner last addressed.
    static void HideBanner();
    static void SetBannerPosition(AdsBannerPosition position);
    // The manager's answer; (1, 1) without a manager.
    static Engine::Vec2 GetBannerSize();
    static bool IsBannerOKToShow();
    static bool IsBannerLoaded() { return s_isBannerLoaded; }

    // The implementation in use, or nullptr before InitAds.
    static IAdsManager* adsManager();
    static float lastTimeShowInter() { return s_lastTimeShowInter; }

    // Installs another implementation (AdsDebug, tests); nullptr removes it.
    static void SetAdsManager(std::unique_ptr<IAdsManager> manager);
    // Back to the state before InitAds: no manager, no app-open object, flags cleared (tests).
    static void Reset();

private:
    static float Now();
    static float SecondsSinceFirstOpen();

    static inline float s_lastTimeShowInter = 0;
    static inline bool s_isBannerLoaded = false;
    static inline bool s_isRemoveAds = false;
};

}  // namespace Zintra::Sdk
