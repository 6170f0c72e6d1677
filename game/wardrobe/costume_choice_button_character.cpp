/*
 * Draws the free-use count of a rewarded button and settles a press once its outcome is known. The
 * base drives the flow through virtual hooks, and the subclasses bind them to a saved resource and
 * a bus event.
 */
#include "game/wardrobe/costume_choice_button_character.h"

#include <algorithm>

#include "game/core/data_resources.h"
#include "game/wardrobe/choice_bus.h"

namespace Game {

void CostumeChoiceButtonCharacter::Refresh() {
    const int count = _count();
    if (Engine::UI::Text* t = _txtCount.Get()) t->setText(std::to_string(count));
    if (Engine::GameObject* go = _objCount.Get()) go->SetActive(count > 0);
    if (Engine::GameObject* go = _objAds.Get()) go->SetActive(count <= 0);
}

void CostumeChoiceButtonCharacter::HandleRewarded(bool isRewarded) {
    if (isRewarded) {
        // Spends the use before the event goes out, so listeners see the new count: 3 becomes 2,
        // while 0, after an advert, stays 0.
        _count(std::max(0, _count() - 1));
        TriggerEvent();
    }
    // Runs after the write, so spending the last use swaps the count badge for the advert badge at
    // once.
    Refresh();
    UIButtonAdReward::HandleRewarded(isRewarded);
}

int CostumeChoiceButtonCharacterReset::_count() const { return DataResources::Usable(DataResources::costumeChoiceReset()); }
void CostumeChoiceButtonCharacterReset::_count(int value) { DataResources::costumeChoiceReset().setValue(value); }
void CostumeChoiceButtonCharacterReset::TriggerEvent() { ChoiceBus::Post(EventCostumeChoiceCharacterReset()); }

int CostumeChoiceButtonCharacterShuffle::_count() const { return DataResources::Usable(DataResources::costumeChoiceShuffle()); }
void CostumeChoiceButtonCharacterShuffle::_count(int value) { DataResources::costumeChoiceShuffle().setValue(value); }
void CostumeChoiceButtonCharacterShuffle::TriggerEvent() { ChoiceBus::Post(EventCostumeChoiceCharacterShuffle()); }

}  // namespace Game
