#pragma once
// The free-coins popup (template "PopupFreeCoins"), opened by the "+" badge of the top bar's coin
// counter: a rewarded advert (placement Home_Button_Coin) for a handful of coins.
//
//   Watch   the advert button (UIButtonAdReward, placement Home_Button_Coin): a watched advert
//           credits coins() at once and closes the popup; the coin fly-out starts from the
//           button's place once the popup is gone (the top bar hides while this popup is open,
//           and a hidden counter shows no fly-out)
//   Close   closes the popup (so do the back key and a tap on the dimmed background)
//
// The amount is authored in assets/config/FreeCoinsConfig.json (`_coins`; 100 when the asset is
// missing). Stable paths under the popup: Panel/TxtTitle, Panel/TxtContent, Panel/BtnWatch,
// Panel/BtnClose. Main thread only.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/popup/ui_popup_behaviour.h"
#include "framework/singletons/asset_singleton.h"
#include "game/progression/ui_button_ad_reward.h"

namespace Game {

class FreeCoinsConfig : public Zintra::Framework::AssetSingleton<FreeCoinsConfig> {
public:
    static const FreeCoinsConfig& Get();
    int coins() const { return _coins; }

    template <class V>
    void Fields(V& v) {
        v("_coins", _coins);
    }

private:
    int _coins = 100;
};

class FreeCoins final : public Engine::Component {
public:
    static constexpr const char* TEMPLATE = "PopupFreeCoins";

    FreeCoins() = default;
    FreeCoins(const FreeCoins&) = delete;

    // Registers TEMPLATE (again after a renderer change).
    static void RegisterTemplate();

    void setParts(Zintra::Framework::UIPopupBehaviour* popup, UIButtonAdReward* watch, Engine::UI::Button* close);

protected:
    void Awake() override;

private:
    void BtnWatch_Reward(bool isRewarded);
    void BtnClose_OnClick();

    Engine::Ref<Zintra::Framework::UIPopupBehaviour> _popup;
    Engine::Ref<UIButtonAdReward> _btnWatch;
    Engine::Ref<Engine::UI::Button> _btnClose;
};

}  // namespace Game
