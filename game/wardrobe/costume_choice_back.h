#pragma once
// The memory that lets an unlock be cancelled: per slot, the last owned item picked (or none).
// Locked picks are not remembered, so Back() returns to what the player owned before; an item
// whose unlock succeeded (EventCostumeChoiceUnlock) is remembered from then on, so cancelling
// the next locked pick of the slot brings back the item just unlocked rather than an older one.
// Subscribes when created, unsubscribes when destroyed. Main thread only.
#include <map>

#include "engine/core/component.h"
#include "game/catalogue/events.h"

namespace Game {

class CostumeChoiceBack : public Engine::Component {
public:
    // Puts back the remembered item of `type` (EventCostumeChoiceItem, equip) or, when none is
    // remembered, empties the slot (EventCostumeChoiceItemNone).
    void Back(CostumeType type);
    // The remembered item of `type`; null for none.
    const Costume* Remembered(CostumeType type) const;

    void StaticBus_CostumeChoiceItem(const EventCostumeChoiceItem& e);
    void StaticBus_CostumeChoiceItemNone(const EventCostumeChoiceItemNone& e);
    void StaticBus_CostumeChoiceUnlock(const EventCostumeChoiceUnlock& e);

protected:
    void Awake() override;
    void Start() override;

private:
    std::map<CostumeType, const Costume*> _costumes;
};

}  // namespace Game
