/*
 * Turns a list of skin keys into worn items and worn items back into keys. Loading clears the
 * skin, resolves the keys through the live CostumeManager and equips them undrawn, then draws
 * once; both exports walk the skin's costume dictionary.
 */
#include "game/rig/character_archive.h"

#include "engine/core/game_object.h"
#include "game/catalogue/costume_manager.h"
#include "game/rig/character_skin.h"

namespace Game {

CharacterSkin* CharacterArchive::Skin() {
    if (!_skin) _skin = gameObject().GetComponent<CharacterSkin>();
    return _skin.Get();
}

void CharacterArchive::LoadFrom(std::span<const std::string> costumes) {
    CharacterSkin* skin = Skin();
    if (!skin) return;
    skin->Clear(false);
    CostumeManager* manager = CostumeManager::instance();
    bool any = false;
    // Without a manager no key resolves, so any stays false and the base outfit goes on.
    if (manager)
        for (const std::string& key : costumes) {
            const Costume* costume = key.empty() ? nullptr : manager->GetCostume(key);
            if (!CostumeExtensions::IsValid(costume)) continue;
            skin->Equip(costume, false);
            any = true;
        }
    if (any) skin->UpdateCombinedSkin();
    else skin->EquipBase(true);
}

std::vector<std::string> CharacterArchive::Export() {
    std::vector<std::string> keys;
    if (CharacterSkin* skin = Skin())
        for (const auto& [type, costume] : *skin->costumeDict())
            if (CostumeExtensions::IsValid(costume)) keys.push_back(costume->skin());
    return keys;
}

std::shared_ptr<CharacterArchiveData> CharacterArchive::Get() {
    auto record = std::make_shared<CharacterArchiveData>();
    std::vector<std::string> keys;
    // Looser than Export: an item that fails IsValid is still recorded, and just null entries are
    // left out.
    if (CharacterSkin* skin = Skin())
        for (const auto& [type, costume] : *skin->costumeDict())
            if (costume) keys.push_back(costume->skin());
    record->setCostumes(std::move(keys));
    return record;
}

}  // namespace Game
