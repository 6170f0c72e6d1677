/*
 * Carries one unlock decision at a time, with _costume as its state: Check sets it, the buttons
 * and bus events act on it, and Unlock or a reloading start clears it. Payment, refusal and cancel
 * all end in Unlock, which tidies the panel before it announces the result. setParts has to run
 * before Awake, which connects to the buttons stored there.
 */
#include "game/wardrobe/costume_choice_unlock.h"

#include <utility>

#include "engine/ui/button.h"
#include "framework/audio/audio_config.h"
#include "framework/audio/audio_manager.h"
#include "framework/popup/ui_popup_helper.h"
#include "game/core/data_resources.h"
#include "game/core/game_state_manager.h"
#include "game/progression/ads_helper.h"
#include "game/progression/ui_button_ad_reward.h"
#include "game/progression/ui_button_coin.h"
#include "game/ui/ui_button_interactable.h"
#include "game/ui/ui_group_open_popup.h"
#include "game/wardrobe/choice_bus.h"
#include "game/wardrobe/costume_choice_back.h"
#include "game/wardrobe/costume_choice_coin_short.h"
#include "game/wardrobe/costume_choice_item_manager.h"
#include "game/wardrobe/costume_choice_unlock_preview.h"
#include "sdk/remoteconfig/remote_config.h"

namespace Game {

using PriceType = CostumePrice::Type;

void CostumeChoiceUnlock::setParts(const Parts& p) {
    _objRoot = p.root;
    _btnAdReward = p.btnAdReward;
    _btnCoin = p.btnCoin;
    _btnCancel = p.btnCancel;
    _objScrollRect = p.scrollRect;
    // Emptied first, so a second call replaces the buttons instead of adding to them.
    _btnInteractables.clear();
    for (UIButtonInteractable* b : p.interactables) _btnInteractables.emplace_back(b);
    _groupOpenPopup = p.groupOpenPopup;
    _back = p.back;
    _itemManager = p.itemManager;
}

void CostumeChoiceUnlock::Awake() {
    Hold(Zintra::Framework::Listen<&CostumeChoiceUnlock::StaticBus_CostumeChoiceTabItem>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceUnlock::StaticBus_CostumeChoiceStart>(*this));
    if (auto* b = _btnAdReward.Get()) Hold(b->eventReward.Connect(Engine::Delegate<bool>::From<&CostumeChoiceUnlock::OnAdReward>(*this)));
    if (auto* b = _btnCoin.Get()) Hold(b->eventPurchase.Connect(Engine::Delegate<bool>::From<&CostumeChoiceUnlock::OnPurchase>(*this)));
    if (auto* go = _btnCancel.Get())
        if (auto* b = go->GetComponent<Engine::UI::Button>())
            Hold(b->onClick.Connect(Engine::Delegate<>::From<&CostumeChoiceUnlock::BtnCancel_OnClick>(*this)));
    ShowPanel(false);
}

// The advert shortcut hides the panel but keeps _costume, so it does not count as waiting; a tab
// press then leaves the pending reward alone.
bool CostumeChoiceUnlock::isWaiting() const {
    const Engine::GameObject* root = _objRoot.Get();
    return root && root->activeSelf() && _costume;
}

void CostumeChoiceUnlock::ShowPanel(bool shown) {
    if (auto* go = _objRoot.Get()) go->SetActive(shown);
}

// List and buttons change together, so every Wait(true) needs a Wait(false) when the decision
// ends, or the screen stays locked.
void CostumeChoiceUnlock::Wait(bool waiting) {
    if (auto* go = _objScrollRect.Get()) go->SetActive(!waiting);
    for (const auto& ref : _btnInteractables)
        if (UIButtonInteractable* b = ref.Get()) b->SetEnabled(!waiting);
}

void CostumeChoiceUnlock::Check(const Costume* costume) {
    if (!enabled() || !costume || costume->isUnlocked()) return;
    ShowPanel(true);
    _costume = costume;
    const CostumePrice price = costume->data().price();
    const PriceType t = price.type();
    const bool wardrobe = GameStateManager::isWardrobe(), pk = GameStateManager::isPK();
    // A Coin item takes this path in the wardrobe alone: there it costs an advert and no coins,
    // while in the other modes it goes on to the coin rules below.
    if ((t == PriceType::Reward || (wardrobe && t == PriceType::Coin)) && Zintra::Sdk::RemoteConfig::CONFIG().enableSkipRewardConfirm()) {
        ShowPanel(false);
        // No screen waits for the advert's answer (a video that fails to display never gives
        // one): the last owned item goes back on now, and an earned reward wears the item then.
        _wearWhenUnlocked = true;
        // The answer may arrive inside Click, so the flag is set and the owned item is put back
        // beforehand. In the other order a granted item would be taken off again.
        if (CostumeChoiceBack* back = _back.Get()) back->Back(costume->type());
        if (UIButtonAdReward* ad = _btnAdReward.Get()) ad->Click();
        else Unlock(false);
        return;
    }
    // In the battle a Coin item waits even when the purse is full: with 1000 coins and a price of
    // 300, nothing is spent until the coin button is pressed.
    if (t != PriceType::Coin || pk) {
        Wait(true);
        if (UIButtonCoin* coin = _btnCoin.Get()) {
            coin->gameObject().SetActive(t == PriceType::Coin);
            if (t == PriceType::Coin) coin->Construct(price.value());
        }
        return;
    }
    ShowPanel(false);
    // Spend both tests and deducts: 1000 coins at a price of 300 leave 700, while 299 stay 299 and
    // the call returns false.
    if (DataResources::Spend(DataResources::coin(), price.value())) {
        Unlock(true);
        return;
    }
    if (auto* popup = Zintra::Framework::UIPopupHelper::Create<CostumeChoiceCoinShort>(SHORT_COIN_POPUP))
        popup->setGroupOpenPopup(_groupOpenPopup.Get());
    // Does not wait for the shortage pop-up, nor depend on its being created: the slot gets its
    // owned item back at once.
    Unlock(false);
}

void CostumeChoiceUnlock::OnAdReward(bool granted) {
    // An answer that comes after the decision was dropped finds no item and changes nothing.
    if (_costume) Unlock(granted);
}

void CostumeChoiceUnlock::OnPurchase(bool paid) {
    if (paid && _costume) Unlock(true);
}

void CostumeChoiceUnlock::BtnCancel_OnClick() {
    if (!_costume) return;
    Unlock(false);
    AdsHelper::ShowInterstitial(AdsInterPlacement::Costume_Choice_Unlock_Button_Cancel);
}

void CostumeChoiceUnlock::StaticBus_CostumeChoiceTabItem(const EventCostumeChoiceTabItem&) {
    if (isWaiting()) Unlock(false);
}

void CostumeChoiceUnlock::StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart& e) {
    if (e.isSkipLoading() || !_costume) return;
    // The screen was left while a decision waited (the top bar's home button): the outfit is
    // reloaded now, so the decision is simply dropped.
    _costume = nullptr;
    // Left set, the flag would make the next cancelled decision skip Back and keep the locked item
    // on.
    _wearWhenUnlocked = false;
    ShowPanel(false);
    Wait(false);
}

