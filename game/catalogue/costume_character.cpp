/*
 * Layers a flat item list into outfit variants and answers match and slot queries on them.
 * Construct goes over the list twice, first to find how many variants there are, then to fill one
 * slot map per variant, and flattens the maps into _sets. Both match counts read set 0 only, while
 * the slot look-up walks the sets in order.
 */
#include "game/catalogue/costume_character.h"

#include <algorithm>
#include <map>

#include "platform/core/log.h"

namespace Game {

void CostumeCharacter::Construct(std::span<const Costume* const> costumes) {
    _sets.clear();
    int count = 0;
    for (const Costume* c : costumes) {
        if (!c) continue;
        if (c->index() >= MAX_VARIANTS) {
            Platform::Log::Warning("costume \"" + c->skin() + "\" has outfit variant " + std::to_string(c->index()) +
                                   " (at most " + std::to_string(MAX_VARIANTS - 1) + "); it is left out");
            continue;
        }
        // A largest index of 3 gives 4 variants; a negative index still gives 1.
        count = std::max(count, std::max(c->index(), 0) + 1);
    }

    std::vector<std::map<CostumeType, const Costume*>> maps(static_cast<size_t>(count));
    for (const Costume* c : costumes) {
        if (!c || c->index() >= MAX_VARIANTS) continue;
        for (int k = std::max(c->index(), 0); k < count; ++k) {
            auto& map = maps[static_cast<size_t>(k)];
            // List order decides, not index: with hair_late at 1 listed before hair_base at 0,
            // hair_base overwrites it in set 1.
            map[c->type()] = c;
            if (c->type() == CostumeType::Dress) {
                map.erase(CostumeType::Pants);
                map.erase(CostumeType::Shirt);
            } else if (c->type() == CostumeType::Shirt || c->type() == CostumeType::Pants) {
                map.erase(CostumeType::Dress);
            }
        }
    }

    _sets.reserve(maps.size());
    for (const auto& map : maps) {
        std::vector<const Costume*> items;
        items.reserve(map.size());
        for (const auto& [type, costume] : map) items.push_back(costume);
        _sets.emplace_back(std::move(items));
    }
}

const std::vector<const Costume*>& CostumeCharacter::costumes() const {
    // Static, so the returned reference stays valid when there are no sets.
    static const std::vector<const Costume*> s_none;
    return _sets.empty() ? s_none : _sets.front().costumes();
}

int CostumeCharacter::GetMatchCount(std::span<const std::string> skins) const {
    int matched = 0;
    for (const Costume* c : costumes()) {
        if (std::find(skins.begin(), skins.end(), c->skin()) != skins.end()) ++matched;
    }
    return matched;
}

int CostumeCharacter::GetMatchCount(std::span<const Costume* const> worn) const {
    int matched = 0;
    for (const Costume* c : costumes()) {
        // Compares addresses; null entries in worn match nothing, because Construct keeps nulls
        // out of the sets.
        if (std::find(worn.begin(), worn.end(), c) != worn.end()) ++matched;
    }
    return matched;
}

const Costume* CostumeCharacter::GetCostumeByType(CostumeType type) const {
    for (const CostumeCharacterSet& set : _sets) {
        for (const Costume* c : set.costumes()) {
            if (c->type() == type) return c;
        }
    }
    return nullptr;
}

}  // namespace Game
