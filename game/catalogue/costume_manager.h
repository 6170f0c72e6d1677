#pragma once
// The in-memory costume catalogue of the game scene: every item and outfit, with look-ups by
// key, slot and owner, ownership-aware random picks, and the in-place shuffles they use.
//
// Built from a CostumeCatalogue when the game scene is built and destroyed with it; instance()
// is the live manager (the one constructed last), or nullptr. The manager owns its items and
// outfits; the `const Costume*` and `const CostumeCharacter*` it hands out are valid while it
// lives. Read-only after construction apart from the shuffles, which reorder the stored lists
// (costumes(), GetCostumesByType(), costumeCharacters()) with Engine::Random.
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/costume.h"
#include "game/catalogue/costume_catalogue.h"
#include "game/catalogue/costume_character.h"

namespace Game {

class CostumeManager {
public:
    // Entries that cannot become items are skipped with one log line each: an empty or
    // repeated skin key (the first entry wins), an unknown slot; outfits of an unknown or
    // repeated owner, outfits left without items, and outfit keys that name no item.
    explicit CostumeManager(const CostumeCatalogue& catalogue);
    ~CostumeManager();
    CostumeManager(const CostumeManager&) = delete;
    CostumeManager& operator=(const CostumeManager&) = delete;

    static CostumeManager* instance() { return s_instance; }

    // Every item, in authored order until a shuffle.
    const std::vector<const Costume*>& costumes() const { return _costumes; }
    const std::vector<const CostumeCharacter*>& costumeCharacters() const { return _costumeCharacters; }

    // nullptr for a key that names no item (saved outfits naming removed items lose them).
    const Costume* GetCostume(std::string_view skin) const;
    // The items of a slot in catalogue order; a slot without items gets an empty list, stored
    // for later calls.
    const std::vector<const Costume*>& GetCostumesByType(CostumeType type);
    const CostumeCharacter* GetCostumeCharacter(CostumeCharacterType characterType) const;

    // Shuffles the slot's list, then answers its first item not owned, or nullptr.
    const Costume* GetRandomCostumeNotUnlocked(CostumeType type);
    // Shuffles the whole item list, then answers its first item not owned, or nullptr.
    const Costume* GetRandomCostumeNotUnlocked();
    // Shuffles the outfit list, then collects outfits with at least one item of set 0 not owned,
    // stopping at `count`; the list may be shorter (empty for count <= 0).
    std::vector<const CostumeCharacter*> GetRandomCharactersNotUnlocked(int count);
    // The first of GetRandomCharactersNotUnlocked(1), or nullptr.
    const CostumeCharacter* GetRandomCharacterNotUnlocked();

private:
    static const Costume* FirstLocked(const std::vector<const Costume*>& list);

    std::vector<std::unique_ptr<Costume>> _ownedCostumes;
    std::vector<std::unique_ptr<CostumeCharacter>> _ownedCharacters;
    std::vector<const Costume*> _costumes;
    std::vector<const CostumeCharacter*> _costumeCharacters;
    std::map<std::string, const Costume*, std::less<>> _costumeDict;
    std::map<CostumeType, std::vector<const Costume*>> _costumeByTypeDict;
    std::map<CostumeCharacterType, const CostumeCharacter*> _costumeCharacterDict;

    static inline CostumeManager* s_instance = nullptr;
};

}  // namespace Game
