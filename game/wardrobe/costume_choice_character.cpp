/*
 * Turns picks, empty-slot presses, resets and shuffles into changes on the rig's CharacterSkin.
 * Picks and presses work on single slots and answer with confirm or unconfirm events; reset and
 * shuffle hand over a whole outfit and have the item manager rebuild its lists instead. The skin
 * is looked up through the character at each use, and a missing skin skips only the dressing, so
 * the events are still posted.
 */
#include "game/wardrobe/costume_choice_character.h"

#include <array>
#include <memory>

#include "engine/core/list_utils.h"
#include "engine/core/random.h"
#include "game/catalogue/costume_manager.h"
#include "game/rig/character.h"
#include "game/rig/character_archive.h"
#include "game/rig/character_skin.h"
#include "game/wardrobe/choice_bus.h"
#include "game/wardrobe/costume_choice_item_manager.h"
#include "game/wardrobe/costume_choice_unlock.h"

namespace Game {

using T = CostumeType;

void CostumeChoiceCharacter::Awake() {
    Hold(Zintra::Framework::Listen<&CostumeChoiceCharacter::StaticBus_CostumeChoiceItem>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceCharacter::StaticBus_CostumeChoiceItemNone>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceCharacter::StaticBus_CostumeChoiceCharacterReset>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceCharacter::StaticBus_CostumeChoiceCharacterShuffle>(*this));
}

void CostumeChoiceCharacter::setUnlock(CostumeChoiceUnlock* unlock) { _unlock = unlock; }
void CostumeChoiceCharacter::setItemManager(CostumeChoiceItemManager* manager) { _itemManager = manager; }

CharacterSkin* CostumeChoiceCharacter::skin() const {
    Character* c = _character.Get();
    return c ? c->skin() : nullptr;
}

std::span<const CostumeType> CostumeChoiceCharacter::ExcludedSlots(CostumeType picked) {
    // Static storage is required, because the returned spans point into these arrays after the
    // call ends. Each array is named for the picked slot and holds what that pick displaces: Pants
    // clears Dress, then Skirt.
    static constexpr std::array<T, 1> background{T::BackgroundSolid}, backgroundSolid{T::Background}, shoes{T::Boots},
        boots{T::Shoes}, shirt{T::Dress}, jacket{T::Cloak}, cloak{T::Jacket};
    static constexpr std::array<T, 2> dress{T::Shirt, T::Pants}, pants{T::Dress, T::Skirt}, skirt{T::Dress, T::Pants};
    switch (picked) {
        case T::Background: return background;
        case T::BackgroundSolid: return backgroundSolid;
        case T::Shoes: return shoes;
        case T::Boots: return boots;
        case T::Dress: return dress;
        case T::Shirt: return shirt;
        case T::Pants: return pants;
        case T::Skirt: return skirt;
        case T::Jacket: return jacket;
        case T::Cloak: return cloak;
        default: return {};
    }
}

bool CostumeChoiceCharacter::StandsForEmptySlot(const Costume* costume) {
    if (!costume || !costume->isDefault()) return false;
    const CostumeType t = costume->type();
    return t == T::Shirt || t == T::Pants || t == T::Shoes;
}

// Posts no confirm or unconfirm events, so the caller has to refresh the item lists afterwards, as
// CostumeChoice does.
void CostumeChoiceCharacter::Construct(std::span<const std::string> costumes) {
    Character* c = _character.Get();
    if (!c) return;
    if (CharacterArchive* archive = c->archive()) archive->LoadFrom(costumes);
}

// Passing false for updateSkin lets a caller clear several slots before a single redraw. The
// unconfirm event goes out whether or not the slot held anything.
void CostumeChoiceCharacter::Empty(CostumeType type, bool updateSkin) {
    if (CharacterSkin* s = skin()) s->Unequip(type, updateSkin);
    ChoiceBus::Post(EventCostumeChoiceItemUnconfirm(type));
}

void CostumeChoiceCharacter::StaticBus_CostumeChoiceItem(const EventCostumeChoiceItem& e) {
    const Costume* item = e.costume();
    if (!item) return;
    if (e.isEquip() && !StandsForEmptySlot(item)) {
        // Exclusions are cleared without drawing and the Equip below draws the result once.
        // Picking a Dress gives unconfirm events for Shirt and Pants, one redraw, then the confirm
        // event for the dress.
        for (CostumeType excluded : ExcludedSlots(item->type())) Empty(excluded, false);
        if (CharacterSkin* s = skin()) s->Equip(item, true);
        ChoiceBus::Post(EventCostumeChoiceItemConfirm(item));
        // Comes last, when the item is already worn and confirmed, so a locked item is seen on the
        // character before the unlock panel deals with it.
        if (CostumeChoiceUnlock* unlock = _unlock.Get()) unlock->Check(item);
        return;
    }
    // Reached both when an item is taken off and when a default that stands for the empty slot is
    // picked.
    Empty(item->type(), true);
}

void CostumeChoiceCharacter::StaticBus_CostumeChoiceItemNone(const EventCostumeChoiceItemNone& e) { Empty(e.costumeType(), true); }

void CostumeChoiceCharacter::ConstructLists() {
    if (CostumeChoiceItemManager* manager = _itemManager.Get()) manager->Construct();
}

void CostumeChoiceCharacter::StaticBus_CostumeChoiceCharacterReset(const EventCostumeChoiceCharacterReset&) {
    // The spelled-out pointer type shows that the whole-outfit form of Equip is meant, not the
    // single-item one.
    if (CharacterSkin* s = skin()) s->Equip(std::shared_ptr<Outfit>());
    ConstructLists();
}

void CostumeChoiceCharacter::StaticBus_CostumeChoiceCharacterShuffle(const EventCostumeChoiceCharacterShuffle&) {
    if (CharacterSkin* s = skin()) s->Equip(std::make_shared<Outfit>(GetRandomCostume(true)));
    ConstructLists();
}

Outfit CostumeChoiceCharacter::GetRandomCostume(bool isUnlockedRequire) {
    Outfit outfit;
    CostumeManager* manager = CostumeManager::instance();
    if (!manager) return outfit;
    // Fills one slot with chance p. With p at 0.3 a roll of 0.25 goes on and 0.31 leaves the slot
    // empty; with p at 1 no roll is too high. Even then the slot stays empty when the catalogue
    // has no items for it or, if ownership is required, none is unlocked.
    auto add = [&](T slot, float p) {
        if (Engine::Random::Range(0.0f, 1.0f) > p) return;
        const std::vector<const Costume*>& items = manager->GetCostumesByType(slot);
        if (items.empty()) return;
        if (!isUnlockedRequire) {
            outfit[slot] = items[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(items.size())))];
            return;
        }
        // A copy: the catalogue's own order is left alone.
        std::vector<const Costume*> copy = items;
        // Taking the first unlocked item of a shuffled list gives each owned item an equal chance
        // without building a filtered list.
        Engine::Shuffle(copy);
        for (const Costume* c : copy)
            if (c->isUnlocked()) {
                outfit[slot] = c;
                return;
            }
    };
    // Chooses between two slots before add rolls, so one call never fills both. The chance covers
    // the pair: 0.5 for Jacket or Cloak means about 0.25 for each.
    auto either = [](T above, T otherwise) { return Engine::Random::Range(0.0f, 1.0f) > 0.5f ? above : otherwise; };

    add(T::Accessory, 0.7f);
    add(T::BodyColor, 1);
    add(T::Cheekbone, 1);
    // The outfit is filled directly, without going through ExcludedSlots, so this branch itself
    // has to keep a dress apart from a shirt and pants.
    if (Engine::Random::Range(0.0f, 1.0f) < 0.5f) {
        add(T::Dress, 1);
    } else {
        add(T::Pants, 1);
        add(T::Shirt, 1);
    }
    add(T::Eyes, 1);
    add(T::Hair, 1);
    add(T::Hat, 1);
    add(either(T::Jacket, T::Cloak), 0.5f);
    add(T::Mask, 0.15f);
    add(T::Mouth, 1);
    add(T::Shoes, 1);
    add(T::Socks, 0.7f);
    add(T::Weapon, 0.3f);
    add(either(T::Blindfold, T::Glasses), 0.3f);
    add(T::Wing, 0.4f);
    add(either(T::Necklace, T::Choker), 0.3f);
    add(T::Earring_L, 0.4f);
    add(T::Earring_R, 0.4f);
    add(T::Tail, 0.3f);
    add(T::Bag, 0.3f);
    add(T::Headphone, 0.2f);
    return outfit;
}

}  // namespace Game
