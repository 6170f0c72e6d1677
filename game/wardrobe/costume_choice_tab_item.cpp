/*
 * Turns a press on a tab into a slot announcement on the bus, followed by an advert when one is
 * due. The press does not touch the colour: the tab recolours itself in its bus handler by
 * comparing slots, just as its neighbours do, so one announcement switches the old tab off and the
 * new one on.
 */
#include "game/wardrobe/costume_choice_tab_item.h"

#include "engine/ui/button.h"
#include "framework/popup/ui_popup_helper.h"
#include "game/progression/ads_helper.h"
#include "game/wardrobe/choice_bus.h"
#include "game/wardrobe/costume_choice_tab_recommend.h"
#include "sdk/remoteconfig/remote_config.h"

namespace Game {

void CostumeChoiceTabItem::Awake() {
    Hold(Zintra::Framework::Listen<&CostumeChoiceTabItem::StaticBus_CostumeChoiceTabItem>(*this));
    if (auto* b = gameObject().GetComponent<Engine::UI::Button>())
        Hold(b->onClick.Connect(Engine::Delegate<>::From<&CostumeChoiceTabItem::Btn_OnClick>(*this)));
    if (Engine::UI::Image* bg = _imgBG.Get()) bg->setColor(s_colorDeactive);
}

void CostumeChoiceTabItem::StaticBus_CostumeChoiceTabItem(const EventCostumeChoiceTabItem& e) {
    _active = e.costumeType() == _costumeType;
    if (Engine::UI::Image* bg = _imgBG.Get()) bg->setColor(_active ? s_colorActive : s_colorDeactive);
}

void CostumeChoiceTabItem::Btn_OnClick() {
    ChoiceBus::Post(EventCostumeChoiceTabItem(_costumeType));
    if (!AdsHelper::IsInterstitialDue()) return;
    if (Zintra::Sdk::RemoteConfig::CONFIG().costumeChoiceTabPopup()) {
        if (auto* popup = Zintra::Framework::UIPopupHelper::Create<CostumeChoiceTabRecommend>(RECOMMEND_POPUP)) {
            popup->Construct(_costumeType, _imgIcon ? _imgIcon->sprite() : Engine::Sprite{}, _pictures);
            popup->onClosed.AddListener(popup, "inter", [] { AdsHelper::ShowInterstitial(AdsInterPlacement::Costume_Choice_Button_Tab); });
            // Returning here keeps the interstitial from being shown twice. When the pop-up could
            // not be created, control falls through to the direct call below.
            return;
        }
    }
    AdsHelper::ShowInterstitial(AdsInterPlacement::Costume_Choice_Button_Tab);
}

}  // namespace Game
