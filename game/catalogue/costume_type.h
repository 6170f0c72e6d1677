#pragma once
// The slot a costume item fills. One item per slot is worn at a time. The numbers are saved and
// authored (catalogue, price files), so they never change: slots are spaced by 100, the four
// backgrounds share the 100s.
#include <optional>
#include <string_view>
#include <vector>

namespace Game {

enum class CostumeType : int {
    Unset = 0,
    BodyColor = 1,
    Background = 101,
    BackgroundSolid = 102,
    BackgroundGradient = 103,
    BackgroundDecor = 104,
    Socks = 201,
    Shoes = 301,
    Hat = 401,
    Dress = 501,
    Accessory = 601,
    Cheekbone = 701,
    Shirt = 801,
    Pants = 901,
    Mouth = 1001,
    Jacket = 1101,
    Hair = 1201,
    Eyes = 1301,
    Mask = 1401,
    Weapon = 1501,
    Blindfold = 1601,
    Choker = 1701,
    Earring_R = 1801,
    Earring_L = 1802,
    Glasses = 1901,
    Necklace = 2001,
    Wing = 2101,
    Tail = 2201,
    Headphone = 2301,
    Bag = 2401,
    Cloak = 2501,
    Boots = 2601,
    Skirt = 2701,
};

class CostumeTypeHelper {
public:
    // Every value in ascending order, Unset included (33 values).
    static const std::vector<CostumeType>& types();
    // Whether `type` is one of types().
    static bool IsKnown(CostumeType type);
    // A slot an item can fill: known and not Unset.
    static bool IsSlot(CostumeType type);
    // The enumerator's name ("Earring_R"); empty for an unknown value.
    static std::string_view Name(CostumeType type);
    // The value named `name` (exact spelling), or nothing.
    static std::optional<CostumeType> FromName(std::string_view name);
    // Dress excludes Shirt and Pants and the other way round.
    static bool Excludes(CostumeType worn, CostumeType other);
};

}  // namespace Game
