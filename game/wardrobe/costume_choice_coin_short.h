#pragma once
// The coin-shortage pop-up: offers the gacha machine and the shop. Each button closes this
// pop-up and, once it has closed, opens its pop-up (GACHA_POPUP / SHOP_POPUP; placeholders
// until those screens exist) through the screen's pop-up opener, which hides the screen while
// it is open. Main thread only.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "framework/popup/ui_popup_behaviour.h"
#include "game/ui/ui_group_open_popup.h"

namespace Game {

class CostumeChoiceCoinShort final : public Zintra::Framework::UIPopupBehaviour {
public:
    static inline std::string GACHA_POPUP = "CostumeChoiceGachaSoon";
    static inline std::string SHOP_POPUP = "CostumeChoiceShopSoon";

    void setButtons(Engine::UI::Button* gacha, Engine::UI::Button* shop) {
        _btnGacha = gacha;
        _btnShop = shop;
    }
    void setGroupOpenPopup(UIGroupOpenPopup* opener) { _groupOpenPopup = opener; }

    void BtnGacha_OnClick() { CloseThenOpen(GACHA_POPUP); }
    void BtnShop_OnClick() { CloseThenOpen(SHOP_POPUP); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CloseThenOpen(const std::string& templateName);

    Engine::Ref<Engine::UI::Button> _btnGacha, _btnShop;
    Engine::Ref<UIGroupOpenPopup> _groupOpenPopup;
    std::string _next;
};

}  // namespace Game
