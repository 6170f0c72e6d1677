#pragma once
// The character side of the costume-choice screen: reacts to picks and empty-slot presses by
// dressing the screen's Character (with the slot exclusions below), to reset and shuffle by
// re-dressing it, and makes random outfits.
//
// A pick that equips a non-default item first empties the slots it excludes (ExcludedSlots),
// each followed by EventCostumeChoiceItemUnconfirm, then wears the item (drawn at once), posts
// EventCostumeChoiceItemConfirm and asks the unlock panel to Check it. Taking an item off, or
// picking the default shirt, pants or shoes, empties the slot and posts the unconfirm record:
// the rig draws those defaults in empty slots, so the empty slot stands for them. Default items
// of the other slots (hair, eyes, mouth, blush, body colour) are worn like any other item,
// since nothing would draw them in an empty slot.
//
// The character, unlock panel and item manager are borrowed (set by the screen builder; any may
// be missing, which turns that part off). Subscribes when created, unsubscribes when destroyed.
// Main thread only.
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/catalogue/costume.h"
#include "game/catalogue/events.h"
#include "game/rig/character.h"

namespace Game {

class CharacterSkin;
class CostumeChoiceUnlock;
class CostumeChoiceItemManager;

class CostumeChoiceCharacter : public Engine::Component {
public:
    void setCharacter(Character* character) { _character = character; }
    Character* character() const { return _character.Get(); }
    void setUnlock(CostumeChoiceUnlock* unlock);
    void setItemManager(CostumeChoiceItemManager* manager);

    // The character's skin, or null.
    CharacterSkin* skin() const;
    // Dresses the character in `costumes` (skin keys): valid keys are worn, and the default
    // outfit when none is valid; drawn once at the end.
    void Construct(std::span<const std::string> costumes);
    // A new random outfit (only owned items when `isUnlockedRequire`). Uses Engine::Random and
    // the live CostumeManager (empty without one). Never holds a dress with a shirt or pants,
    // nor backgrounds, boots or a skirt.
    static Outfit GetRandomCostume(bool isUnlockedRequire);
    // The slots emptied before an item of `picked` is worn, in order.
    static std::span<const CostumeType> ExcludedSlots(CostumeType picked);
    // Whether picking `costume` empties its slot: a default item the rig draws in an empty slot.
    static bool StandsForEmptySlot(const Costume* costume);

    void StaticBus_CostumeChoiceItem(const EventCostumeChoiceItem& e);
    void StaticBus_CostumeChoiceItemNone(const EventCostumeChoiceItemNone& e);
    void StaticBus_CostumeChoiceCharacterReset(const EventCostumeChoiceCharacterReset& e);
    void StaticBus_CostumeChoiceCharacterShuffle(const EventCostumeChoiceCharacterShuffle& e);

protected:
    void Awake() override;

private:
    void Empty(CostumeType type, bool updateSkin);
    void ConstructLists();

    Engine::Ref<Character> _character;
    Engine::Ref<CostumeChoiceUnlock> _unlock;
    Engine::Ref<CostumeChoiceItemManager> _itemManager;
};

}  // namespace Game
