#include "game/ui/localization_keys.h"

namespace Game {

std::string CostumeTabKey(std::string_view typeName) {
    if (typeName.empty()) return {};
    // lowerCamel of the name, with "_" dropped: BodyColor -> bodyColor, Earring_L -> earringL.
    std::string key = "wardrobe.tab.";
    bool first = true;
    for (char c : typeName) {
        if (c == '_') continue;
        if (first && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        first = false;
        key += c;
    }
    return key;
}

}  // namespace Game
