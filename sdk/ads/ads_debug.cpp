/*
 * Answers advert requests without a network: the two full-screen calls log and then run the
 * caller's callback before returning. Empty callbacks are skipped, because calling an empty
 * std::function throws.
 */
#include "sdk/ads/ads_debug.h"

#include "platform/core/log.h"

namespace Zintra::Sdk {

void AdsDebug::ShowInterstitial(std::function<void()> onClosed) {
    Platform::Log::Info("Ads: Show interstitial called");
    if (onClosed) onClosed();
}

void AdsDebug::ShowRewarded(std::function<void(bool)> onRewarded) {
    Platform::Log::Info("Ads: Show reward called");
    if (onRewarded) onRewarded(true);
}

void AdsDebug::ShowBanner() { Platform::Log::Info("Ads: Show banner called"); }

void AdsDebug::HideBanner() { Platform::Log::Info("Ads: Hide banner called"); }

}  // namespace Zintra::Sdk
