#pragma once
// How the simulated advert network puts adverts on screen. The platform floor cannot draw, so
// a higher floor (the app, with the engine's UI) implements this interface and installs it
// with AdNetwork::SetPresenter. Without a presenter the network plays full-screen adverts
// invisibly (see ad_network.h).
//
// The presenter owns the look and the player's side of an advert; the network owns its
// life. One full-screen advert at most is shown at a time; banners are independent of it and
// of each other (one per advert unit).
//
// Rules the presenter applies to the close button of a full-screen advert:
//   Interstitial, AppOpen  enabled once the countdown has reached 0
//   Rewarded               enabled at once; watchedToEnd is true only when the countdown had
//                          reached 0 before the player closed it
// Main thread only: the network calls in on the main thread and the callbacks must be called
// there (from a button handler, typically).
#include <functional>
#include <string>

#include "platform/ads/ad_types.h"

namespace Platform {

// The player's actions on a shown full-screen advert. Calls after the advert ended (Hide was
// called) are ignored by the network, so a presenter need not guard against late taps.
struct AdOverlayCallbacks {
    std::function<void(bool watchedToEnd)> onClose;   // the close button was pressed
    std::function<void()> onClick;                    // the advert itself was tapped
};

struct AdOverlay {
    AdFormat format = AdFormat::Interstitial;   // never Banner
    std::string adUnitId;
    std::string networkName;
    float countdownSeconds = 5;                 // real seconds before the countdown reaches 0
};

struct AdBannerView {
    std::string adUnitId;
    AdBannerPosition position = AdBannerPosition::BottomCenter;
    AdColor background;      // fills the strip across the screen behind the banner
    AdSize size;             // of the banner itself, centred on the strip (dp)
    std::string networkName;
    std::function<void()> onClick;   // the banner was tapped; ignored once it is hidden
};

class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;

    // Covers the screen with `ad` above everything else and starts its countdown (real
    // time). Replaces any full-screen advert still shown.
    virtual void Show(const AdOverlay& ad, AdOverlayCallbacks callbacks) = 0;
    // Removes the full-screen advert (nothing when none is shown). The network calls it when
    // the advert ends, also right after onClose.
    virtual void Hide() = 0;

    // Draws the banner of `banner.adUnitId`, or updates it when already drawn.
    virtual void ShowBanner(const AdBannerView& banner) = 0;
    // Removes that banner (nothing when it is not drawn).
    virtual void HideBanner(const std::string& adUnitId) = 0;
};

}  // namespace Platform
