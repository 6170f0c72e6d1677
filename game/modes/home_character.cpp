/*
 * Chooses one costume list for the hub character and loads it, doing nothing without a character
 * or its archive.
 */
#include "game/modes/home_character.h"

#include <string>
#include <vector>

#include "game/core/data_archive.h"
#include "game/rig/character_archive.h"

namespace Game {

void HomeCharacter::Construct() {
    Character* character = _character.Get();
    CharacterArchive* archive = character ? character->archive() : nullptr;
    if (!archive) return;
    if (DataArchive::Record pk = DataArchive::pk()) {
        archive->LoadFrom(pk->costumes());
        return;
    }
    // An index of 3 with 3 records goes back to 0. An empty archive also gives 0, so the record
    // may still be null below.
    if (DataArchive::index() < 0 || DataArchive::index() >= DataArchive::characterCount()) DataArchive::setIndex(0);
    const DataArchive::Record record = DataArchive::LoadCharacter(-1);
    static const std::vector<std::string> s_none;
    archive->LoadFrom(record ? record->costumes() : s_none);
}

}  // namespace Game
