/*
 * Connects the photo button and its holder to the choice bus: Awake adds the start and click
 * handlers and hides the holder, and OnDestroy removes both handlers. setParts has to come before
 * Awake, as a button set later gets no click handler.
 */
#include "game/wardrobe/choice/costume_choice_archive.h"

#include "game/core/game_state_manager.h"
#include "game/rig/character.h"
#include "game/rig/character_skin.h"
#include "game/wardrobe/choice/choice_bus.h"

namespace Game {

void CostumeChoiceArchive::Awake() {
    ChoiceBus::Subscribe<EventCostumeChoiceStart, &CostumeChoiceArchive::StaticBus_CostumeChoiceStart>(*this);
    if (auto* b = _btnPhoto.Get()) b->onClick.Add(Engine::Delegate<>::From<&CostumeChoiceArchive::BtnPhoto_OnClick>(*this));
    if (auto* go = _objRoot.Get()) go->SetActive(false);
}

void CostumeChoiceArchive::OnDestroy() {
    ChoiceBus::Unsubscribe<EventCostumeChoiceStart, &CostumeChoiceArchive::StaticBus_CostumeChoiceStart>(*this);
    if (auto* b = _btnPhoto.Get()) b->onClick.Remove(Engine::Delegate<>::From<&CostumeChoiceArchive::BtnPhoto_OnClick>(*this));
}

void CostumeChoiceArchive::StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart&) {
    // Switching photosEnabled therefore shows or hides nothing until the next start event.
    if (auto* go = _objRoot.Get()) go->SetActive(_photosEnabled && GameStateManager::isWardrobe());
}

void CostumeChoiceArchive::BtnPhoto_OnClick() {
    Character* c = _character.Get();
    CharacterSkin* skin = c ? c->skin() : nullptr;
    // Without a character or skin there is no dictionary to send, so the press does nothing.
    if (!skin) return;
    ChoiceBus::Post(EventPhotographStart(*skin->costumeDict()));
}

}  // namespace Game
