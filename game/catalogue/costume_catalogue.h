#pragma once
// The authored costume catalogue as read from its configuration asset, before the
// CostumeManager turns it into items and outfits.
//
// Asset: assets/config/CostumeCatalogue.json (resource "config/CostumeCatalogue"), a JSON
// object with two lists:
//
//   {
//     "_costumes": [
//       { "_skin": "hair/bob_brown",   // required, unique: the skin name in the skeletal data
//         "_type": "Hair",             // required: the slot, by name ("Hair") or number (1201)
//         "_characterType": 1,         // owner: 1 = Default (general item, the default),
//                                      //   2 … 54, 66 … 79 = a cosplay character
//         "_index": 0,                 // first outfit variant of its owner holding it (default 0)
//         "_color": [0.4, 0.25, 0.1],  // swatch colour, RGB or RGBA floats 0 … 1 (default white)
//         "_isDefault": true }         // always owned (default false)
//     ],
//     "_costumeCharacters": [
//       { "_type": 2,                  // required, unique: the owner (CostumeCharacterType)
//         "_name": "Comet Captain",    // display name (optional)
//         "_costumes": ["hair/comet", "suit/comet"] }
//                                      // the items, by skin key, fed to CostumeCharacter::
//                                      //   Construct in this order; when the list is left out,
//                                      //   every item whose _characterType is _type, in
//                                      //   catalogue order
//     ]
//   }
//
// Unknown keys are ignored. Prices and ownership are not authored here: they live in the save
// data (DataCostume) and the remote price table.
//
// Parse() keeps every item it can read: an entry that is not an object, or holds a value of the
// wrong type, is left out with a log line; text that is not a JSON object gives an empty
// catalogue with a log line. Validate() then lists what would make the content wrong (duplicate
// keys, unknown slots, outfits without items, …); the manager skips such entries, with a log
// line each, rather than failing. Pure functions apart from the log; any thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "game/catalogue/costume_character_type.h"
#include "game/catalogue/costume_type.h"

namespace Game {

// One "_costumes" entry as authored.
struct CostumeEntry {
    std::string _skin;
    nlohmann::json _type;   // a slot name or number, resolved by CostumeCatalogue::ResolveSlot
    int _characterType = static_cast<int>(CostumeCharacterType::Default);
    int _index = 0;
    std::vector<float> _color;
    bool _isDefault = false;

    template <class V>
    void Fields(V& v) {
        v("_skin", _skin);
        v("_type", _type);
        v("_characterType", _characterType);
        v("_index", _index);
        v("_color", _color);
        v("_isDefault", _isDefault);
    }
};

// One "_costumeCharacters" entry as authored.
struct CostumeCharacterEntry {
    int _type = static_cast<int>(CostumeCharacterType::Unset);
    std::string _name;
    std::optional<std::vector<std::string>> _costumes;   // nothing: the owner's items

    template <class V>
    void Fields(V& v) {
        v("_type", _type);
        v("_name", _name);
        v("_costumes", _costumes);
    }
};

struct CatalogueIssue {
    enum class Kind {
        Malformed,              // not readable as the format above
        EmptySkin,
        DuplicateSkin,
        UnknownSlot,
        UnknownCharacterType,   // of an item's owner or of an outfit
        BadIndex,               // negative, or beyond CostumeCharacter::MAX_VARIANTS
        BadColor,               // not 3 or 4 numbers in 0 … 1
        DuplicateCharacter,
        UnknownSkin,            // an outfit names a key that is not in the catalogue
        CharacterWithoutItems,
        MissingSkeletonSkin,    // the skeletal data has no skin of the item's key
    };
    Kind kind;
    std::string subject;   // the item's key, "item 3", or "character 12"
    std::string message;   // one readable line, subject included
};

class CostumeCatalogue {
public:
    static constexpr const char* ASSET_PATH = "config/CostumeCatalogue";

    std::vector<CostumeEntry> costumes;
    std::vector<CostumeCharacterEntry> characters;

    // Reads catalogue text (see above). `source` names it in log lines. Issues found while
    // reading are appended to `issues` when given.
    static CostumeCatalogue Parse(std::string_view text, std::string_view source = "costume catalogue",
                                  std::vector<CatalogueIssue>* issues = nullptr);
    // Reads the asset through Engine::Resources; nothing (with a log line) when it is missing.
    static std::optional<CostumeCatalogue> LoadAsset(std::string_view resourcePath = ASSET_PATH,
                                                     std::vector<CatalogueIssue>* issues = nullptr);

    // Content errors, in catalogue order. When `skinExists` is given, every item's key is also
    // checked against the skeletal data.
    using SkinPredicate = std::function<bool(std::string_view skin)>;
    std::vector<CatalogueIssue> Validate(const SkinPredicate& skinExists = {}) const;

    // The slot named by an entry's "_type": a known slot name or number (Unset is no slot).
    static std::optional<CostumeType> ResolveSlot(const nlohmann::json& type);
    // The swatch colour: RGB (alpha 1) or RGBA; white when absent or not 3 or 4 numbers.
    static Engine::Color ColorOf(const CostumeEntry& entry);
    // The skin keys an outfit entry lists, or (no list) those of the items it owns.
    std::vector<std::string> SkinsOf(const CostumeCharacterEntry& character) const;
};

}  // namespace Game
