#pragma once
// The colour-option panel: offers the colour variants of the item just picked, each unlockable
// by a rewarded advert. No screen posts EventCostumeChoiceItemColor yet and catalogue items
// carry no variants, so the panel stays hidden in today's game; it is complete for when they
// come.
//
// CostumeChoiceColorOption: hidden when created. On EventCostumeChoiceItemColor with a list
// different from the one shown (as a list object: a new record's list always differs) it takes
// the list and its item and rebuilds; on a successful EventCostumeChoiceUnlock of its item it
// rebuilds. Rebuild: without a list, or when its item is not owned, it hides; otherwise it
// shows, replays its opening animation and fills option k with variant k (picture made once per
// skin key and reused, selected when the variant is its item, lock badge when not owned).
//
// CostumeChoiceColorOptionItem: a rewarded-advert button that skips the advert for an owned
// variant. On a granted reward: the lock hides; a variant not yet owned is unlocked (reports
// UnlockCostume), previewed and the unlock sound plays; then EventCostumeChoiceItemColorConfirm
// is posted and every option marks itself selected exactly when it holds that variant.
//
// CostumeChoiceColorOptionAnimation: the background grows from its start height to 330 units
// at its current width, the options pop from scale 0 to 1 one after the other (authored
// timings, CostumeChoiceConfig). Built once, replayed from the start.
// Subscribe when created, unsubscribe when destroyed. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "engine/ui/rect_transform.h"
#include "game/catalogue/events.h"
#include "game/progression/ui_button_ad_reward.h"

namespace Game {

class CostumePictures;

class CostumeChoiceColorOptionItem final : public UIButtonAdReward {
public:
    CostumeChoiceColorOptionItem() { setPlacement(AdsRewardPlacement::Costume_Choice_Color_Button_Unlock); }

    void setParts(Engine::GameObject* selected, Engine::GameObject* notUnlocked) {
        _objSelected = selected;
        _objNotUnlocked = notUnlocked;
    }
    void setPictures(std::shared_ptr<const CostumePictures> pictures) { _pictures = std::move(pictures); }
    // Shows `variant`; `picture` (owned by the panel's pool) becomes the button's first child.
    void Construct(const Costume* variant, Engine::GameObject* picture, bool selected);
    const Costume* config() const { return _config; }
    void SetSelected(bool selected);
    bool isSelected() const { return _selected; }

    void StaticBus_CostumeChoiceItemColorConfirm(const EventCostumeChoiceItemColorConfirm& e);

protected:
    void Awake() override;
    bool _isSkip() const override { return _config && _config->isUnlocked(); }
    void HandleRewarded(bool isRewarded) override;

private:
    Engine::Ref<Engine::GameObject> _objSelected, _objNotUnlocked;
    std::shared_ptr<const CostumePictures> _pictures;
    std::string _popupCostumeUnlock = "CostumeChoiceUnlockPreview";
    std::string _sfxUnlock = "unlock_sparkle";
    const Costume* _config = nullptr;
    bool _selected = false;
};

class CostumeChoiceColorOptionAnimation final : public Engine::Component {
public:
    void setParts(Engine::UI::RectTransform* background, std::vector<Engine::UI::RectTransform*> items);
    // Plays the opening from the start (builds it the first time).
    void Play();

protected:
    void OnDestroy() override { _sequence.Kill(); }

private:
    Engine::Ref<Engine::UI::RectTransform> _rtBackground;
    std::vector<Engine::Ref<Engine::UI::RectTransform>> _tfItems;
    Engine::Sequence _sequence;
};

class CostumeChoiceColorOption final : public Engine::Component {
public:
    void setItems(std::vector<CostumeChoiceColorOptionItem*> items);
    void setAnimation(CostumeChoiceColorOptionAnimation* animation) { _animation = animation; }
    void setPictures(std::shared_ptr<const CostumePictures> pictures) { _pictures = std::move(pictures); }

    void Rebuild();
    const Costume* costumeConfig() const { return _costumeConfig; }

    void StaticBus_CostumeChoiceItemColor(const EventCostumeChoiceItemColor& e);
    void StaticBus_CostumeChoiceUnlock(const EventCostumeChoiceUnlock& e);

protected:
    void Awake() override;

private:
    Engine::GameObject* Picture(const Costume* variant);

    std::vector<Engine::Ref<CostumeChoiceColorOptionItem>> _items;
    Engine::Ref<CostumeChoiceColorOptionAnimation> _animation;
    std::shared_ptr<const CostumePictures> _pictures;
    std::map<std::string, Engine::Ref<Engine::GameObject>> _costumeObjectPool;
    std::vector<const Costume*> _costumeConfigs;
    const Costume* _costumeConfig = nullptr;
};

}  // namespace Game
