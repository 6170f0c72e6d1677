#pragma once
// Gives a confirmation popup an interstitial place: the press of its yes button that closes the
// popup requests the place's text + "_button_yes", the press of its no button the text +
// "_button_no" (AdsHelper::ShowConfirmInterstitial), as closing begins. Presses the popup
// ignores (while it opens or already closes), the back key and a background tap request
// nothing.
//
//   UIPopupConfirmAd::CreateConfirm(template, header, content, onConfirm, placement)
//       opens the confirm popup as UIPopupHelper::CreateConfirm does and sets the place on it
//       (Unset: no advert); answers the popup or nullptr.
//   SetAd(popup, true, placement) / SetAd(popup, false) on a popup made elsewhere.
// Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "framework/popup/ui_popup_confirm.h"
#include "framework/singletons/cached_component.h"
#include "game/progression/ads_placements.h"

namespace Game {

class UIPopupConfirmAd final : public Zintra::Framework::CachedComponent {
public:
    UIPopupConfirmAd() = default;
    UIPopupConfirmAd(const UIPopupConfirmAd& other)
        : CachedComponent(other), _enabled(other._enabled), _placement(other._placement) {}
    UIPopupConfirmAd& operator=(const UIPopupConfirmAd&) = delete;

    static Zintra::Framework::UIPopupConfirm* CreateConfirm(std::string_view templateName, std::string header,
                                                            std::string content, std::function<void(bool)> onConfirm,
                                                            AdsInterPlacement placement);
    static void SetAd(Zintra::Framework::UIPopupConfirm& popup, bool enabled,
                      AdsInterPlacement placement = AdsInterPlacement::Unset);

    bool adEnabled() const { return _enabled; }
    AdsInterPlacement placement() const { return _placement; }

protected:
    void Awake() override;

private:
    void Hook(Zintra::Framework::UIPopupConfirm& popup);
    void OnClosing();
    void OnYes();
    void OnNo();
    void Request(bool yes);

    bool _enabled = false;
    AdsInterPlacement _placement = AdsInterPlacement::Unset;
    Engine::Ref<Zintra::Framework::UIPopupConfirm> _popup;
    int64_t _closingFrame = -1;
    bool _requested = false;
};

}  // namespace Game
