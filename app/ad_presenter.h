#pragma once
// The screens of the simulated advert network, built with the engine's UI. Installed on
// Platform::AdNetwork (platform/ads) by InstallAdverts (app/ad_commands.h).
//
// Full-screen adverts cover everything: a root canvas "AdOverlay" on the highest sorting order
// (SORTING_ORDER) holds
//   AdOverlay/Fullscreen                 active while an advert is shown
//     Dim                                dark layer over the whole screen; takes every touch
//     Card                               white rounded card
//       Title                            "Advertisement"
//       Network                          the network that filled the advert
//       Creative                         the advert itself (a tap is the advert's click)
//       Countdown                        whole seconds left, hidden at 0
//       Hint                             what the player may do now
//       BtnClose                         the close button
// Interstitial and app-open adverts can be closed once the countdown reached 0; rewarded
// adverts can be closed at any time and count as watched only when the countdown had reached 0.
// The countdown runs on real time (Engine::Time unscaled), so a paused game does not stop it.
//
// Banners sit on their own root canvas "AdBanners" just below the overlay: one object per
// unit, "AdBanners/Banner_<unit>", a strip across the screen in the banner's background colour
// with the banner ("Creative", labelled "Ad") centred on it, 3 canvas units per dp.
//
// The objects live in the persistent scene, are built on first use and rebuilt if something
// destroyed them (a test's scene teardown). Main thread only.
#include <string>

#include "platform/ads/ad_presenter.h"

namespace App {

class AdOverlayPresenter final : public Platform::IAdPresenter {
public:
    static constexpr int SORTING_ORDER = 30000;
    static constexpr float UNITS_PER_DP = 3;   // a 360 dp wide phone spans the 1080 reference width

    AdOverlayPresenter() = default;
    ~AdOverlayPresenter() override;   // destroys the objects it built
    AdOverlayPresenter(const AdOverlayPresenter&) = delete;
    AdOverlayPresenter& operator=(const AdOverlayPresenter&) = delete;

    void Show(const Platform::AdOverlay& ad, Platform::AdOverlayCallbacks callbacks) override;
    void Hide() override;
    void ShowBanner(const Platform::AdBannerView& banner) override;
    void HideBanner(const std::string& adUnitId) override;

    bool isShowing() const;
    // Seconds left on the shown advert's countdown (0 when none is shown).
    float remainingSeconds() const;

    // Draws the pictures of the advert screens and banners now (else done when the first one
    // shows), e.g. while the splash shows.
    static void PrepareSprites();

    // The object name of a unit's banner ("Banner_" + the unit with '/' replaced).
    static std::string BannerName(const std::string& adUnitId);
};

}  // namespace App
