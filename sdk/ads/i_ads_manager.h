#pragma once
// What the advert rules (ZintraAdsSdk) ask of an advert implementation. AdsMax drives the
// mediation network; AdsDebug completes everything at once. Main thread only; callbacks run on
// the main thread, never inside the call that passed them unless the implementation says so.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "sdk/ads/ads_enums.h"

namespace Zintra::Sdk {

class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    // A hook for paid-event reporting (micros, currency); the implementations ignore it.
    virtual void ConstructPaidCallback(std::function<void(int64_t, std::string)> onPaid) = 0;
    // Sets the callback run when a banner has loaded.
    virtual void ConstructBannerLoadedCallback(std::function<void()> onLoaded) = 0;
    // Shows an app-open advert; `onClosed` runs when it is dismissed.
    virtual void ShowAppOpen(std::function<void()> onClosed) = 0;
    // Shows the loaded interstitial; `onClosed` runs when it is dismissed.
    virtual void ShowInterstitial(std::function<void()> onClosed) = 0;
    // Shows the loaded rewarded video; `onRewarded(earned)` runs when it is dismissed.
    virtual void ShowRewarded(std::function<void(bool)> onRewarded) = 0;
    // Chooses which banner the next show/hide addresses.
    virtual void SetBannerPosition(AdsBannerPosition position) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsRewardedReady() = 0;
    virtual bool IsInterstitialReady() = 0;
    // Banner size in device-independent units.
    virtual Engine::Vec2 GetBannerSize() = 0;
};

}  // namespace Zintra::Sdk
