/*
 * Answers ownership questions about an item from its saved entry, which data() looks up by skin
 * key and looks up again when the live DataCostume block is another one.
 */
#include "game/catalogue/costume.h"

#include <utility>

#include "game/catalogue/data_costume.h"

namespace Game {

Costume::Costume(std::string skin, CostumeType type, CostumeCharacterType characterType, int index, Engine::Color color,
                 bool isDefault)
    : _skin(std::move(skin)), _type(type), _characterType(characterType), _index(index), _color(color), _isDefault(isDefault) {}

CostumeData& Costume::data() const {
    const DataCostume* block = &DataCostume::instance();
    if (!_data || _dataBlock != block) {
        _data = &DataCostume::Get(_skin);
        _dataBlock = block;
    }
    return *_data;
}

// Calls data() first, so even a default item fetches its saved entry.
bool Costume::isUnlocked() const {
    const CostumeData& saved = data();
    return saved.price().type() == CostumePrice::Type::Free || _isDefault || saved.isUnlocked();
}

}  // namespace Game
