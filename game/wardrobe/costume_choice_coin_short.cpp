/*
 * Chains the coin-shortage pop-up to the one its buttons lead to. A press stores the template name
 * and starts the close; OnDestroy then shows the interstitial for the exit taken and, if a name
 * was stored, creates that pop-up and hands it to the opener.
 */
#include "game/wardrobe/costume_choice_coin_short.h"

#include "framework/popup/ui_popup_helper.h"
#include "game/progression/ads_helper.h"
#include "game/ui/ui_group_open_popup.h"

namespace Game {

void CostumeChoiceCoinShort::Awake() {
    UIPopupBehaviour::Awake();
    if (auto* b = _btnGacha.Get()) Hold(b->onClick.Connect(Engine::Delegate<>::From<&CostumeChoiceCoinShort::BtnGacha_OnClick>(*this)));
    if (auto* b = _btnShop.Get()) Hold(b->onClick.Connect(Engine::Delegate<>::From<&CostumeChoiceCoinShort::BtnShop_OnClick>(*this)));
}

void CostumeChoiceCoinShort::OnDestroy() {
    // Name, opener and closing state are taken into locals before the base class tears down, since
    // the steps after it rely on them.
    const std::string next = std::move(_next);
    Engine::Ref<UIGroupOpenPopup> opener = _groupOpenPopup;
    // Destroyed without closing (its scene unloads): nothing follows.
    const bool closed = isClosing();
    UIPopupBehaviour::OnDestroy();
    if (!closed) return;
    // No stored name means the pop-up was closed by some way other than its two buttons.
    if (next.empty()) {
        AdsHelper::ShowInterstitial(AdsInterPlacement::Costume_Choice_Short_Coin_Close);
        return;
    }
    AdsHelper::ShowInterstitial(next == GACHA_POPUP ? AdsInterPlacement::Costume_Choice_Short_Coin_Gacha
                                                    : AdsInterPlacement::Costume_Choice_Short_Coin_Shop);
    if (auto* popup = Zintra::Framework::UIPopupHelper::Create(next))
        if (UIGroupOpenPopup* o = opener.Get()) o->HandleOpenPopup(*popup);
}

void CostumeChoiceCoinShort::CloseThenOpen(const std::string& templateName) {
    // Checked before the name is stored: a name left behind by a refused close would make a later
    // plain close open that pop-up.
    if (!CanClose()) return;
    _next = templateName;
    ForceClose();
}

}  // namespace Game
