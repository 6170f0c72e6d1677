#include "game/wardrobe/costume_choice_pk.h"

#include "game/core/game_state_manager.h"
#include "game/rig/character.h"
#include "game/rig/character_skin.h"
#include "game/ui/ui_notification_text.h"
#include "game/wardrobe/choice_bus.h"
#include "game/wardrobe/costume_choice_character.h"

namespace Game {

void CostumeChoicePK::Awake() {
    Hold(Zintra::Framework::Listen<&CostumeChoicePK::StaticBus_CostumeChoiceStart>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoicePK::StaticBus_CostumeChoiceConfirmStart>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoicePK::StaticBus_CostumeChoiceConfirm>(*this));
    if (auto* b = _btnConfirm.Get()) Hold(b->onClick.Connect(Engine::Delegate<>::From<&CostumeChoicePK::BtnConfirm_OnClick>(*this)));
}

bool CostumeChoicePK::IsComplete() const {
    Character* c = _character.Get();
    CharacterSkin* skin = c ? c->skin() : nullptr;
    if (!skin) return false;
    for (CostumeType type : _typeRequired)
        if (!CostumeExtensions::IsValid(skin->GetCostumeConfig(type))) return false;
    return true;
}

void CostumeChoicePK::BtnConfirm_OnClick() {
    if (IsComplete()) ChoiceBus::Post(EventCostumeChoiceConfirmStart());
    else UINotificationText::Push(s_costumeChoiceInvalid);
}

void CostumeChoicePK::StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart&) {
    const bool pk = GameStateManager::isPK();
    if (auto* go = _objRoot.Get()) go->SetActive(pk);
    if (auto* go = _objReplaced.Get()) go->SetActive(!pk);
}

void CostumeChoicePK::StaticBus_CostumeChoiceConfirmStart(const EventCostumeChoiceConfirmStart&) {
    Character* c = _character.Get();
    CharacterSkin* skin = c ? c->skin() : nullptr;
    // The battle keeps its own outfits by value: the worn outfit as it is at this moment.
    GameStateManager::pkPlayerCostume() = skin ? *skin->costumeDict() : Outfit{};
    GameStateManager::pkEnemyCostume() = CostumeChoiceCharacter::GetRandomCostume(false);
}

// The battle screen the confirmed outfit goes to is not built yet: until it is, OK takes the
// player back to the hub rather than leaving every screen hidden.
void CostumeChoicePK::StaticBus_CostumeChoiceConfirm(const EventCostumeChoiceConfirm&) {
    if (GameStateManager::isPK()) ChoiceBus::Post(EventHomeStart(true));
}

}  // namespace Game