void CostumeChoiceUnlock::Unlock(bool isSuccess) {
    const Costume* costume = _costume;
    // The state is copied and cleared before anything is posted, so a handler that calls back into
    // this component finds no open decision.
    const bool wear = std::exchange(_wearWhenUnlocked, false);
    _costume = nullptr;
    ShowPanel(false);
    Wait(false);
    if (!costume) return;
    if (isSuccess) {
        // CostumeData::Unlock reports the UnlockCostume quest condition itself.
        costume->data().Unlock();
        // Posted after the data is unlocked, because Check ignores owned items and so does not ask
        // again when this one is put on.
        if (wear) ChoiceBus::Post(EventCostumeChoiceItem(costume, true));
        Zintra::Framework::AudioManager::Play(Zintra::Framework::AudioConfig::Load(_sfxUnlock));
        if (auto* preview = Zintra::Framework::UIPopupHelper::Create<CostumeChoiceUnlockPreview>(PREVIEW_POPUP)) {
            preview->Construct(costume, _pictures);
            // The listener captures nothing, so it does not need this component to be alive when
            // the preview closes.
            preview->onClosed.AddListener(preview, "closed", [] {
                ChoiceBus::Post(EventCostumeChoiceItemUpdate());
                AdsHelper::ShowInterstitial(AdsInterPlacement::Costume_Choice_Item_Unlock);
            });
        } else {
            // With no preview to wait for, the entries are refreshed at once.
            ChoiceBus::Post(EventCostumeChoiceItemUpdate());
        }
    } else if (CostumeChoiceBack* back = _back.Get(); back && !wear) {
        back->Back(costume->type());   // (an item waiting for an advert was put back already)
    }
    ChoiceBus::Post(EventCostumeChoiceUnlock(isSuccess, costume));
}

}  // namespace Game
