/*
 * Maps each slot to a borrowed Costume pointer, fed by bus events, and replays an entry as an
 * ordinary pick when Back is called.
 */
#include "game/wardrobe/costume_choice_back.h"

#include "game/wardrobe/choice_bus.h"

namespace Game {

void CostumeChoiceBack::Awake() {
    Hold(Zintra::Framework::Listen<&CostumeChoiceBack::StaticBus_CostumeChoiceItem>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceBack::StaticBus_CostumeChoiceItemNone>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceBack::StaticBus_CostumeChoiceUnlock>(*this));
}

void CostumeChoiceBack::Start() {
    // try_emplace keeps an entry that a pick already stored between Awake and Start; plain
    // assignment would wipe it.
    for (CostumeType t : CostumeTypeHelper::types())
        if (CostumeTypeHelper::IsSlot(t)) _costumes.try_emplace(t, nullptr);
}

void CostumeChoiceBack::StaticBus_CostumeChoiceItem(const EventCostumeChoiceItem& e) {
    const Costume* c = e.costume();
    if (c && c->isUnlocked()) _costumes[c->type()] = c;
}

void CostumeChoiceBack::StaticBus_CostumeChoiceUnlock(const EventCostumeChoiceUnlock& e) {
    const Costume* c = e.costumeConfig();
    if (e.isSuccess() && c && c->isUnlocked()) _costumes[c->type()] = c;
}

void CostumeChoiceBack::StaticBus_CostumeChoiceItemNone(const EventCostumeChoiceItemNone& e) {
    _costumes.try_emplace(e.costumeType(), nullptr);
}

// A slot absent from the map and one holding null both read as nothing remembered. Using find
// keeps the lookup const and adds no entry.
const Costume* CostumeChoiceBack::Remembered(CostumeType type) const {
    const auto it = _costumes.find(type);
    return it == _costumes.end() ? nullptr : it->second;
}

void CostumeChoiceBack::Back(CostumeType type) {
    // The posted pick also reaches this component's own handler, which stores the same pointer
    // again while the item is unlocked.
    if (const Costume* c = Remembered(type)) ChoiceBus::Post(EventCostumeChoiceItem(c, true));
    else ChoiceBus::Post(EventCostumeChoiceItemNone(type));
}

}  // namespace Game
