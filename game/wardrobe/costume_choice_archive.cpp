/*
 * Decides whether the photo button's holder is visible and, in the free wardrobe, turns the
 * confirm event into a stored outfit. The outfit goes from the rig's CharacterArchive into a
 * DataArchive record, and the handler ends by posting the return home.
 */
#include "game/wardrobe/costume_choice_archive.h"

#include <exception>
#include <memory>

#include "game/core/data_archive.h"
#include "game/core/game_state_manager.h"
#include "game/rig/character.h"
#include "game/rig/character_archive.h"
#include "game/rig/character_skin.h"
#include "game/wardrobe/choice_bus.h"
#include "platform/core/log.h"

namespace Game {

void CostumeChoiceArchive::Awake() {
    Hold(Zintra::Framework::Listen<&CostumeChoiceArchive::StaticBus_CostumeChoiceStart>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceArchive::StaticBus_CostumeChoiceConfirm>(*this));
    if (auto* b = _btnPhoto.Get()) Hold(b->onClick.Connect(Engine::Delegate<>::From<&CostumeChoiceArchive::BtnPhoto_OnClick>(*this)));
    if (auto* go = _objRoot.Get()) go->SetActive(false);
}

void CostumeChoiceArchive::StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart&) {
    if (auto* go = _objRoot.Get()) go->SetActive(_photosEnabled && GameStateManager::isWardrobe());
}

void CostumeChoiceArchive::StaticBus_CostumeChoiceConfirm(const EventCostumeChoiceConfirm&) {
    // This also skips the post at the end, so in other modes this component does not send the
    // player home.
    if (!GameStateManager::isWardrobe()) return;
    Character* c = _character.Get();
    CharacterArchive* archive = c ? c->archive() : nullptr;
    if (archive) {
        // Starting from the stored record rather than a new one carries over whatever else it
        // holds besides the costumes.
        DataArchive::Record record = DataArchive::LoadCharacter();
        if (!record) record = std::make_shared<CharacterArchiveData>();
        record->setCostumes(archive->Export());
        if (DataArchive::SaveCharacter(record)) {
            // A failed write is logged and goes no further; an exception leaving this handler
            // would skip the post below and the player would not get home.
            try {
                DataArchive::Save();
            } catch (const std::exception& e) {
                Platform::Log::Error(std::string("CostumeChoiceArchive: cannot save the archive: ") + e.what());
            }
        }
    }
    // Outside the archive check, so a missing character or a refused save still leads home.
    ChoiceBus::Post(EventHomeStart(true));
}

void CostumeChoiceArchive::BtnPhoto_OnClick() {
    Character* c = _character.Get();
    CharacterSkin* skin = c ? c->skin() : nullptr;
    if (!skin) return;
    ChoiceBus::Post(EventPhotographStart(*skin->costumeDict()));
}

}  // namespace Game
