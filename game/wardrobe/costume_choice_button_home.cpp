/*
 * Asks before leaving the screen and posts the return home on yes. The button's own press and the
 * top bar's home event both end in Button_OnClick, which takes its question and advert placement
 * from the game mode.
 */
#include "game/wardrobe/costume_choice_button_home.h"

#include "framework/popup/ui_popup_confirm.h"
#include "framework/popup/ui_popup_helper.h"
#include "game/core/game_state_manager.h"
#include "game/progression/ads_helper.h"
#include "game/wardrobe/choice_bus.h"
#include "platform/locale/localization.h"

namespace Game {

const char* CostumeChoiceButtonHome::QuestionKey() {
    if (GameStateManager::isCosplay()) return "wardrobe.exit.cosplay";
    if (GameStateManager::isPK()) return "wardrobe.exit.pk";
    return "wardrobe.exit.wardrobe";
}

// Tests the modes in the same order as QuestionKey, with the wardrobe as the fallback for whatever
// is left; a new mode needs a case in both.
AdsInterPlacement CostumeChoiceButtonHome::ExitPlacement() {
    if (GameStateManager::isCosplay()) return AdsInterPlacement::Costume_Choice_Exit_Cosplay;
    if (GameStateManager::isPK()) return AdsInterPlacement::Costume_Choice_Exit_PK;
    return AdsInterPlacement::Costume_Choice_Exit_Wardrobe;
}

void CostumeChoiceButtonHome::Awake() {
    UIButtonBase::Awake();
    Hold(Zintra::Framework::Listen<&CostumeChoiceButtonHome::StaticBus_TopHome>(*this));
}

void CostumeChoiceButtonHome::StaticBus_TopHome(const EventTopHome& e) {
    // A hidden button leaves the event unhandled, so another listener can still take it; an event
    // already taken must not open a second pop-up.
    if (e.handled() || !gameObject().activeInHierarchy()) return;
    e.setHandled();
    Button_OnClick();
}

void CostumeChoiceButtonHome::Button_OnClick() {
    // Read at the press and captured by value, so the answer reports the mode in which the
    // question was asked, and the callback does not depend on this button still existing.
    const AdsInterPlacement placement = ExitPlacement();
    auto& l10n = Platform::Localization::Main();
    Zintra::Framework::UIPopupHelper::CreateConfirm(_popupConfirm, l10n.Get("common.btn.home"), l10n.Get(QuestionKey()),
                                                    [placement](bool yes) {
                                                        AdsHelper::ShowConfirmInterstitial(placement, yes);
                                                        if (yes) ChoiceBus::Post(EventHomeStart(true));
                                                    });
}

}  // namespace Game
