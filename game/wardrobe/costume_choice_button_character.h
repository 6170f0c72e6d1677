#pragma once
// The reset and shuffle side buttons: rewarded-advert buttons with a saved number of free uses.
// While uses are left a press is free (no advert) and spends one; at 0 a press shows the
// button's rewarded advert. A granted reward lowers the count (never below 0) and posts the
// button's record; a refused or failed advert changes nothing. The count text, count badge
// (count > 0) and advert badge (count <= 0) are refreshed when the button starts and after
// every outcome. Main thread only.
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/progression/ui_button_ad_reward.h"

namespace Game {

class CostumeChoiceButtonCharacter : public UIButtonAdReward {
public:
    void setParts(Engine::UI::Text* txtCount, Engine::GameObject* objCount, Engine::GameObject* objAds) {
        _txtCount = txtCount;
        _objCount = objCount;
        _objAds = objAds;
    }
    // The number of free uses left (0 for the base).
    virtual int _count() const { return 0; }
    virtual void _count(int) {}
    virtual void TriggerEvent() {}
    // Redraws the count and the badges.
    void Refresh();

protected:
    void Start() override { Refresh(); }
    bool _isSkip() const override { return _count() > 0; }
    void HandleRewarded(bool isRewarded) override;

private:
    Engine::Ref<Engine::UI::Text> _txtCount;
    Engine::Ref<Engine::GameObject> _objCount, _objAds;
};

// Free uses in DataResources.costumeChoiceReset (5 at first); posts EventCostumeChoiceCharacterReset.
class CostumeChoiceButtonCharacterReset final : public CostumeChoiceButtonCharacter {
public:
    CostumeChoiceButtonCharacterReset() { setPlacement(AdsRewardPlacement::Costume_Choice_Button_Reset); }
    int _count() const override;
    void _count(int value) override;
    void TriggerEvent() override;
};

// Free uses in DataResources.costumeChoiceShuffle (3 at first); posts EventCostumeChoiceCharacterShuffle.
class CostumeChoiceButtonCharacterShuffle final : public CostumeChoiceButtonCharacter {
public:
    CostumeChoiceButtonCharacterShuffle() { setPlacement(AdsRewardPlacement::Costume_Choice_Button_Shuffle); }
    int _count() const override;
    void _count(int value) override;
    void TriggerEvent() override;
};

}  // namespace Game
