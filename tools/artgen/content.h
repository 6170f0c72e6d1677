#pragma once
// The catalogue content: general items per slot, the default outfit and the 67 cosplay
// characters, generated from tables of shapes, colour families and character themes. The same
// model drives the skins of the skeleton, the item pictures and the catalogue asset, so the
// three always agree.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tools/artgen/paint.h"

namespace ArtGen {

// The slots of the catalogue (names and numbers as saved by the game).
struct SlotType {
    const char* name;
    int value;
};
const std::vector<SlotType>& SlotTypes();
int SlotValue(const std::string& name);   // -1 when unknown

struct Item {
    std::string skin;          // unique key; the skin name in the skeleton data
    std::string type;          // slot name ("Hair")
    int owner = 1;             // 1 = Default (general), 2 … 54, 66 … 79 cosplay characters
    int index = 0;             // first outfit variant holding the item
    Rgb colour;                // swatch colour (for body colours: the tint of the body slots)
    bool isDefault = false;
    std::string shape;         // shape id; empty for body colours and backgrounds
    Rgb main, acc;             // the colours shown (tints are derived)
    std::string picture;       // backgrounds: the design drawn for the picture
};

struct Character {
    int type = 0;
    std::string name;
    std::vector<std::string> skins;   // in Construct order
};

struct Content {
    std::vector<Item> items;
    std::vector<Character> characters;   // the default outfit (type 1) first
    const Item* Find(const std::string& skin) const;
};

const Content& TheContent();

// assets/config/CostumeCatalogue.json as JSON, and as the committed text (one item or outfit a
// line, keys in a readable order).
nlohmann::json CatalogueJson(const Content& content);
std::string CatalogueText(const Content& content);

// The skin keys of the bare body ("body"), for CharacterSkin's base list.
inline constexpr const char* BODY_SKIN = "body";

}  // namespace ArtGen
