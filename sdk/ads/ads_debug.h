#pragma once
// An advert implementation without the mediation network, for running without adverts: every
// full-screen request completes at once, inside the call (an interstitial closes, a rewarded
// video grants its reward), both readiness queries answer true, banners only log, and an
// app-open request never completes. ZintraAdsSdk always installs AdsMax; this class is for
// builds and tests that choose it. Main thread only.
#include "sdk/ads/i_ads_manager.h"

namespace Zintra::Sdk {

class AdsDebug final : public IAdsManager {
public:
    void ConstructPaidCallback(std::function<void(int64_t, std::string)>) override {}
    void ConstructBannerLoadedCallback(std::function<void()>) override {}
    void ShowAppOpen(std::function<void()>) override {}
    // Logs "Ads: Show interstitial called" and runs `onClosed`.
    void ShowInterstitial(std::function<void()> onClosed) override;
    // Logs "Ads: Show reward called" and runs `onRewarded(true)`.
    void ShowRewarded(std::function<void(bool)> onRewarded) override;
    void SetBannerPosition(AdsBannerPosition) override {}
    void ShowBanner() override;   // logs "Ads: Show banner called"
    void HideBanner() override;   // logs "Ads: Hide banner called"
    bool IsRewardedReady() override { return true; }
    bool IsInterstitialReady() override { return true; }
    Engine::Vec2 GetBannerSize() override { return {0, 0}; }
};

}  // namespace Zintra::Sdk
