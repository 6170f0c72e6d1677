#pragma once
// The empty-slot entry of one slot ("None"): first in its slot's list, shown only while that
// slot's tab is active; selected when the slot is emptied (unconfirm record) and unselected when
// an item of the slot is worn (confirm record). A press gives a medium vibration and posts
// EventCostumeChoiceItemNone. Subscribes when created, unsubscribes when destroyed.
// Main thread only.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/catalogue/events.h"

namespace Game {

class CostumeChoiceItemNone : public Engine::Component {
public:
    void setParts(Engine::GameObject* bgNormal, Engine::GameObject* bgSelected, Engine::GameObject* selected);
    void Construct(CostumeType type) { _costumeType = type; }
    CostumeType costumeType() const { return _costumeType; }

    void SetSelected(bool selected);
    bool isSelected() const { return _selected; }
    void SetInteractable(bool on);
    void Btn_OnClick();

    void StaticBus_CostumeChoiceTabItem(const EventCostumeChoiceTabItem& e);
    void StaticBus_CostumeChoiceItemConfirm(const EventCostumeChoiceItemConfirm& e);
    void StaticBus_CostumeChoiceItemUnconfirm(const EventCostumeChoiceItemUnconfirm& e);

    // query: "slot", "selected".
    void WriteState(nlohmann::json& out) const override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> _objBGNormal, _objBGSelected, _objSelected;
    CostumeType _costumeType = CostumeType::Unset;
    bool _selected = false;
};

}  // namespace Game
