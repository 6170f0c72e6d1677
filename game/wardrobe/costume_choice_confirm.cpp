/*
 * Switches the screen between choosing and confirming, driven by events. The start event shows the
 * choosing part, and the confirm-start event shows the confirm part with the OK variant for the
 * current game state. The buttons change nothing themselves: each posts an event, and Cancel comes
 * back through the start handler here.
 */
#include "game/wardrobe/costume_choice_confirm.h"

#include "game/core/game_state_manager.h"
#include "game/rig/character.h"
#include "game/wardrobe/choice_bus.h"

namespace Game {

void CostumeChoiceConfirm::setParts(const Parts& p) {
    _objCostume = p.objCostume;
    _objConfirm = p.objConfirm;
    _objOKCosplay = p.objOKCosplay;
    _objOKPK = p.objOKPK;
    _objOKWardrobe = p.objOKWardrobe;
    _btnOK = p.btnOK;
    _btnCancel = p.btnCancel;
    _character = p.character;
}

void CostumeChoiceConfirm::Awake() {
    Hold(Zintra::Framework::Listen<&CostumeChoiceConfirm::StaticBus_CostumeChoiceStart>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceConfirm::StaticBus_CostumeChoiceConfirmStart>(*this));
    if (auto* b = _btnOK.Get()) Hold(b->onClick.Connect(Engine::Delegate<>::From<&CostumeChoiceConfirm::BtnOK_OnClick>(*this)));
    if (auto* b = _btnCancel.Get()) Hold(b->onClick.Connect(Engine::Delegate<>::From<&CostumeChoiceConfirm::BtnCancel_OnClick>(*this)));
}

// The object's own active flag is the only record of the view, so there is no second state to keep
// in step. A missing object counts as not confirming, and hidden parents are not considered.
bool CostumeChoiceConfirm::isConfirmView() const {
    const Engine::GameObject* go = _objConfirm.Get();
    return go && go->activeSelf();
}

void CostumeChoiceConfirm::StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart&) {
    if (auto* go = _objCostume.Get()) go->SetActive(true);
    if (auto* go = _objConfirm.Get()) go->SetActive(false);
}

void CostumeChoiceConfirm::StaticBus_CostumeChoiceConfirmStart(const EventCostumeChoiceConfirmStart&) {
    // Read afresh at each confirm, so a change of mode between two visits is picked up.
    const bool cosplay = GameStateManager::isCosplay(), pk = GameStateManager::isPK();
    if (auto* go = _objOKCosplay.Get()) go->SetActive(cosplay);
    if (auto* go = _objOKPK.Get()) go->SetActive(pk);
    // The wardrobe variant is the fallback for any state that is neither cosplay nor PK.
    if (auto* go = _objOKWardrobe.Get()) go->SetActive(!cosplay && !pk);
    if (auto* go = _objCostume.Get()) go->SetActive(false);
    if (auto* go = _objConfirm.Get()) go->SetActive(true);
}

void CostumeChoiceConfirm::BtnOK_OnClick() { ChoiceBus::Post(EventCostumeChoiceConfirm()); }

void CostumeChoiceConfirm::BtnCancel_OnClick() { ChoiceBus::Post(EventCostumeChoiceStart(true)); }

}  // namespace Game
