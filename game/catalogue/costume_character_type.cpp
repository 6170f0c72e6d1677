/*
 * Lists the known owner numbers and tests a number against them. The cosplay numbers form two
 * ranges with a gap, so the list and the test treat each range separately, and a number in the gap
 * is unknown.
 */
#include "game/catalogue/costume_character_type.h"

namespace Game {

const std::vector<CostumeCharacterType>& CostumeCharacterTypeHelper::values() {
    // Built once, on the first call: 2 + 53 + 14 = 69 values.
    static const std::vector<CostumeCharacterType> s_values = [] {
        std::vector<CostumeCharacterType> all = {CostumeCharacterType::Unset, CostumeCharacterType::Default};
        for (int v = FIRST_COSPLAY; v <= LAST_COSPLAY_LOW; ++v) all.push_back(static_cast<CostumeCharacterType>(v));
        for (int v = FIRST_COSPLAY_HIGH; v <= LAST_COSPLAY; ++v) all.push_back(static_cast<CostumeCharacterType>(v));
        return all;
    }();
    return s_values;
}

bool CostumeCharacterTypeHelper::IsCosplay(CostumeCharacterType type) {
    const int v = static_cast<int>(type);
    return (v >= FIRST_COSPLAY && v <= LAST_COSPLAY_LOW) || (v >= FIRST_COSPLAY_HIGH && v <= LAST_COSPLAY);
}

bool CostumeCharacterTypeHelper::IsKnown(CostumeCharacterType type) {
    return type == CostumeCharacterType::Unset || type == CostumeCharacterType::Default || IsCosplay(type);
}

}  // namespace Game
