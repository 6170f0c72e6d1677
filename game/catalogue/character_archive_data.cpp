/*
 * Turns a record's stored skin keys back into live catalogue items, using the CostumeManager that
 * exists when the call is made. GetList relies on GetDictionary to decide which item holds a slot.
 */
#include "game/catalogue/character_archive_data.h"

#include <algorithm>

#include "game/catalogue/costume_manager.h"

namespace Game {

// The default is written into the record on the first read, so a later comparison or save sees it.
const std::string& CharacterArchiveData::name() {
    if (_name.empty()) _name = DEFAULT_NAME;
    return _name;
}

Outfit CharacterArchiveData::GetDictionary() const {
    Outfit outfit;
    const CostumeManager* manager = CostumeManager::instance();
    if (!manager) return outfit;
    for (const std::string& skin : _costumes) {
        if (skin.empty()) continue;
        if (const Costume* item = manager->GetCostume(skin)) outfit[item->type()] = item;
    }
    return outfit;
}

std::vector<const Costume*> CharacterArchiveData::GetList() const {
    const Outfit outfit = GetDictionary();
    std::vector<const Costume*> list;
    const CostumeManager* manager = CostumeManager::instance();
    if (!manager) return list;
    for (const std::string& skin : _costumes) {
        const Costume* item = skin.empty() ? nullptr : manager->GetCostume(skin);
        if (!item) continue;
        // With hats a and b in the record the map holds b, so a fails the pointer comparison.
        auto it = outfit.find(item->type());
        // Once per item, and only the item its slot kept.
        if (it != outfit.end() && it->second == item && std::find(list.begin(), list.end(), item) == list.end()) {
            list.push_back(item);
        }
    }
    return list;
}

}  // namespace Game
