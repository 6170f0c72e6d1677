#pragma once
// One catalogue item: a wearable piece that fills one slot and is shown by switching on the
// skin of the same name in the character's skeletal data.
//
// Items are authored, read-only after the catalogue is built, and owned by the CostumeManager;
// everyone else refers to them by `const Costume*` for as long as that manager lives (a worn
// outfit is an Outfit of such pointers). Ownership and price are not part of the item: they are
// read from its saved CostumeData in DataCostume, fetched on first use and cached.
// Main thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/catalogue/costume_character_type.h"
#include "game/catalogue/costume_data.h"
#include "game/catalogue/costume_type.h"

namespace Game {

class DataCostume;

class Costume {
public:
    Costume(std::string skin, CostumeType type, CostumeCharacterType characterType = CostumeCharacterType::Default,
            int index = 0, Engine::Color color = Engine::Color::White(), bool isDefault = false);

    // The item's key: unique in the catalogue, the skin name in the skeletal data (may hold "/"
    // as a folder separator), the key of its DataCostume entry and of saved outfits.
    const std::string& skin() const { return _skin; }
    CostumeType type() const { return _type; }
    // The cosplay character the item belongs to (Default for general items).
    CostumeCharacterType characterType() const { return _characterType; }
    // The first outfit variant of its character that holds the item (CostumeCharacter::Construct).
    int index() const { return _index; }
    // The swatch colour shown where the item list shows colours.
    const Engine::Color& color() const { return _color; }
    // Always owned.
    bool isDefault() const { return _isDefault; }

    // The saved state (DataCostume::Get(skin)); created on first use.
    CostumeData& data() const;
    CostumePrice price() const { return data().price(); }
    // Owned: free, a default item, or unlocked in its saved data.
    bool isUnlocked() const;
    // Items carry no colour variants of their own.
    bool isColorOption() const { return false; }
    const Costume* colorOptionParent() const { return nullptr; }

    // Same skin key; false for nullptr.
    bool IsEqual(const Costume* other) const { return other && other->_skin == _skin; }

private:
    std::string _skin;
    CostumeType _type;
    CostumeCharacterType _characterType;
    int _index;
    Engine::Color _color;
    bool _isDefault;
    // The cached entry and the block it came from: a block that was detached (deleted, or
    // unloaded by a test) is not read through a stale entry.
    mutable CostumeData* _data = nullptr;
    mutable const DataCostume* _dataBlock = nullptr;
};

// A worn outfit: at most one item per slot.
using Outfit = std::map<CostumeType, const Costume*>;

namespace CostumeExtensions {
// The item exists and its skin key is not empty; checked before equipping, exporting or scoring.
inline bool IsValid(const Costume* costume) { return costume != nullptr && !costume->skin().empty(); }
}  // namespace CostumeExtensions

}  // namespace Game
