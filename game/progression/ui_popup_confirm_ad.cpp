/*
 * Requests an interstitial when a yes or no press closes a confirmation popup. SetAd or Awake
 * hooks the popup's close event and both buttons. On a closing press the close event stamps the
 * current frame, then the button's listener reaches Request, which compares that stamp and the
 * popup's answer before asking for the advert. The order of the listeners therefore matters.
 */
#include "game/progression/ui_popup_confirm_ad.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "framework/popup/ui_popup_helper.h"
#include "game/progression/ads_helper.h"

namespace Game {

using Engine::Delegate;
using Zintra::Framework::UIPopupConfirm;

UIPopupConfirm* UIPopupConfirmAd::CreateConfirm(std::string_view templateName, std::string header, std::string content,
                                                std::function<void(bool)> onConfirm, AdsInterPlacement placement) {
    UIPopupConfirm* popup = Zintra::Framework::UIPopupHelper::CreateConfirm(templateName, std::move(header),
                                                                            std::move(content), std::move(onConfirm));
    if (popup) SetAd(*popup, placement != AdsInterPlacement::Unset, placement);
    return popup;
}

void UIPopupConfirmAd::SetAd(UIPopupConfirm& popup, bool enabled, AdsInterPlacement placement) {
    UIPopupConfirmAd* ad = popup.gameObject().GetComponent<UIPopupConfirmAd>();
    if (!ad) ad = &popup.gameObject().AddComponent<UIPopupConfirmAd>();
    ad->_enabled = enabled;
    ad->_placement = placement;
    // Covers a component that Awake has not hooked yet. One already hooked just takes the new
    // settings, so SetAd can be called again on the same popup.
    if (!ad->_popup.Get()) ad->Hook(popup);
}

void UIPopupConfirmAd::Awake() {
    if (auto* popup = gameObject().GetComponent<UIPopupConfirm>()) Hook(*popup);
}

// Our listeners come after the popup's own, so when they run the popup has already decided
// whether the press closes it; its onClose fires in the same call when it does.
void UIPopupConfirmAd::Hook(UIPopupConfirm& popup) {
    // SetAd and Awake both lead here, and a second pass would connect every listener twice.
    if (_popup.Get()) return;
    _popup = &popup;
    Hold(popup.onClose.Connect(Delegate<>::From<&UIPopupConfirmAd::OnClosing>(*this)));
    if (Engine::UI::Button* b = popup.btnYes()) Hold(b->onClick.Connect(Delegate<>::From<&UIPopupConfirmAd::OnYes>(*this)));
    if (Engine::UI::Button* b = popup.btnNo()) Hold(b->onClick.Connect(Delegate<>::From<&UIPopupConfirmAd::OnNo>(*this)));
}

void UIPopupConfirmAd::OnClosing() { _closingFrame = Engine::Time::frameCount(); }

void UIPopupConfirmAd::OnYes() { Request(true); }

void UIPopupConfirmAd::OnNo() { Request(false); }

void UIPopupConfirmAd::Request(bool yes) {
    UIPopupConfirm* popup = _popup.Get();
    // An ignored press finds the stamp still at -1 or at an earlier frame: closing stamped at
    // frame 120 and a press at 121 request nothing.
    if (!popup || _requested || _closingFrame != Engine::Time::frameCount()) return;
    // If both buttons fire in the closing frame, only the one matching the popup's answer counts.
    if (yes != popup->confirmed()) return;
    // Set even while the advert is disabled, so enabling it later cannot trigger a request for an
    // answer already given.
    _requested = true;
    if (_enabled) AdsHelper::ShowConfirmInterstitial(_placement, yes);
}

}  // namespace Game
