/*
 * Builds items and outfits from the authored catalogue, indexes them by key, slot and owner, and
 * draws random ones that are not yet owned. Items are built first, because outfits find theirs
 * through the finished key index. The owning vectors keep the objects alive, and the lists and
 * maps hold plain pointers to them. Random picks shuffle a stored list in place and then scan it
 * from the front, so each pick changes the order later callers see.
 */
#include "game/catalogue/costume_manager.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/core/list_utils.h"
#include "platform/core/log.h"

namespace Game {
namespace {

void Skip(const std::string& what) { Platform::Log::Warning("costume catalogue: " + what + "; it is left out"); }

}  // namespace

CostumeManager::CostumeManager(const CostumeCatalogue& catalogue) {
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < catalogue.costumes.size(); ++i) {
        const CostumeEntry& e = catalogue.costumes[i];
        if (e._skin.empty()) {
            Skip("item " + std::to_string(i) + " has no skin key");
            continue;
        }
        // The key is claimed before the slot is checked, so an entry dropped for its slot still
        // blocks a later one with the same key.
        if (!seen.insert(e._skin).second) {
            Skip("item \"" + e._skin + "\" repeats an earlier skin key");
            continue;
        }
        std::optional<CostumeType> slot = CostumeCatalogue::ResolveSlot(e._type);
        if (!slot) {
            Skip("item \"" + e._skin + "\" has an unknown slot");
            continue;
        }
        auto costume = std::make_unique<Costume>(e._skin, *slot, static_cast<CostumeCharacterType>(e._characterType),
                                                 e._index, CostumeCatalogue::ColorOf(e), e._isDefault);
        // Taken before the move below, which leaves costume null. The object stays at its heap
        // address when the owning vector grows.
        const Costume* item = costume.get();
        _ownedCostumes.push_back(std::move(costume));
        _costumes.push_back(item);
        _costumeDict.emplace(item->skin(), item);
        _costumeByTypeDict[item->type()].push_back(item);
    }

    for (const CostumeCharacterEntry& c : catalogue.characters) {
        const auto type = static_cast<CostumeCharacterType>(c._type);
        const std::string subject = "outfit of character " + std::to_string(c._type);
        if (type == CostumeCharacterType::Unset || !CostumeCharacterTypeHelper::IsKnown(type)) {
            Skip(subject + " has an unknown owner");
            continue;
        }
        if (_costumeCharacterDict.contains(type)) {
            Skip(subject + " repeats an earlier owner");
            continue;
        }
        std::vector<const Costume*> items;
        for (const std::string& skin : catalogue.SkinsOf(c)) {
            // An unknown key costs the outfit only that item; the outfit is dropped only if no
            // item is left.
            if (const Costume* item = GetCostume(skin)) items.push_back(item);
            else Platform::Log::Warning("costume catalogue: " + subject + " names unknown item \"" + skin + "\"");
        }
        if (items.empty()) {
            Skip(subject + " has no items");
            continue;
        }
        auto character = std::make_unique<CostumeCharacter>(type, c._name);
        character->Construct(items);
        const CostumeCharacter* outfit = character.get();
        _ownedCharacters.push_back(std::move(character));
        _costumeCharacters.push_back(outfit);
        // The owner is registered only here, so an outfit skipped for having no items leaves its
        // owner free for a later entry.
        _costumeCharacterDict.emplace(type, outfit);
    }

    // Set last, so instance() never gives out a manager whose lists are still being filled.
    s_instance = this;
}

CostumeManager::~CostumeManager() {
    // With two managers alive, destroying the older one must not clear the pointer to the newer
    // one.
    if (s_instance == this) s_instance = nullptr;
}

const Costume* CostumeManager::GetCostume(std::string_view skin) const {
    auto it = _costumeDict.find(skin);
    return it == _costumeDict.end() ? nullptr : it->second;
}

// operator[] creates the missing list, which is why this method is not const. Map entries don't
// move, so the reference survives later insertions, but a shuffle of the slot reorders the list
// behind it.
const std::vector<const Costume*>& CostumeManager::GetCostumesByType(CostumeType type) { return _costumeByTypeDict[type]; }

const CostumeCharacter* CostumeManager::GetCostumeCharacter(CostumeCharacterType characterType) const {
    auto it = _costumeCharacterDict.find(characterType);
    return it == _costumeCharacterDict.end() ? nullptr : it->second;
}

const Costume* CostumeManager::FirstLocked(const std::vector<const Costume*>& list) {
    auto it = std::find_if(list.begin(), list.end(), [](const Costume* c) { return !c->isUnlocked(); });
    return it == list.end() ? nullptr : *it;
}

const Costume* CostumeManager::GetRandomCostumeNotUnlocked(CostumeType type) {
    // A reference, not a copy: the shuffle has to reach the stored list.
    std::vector<const Costume*>& list = _costumeByTypeDict[type];
    Engine::Shuffle(list);
    return FirstLocked(list);
}

const Costume* CostumeManager::GetRandomCostumeNotUnlocked() {
    Engine::Shuffle(_costumes);
    return FirstLocked(_costumes);
}

std::vector<const CostumeCharacter*> CostumeManager::GetRandomCharactersNotUnlocked(int count) {
    // Runs before the count check, so a call with count 0 still reorders the list.
    Engine::Shuffle(_costumeCharacters);
    std::vector<const CostumeCharacter*> picked;
    if (count <= 0) return picked;
    for (const CostumeCharacter* character : _costumeCharacters) {
        // costumes() is set 0, so an outfit whose only locked items are in later variants is
        // passed over.
        if (!FirstLocked(character->costumes())) continue;
        picked.push_back(character);
        if (static_cast<int>(picked.size()) >= count) break;
    }
    return picked;
}

const CostumeCharacter* CostumeManager::GetRandomCharacterNotUnlocked() {
    std::vector<const CostumeCharacter*> picked = GetRandomCharactersNotUnlocked(1);
    return picked.empty() ? nullptr : picked.front();
}

}  // namespace Game
