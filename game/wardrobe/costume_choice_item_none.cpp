/*
 * Keeps a slot's empty entry in step with three bus events: a tab event sets whether the object is
 * active, a confirm event clears its mark and an unconfirm event sets it. A press leaves the mark
 * as it is and posts the choice; the unconfirm event for the slot then sets it. The handlers
 * filter on _costumeType, so Construct has to give the slot before such events arrive.
 */
#include "game/wardrobe/costume_choice_item_none.h"

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "game/wardrobe/choice_bus.h"
#include "platform/device/vibration.h"

namespace Game {

void CostumeChoiceItemNone::setParts(Engine::GameObject* bgNormal, Engine::GameObject* bgSelected, Engine::GameObject* selected) {
    _objBGNormal = bgNormal;
    _objBGSelected = bgSelected;
    _objSelected = selected;
}

void CostumeChoiceItemNone::Awake() {
    Hold(Zintra::Framework::Listen<&CostumeChoiceItemNone::StaticBus_CostumeChoiceTabItem>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceItemNone::StaticBus_CostumeChoiceItemConfirm>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceItemNone::StaticBus_CostumeChoiceItemUnconfirm>(*this));
    if (auto* b = gameObject().GetComponent<Engine::UI::Button>())
        Hold(b->onClick.Connect(Engine::Delegate<>::From<&CostumeChoiceItemNone::Btn_OnClick>(*this)));
    // Brings the three objects in line with _selected, whatever active state the template gave
    // them.
    SetSelected(false);
}

void CostumeChoiceItemNone::SetSelected(bool selected) {
    _selected = selected;
    if (auto* go = _objBGNormal.Get()) go->SetActive(!selected);
    if (auto* go = _objBGSelected.Get()) go->SetActive(selected);
    if (auto* go = _objSelected.Get()) go->SetActive(selected);
}

void CostumeChoiceItemNone::SetInteractable(bool on) {
    if (auto* b = gameObject().GetComponent<Engine::UI::Button>()) b->setInteractable(on);
}

void CostumeChoiceItemNone::Btn_OnClick() {
    Platform::Vibration::VibrateMedium();
    ChoiceBus::Post(EventCostumeChoiceItemNone(_costumeType));
}

void CostumeChoiceItemNone::StaticBus_CostumeChoiceTabItem(const EventCostumeChoiceTabItem& e) {
    // Inactive entries still get this event, which is how a hidden one comes back: for a Hat
    // entry, Hat shows it and Dress hides it.
    const bool shown = e.costumeType() == _costumeType;
    if (gameObject().activeSelf() != shown) gameObject().SetActive(shown);
}

void CostumeChoiceItemNone::StaticBus_CostumeChoiceItemConfirm(const EventCostumeChoiceItemConfirm& e) {
    // An event without a costume changes nothing.
    if (e.costume() && e.costume()->type() == _costumeType) SetSelected(false);
}

void CostumeChoiceItemNone::StaticBus_CostumeChoiceItemUnconfirm(const EventCostumeChoiceItemUnconfirm& e) {
    if (e.costumeType() == _costumeType) SetSelected(true);
}

void CostumeChoiceItemNone::WriteState(nlohmann::json& out) const {
    out["slot"] = std::string(CostumeTypeHelper::Name(_costumeType));
    out["selected"] = _selected;
}

}  // namespace Game
