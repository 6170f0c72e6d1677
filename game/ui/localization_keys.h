#pragma once
// Keys of localised texts that code composes rather than names in a screen builder.
#include <string>
#include <string_view>

namespace Game {

// The key of a costume slot's tab label, from the slot's enumerator name
// (CostumeTypeHelper::Name): "Hat" -> "wardrobe.tab.hat", "Earring_R" -> "wardrobe.tab.earringR".
// An empty name gives an empty key.
std::string CostumeTabKey(std::string_view typeName);

}  // namespace Game
