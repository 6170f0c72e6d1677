#pragma once
// The unlock panel: when the character has just put on an item the player does not own, asks
// how to pay for it (rewarded advert, coins, or not at all) and ends the decision with
// Unlock(isSuccess).
//
// Check(item), after every equip (nothing when this component is disabled or the item owned).
// With t the item's saved price type:
//   - t Reward, or t Coin in the free wardrobe, and the remote setting enableSkipRewardConfirm
//     on: the advert button is pressed at once and the panel hides (the answer arrives later);
//   - else t not Coin, or the battle: the panel waits: list hidden, the other buttons disabled,
//     the coin button shown only for t Coin (with the price);
//   - else (t Coin, outside the battle): paid at once when the coins suffice (Unlock(true)),
//     otherwise the coin-shortage pop-up opens and Unlock(false).
// While waiting: the advert button ends with its answer, the coin button with a successful
// payment (a failed one keeps waiting), cancel with Unlock(false) and the cancel interstitial,
// a tab press with Unlock(false). A reopening of the screen (not skipping the load) drops a
// waiting decision, since the outfit is loaded afresh.
// Unlock(true): the item's saved data is unlocked (which reports UnlockCostume), the preview
// pop-up opens and the unlock sound plays; when the preview closes EventCostumeChoiceItemUpdate
// is posted and the unlock interstitial shown. Unlock(false): the slot goes back to its last
// owned item (CostumeChoiceBack). Both post EventCostumeChoiceUnlock and restore the list and
// the buttons.
// Everything borrowed is set by the screen builder. Subscribes when created, unsubscribes when
// destroyed. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/catalogue/costume.h"
#include "game/catalogue/events.h"

namespace Game {

class CostumeChoiceBack;
class CostumeChoiceItemManager;
class CostumePictures;
class UIButtonAdReward;
class UIButtonCoin;
class UIButtonInteractable;
class UIGroupOpenPopup;

class CostumeChoiceUnlock : public Engine::Component {
public:
    static constexpr const char* PREVIEW_POPUP = "CostumeChoiceUnlockPreview";
    static constexpr const char* SHORT_COIN_POPUP = "CostumeChoiceCoinShort";

    struct Parts {
        Engine::GameObject* root = nullptr;
        UIButtonAdReward* btnAdReward = nullptr;
        UIButtonCoin* btnCoin = nullptr;
        Engine::GameObject* btnCancel = nullptr;
        Engine::GameObject* scrollRect = nullptr;
        std::vector<UIButtonInteractable*> interactables;
        UIGroupOpenPopup* groupOpenPopup = nullptr;
        CostumeChoiceBack* back = nullptr;
        CostumeChoiceItemManager* itemManager = nullptr;
    };
    void setParts(const Parts& parts);
    void setPictures(std::shared_ptr<const CostumePictures> pictures) { _pictures = std::move(pictures); }
    void setSfxUnlock(std::string sound) { _sfxUnlock = std::move(sound); }

    void Check(const Costume* costume);
    void Unlock(bool isSuccess);
    // The item being decided (null when none).
    const Costume* costume() const { return _costume; }
    bool isWaiting() const;

    void BtnCancel_OnClick();
    void StaticBus_CostumeChoiceTabItem(const EventCostumeChoiceTabItem& e);
    void StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart& e);

protected:
    void Awake() override;

private:
    void OnAdReward(bool granted);
    void OnPurchase(bool paid);
    void ShowPanel(bool shown);
    void Wait(bool waiting);

    Engine::Ref<Engine::GameObject> _objRoot, _btnCancel, _objScrollRect;
    Engine::Ref<UIButtonAdReward> _btnAdReward;
    Engine::Ref<UIButtonCoin> _btnCoin;
    std::vector<Engine::Ref<UIButtonInteractable>> _btnInteractables;
    Engine::Ref<UIGroupOpenPopup> _groupOpenPopup;
    Engine::Ref<CostumeChoiceBack> _back;
    Engine::Ref<CostumeChoiceItemManager> _itemManager;
    std::shared_ptr<const CostumePictures> _pictures;
    std::string _sfxUnlock = "unlock_sparkle";   // an audio config name
    const Costume* _costume = nullptr;
    // The item waits for an advert's answer with the last owned item back on: a reward wears it.
    bool _wearWhenUnlocked = false;
};

}  // namespace Game
