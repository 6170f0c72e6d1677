/*
 * Translates slot numbers to names and back from one table, and decides which slots rule each
 * other out. Find() searches the table by value, and IsKnown, IsSlot and Name rest on it; FromName
 * scans by name instead, and types() copies the values in table order. A new slot must be inserted
 * at its ascending place, or the binary search can miss entries.
 */
#include "game/catalogue/costume_type.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Game {
namespace {

using Named = std::pair<CostumeType, std::string_view>;

// Ascending by value.
constexpr std::array<Named, 33> NAMED = {{
    {CostumeType::Unset, "Unset"},
    {CostumeType::BodyColor, "BodyColor"},
    {CostumeType::Background, "Background"},
    {CostumeType::BackgroundSolid, "BackgroundSolid"},
    {CostumeType::BackgroundGradient, "BackgroundGradient"},
    {CostumeType::BackgroundDecor, "BackgroundDecor"},
    {CostumeType::Socks, "Socks"},
    {CostumeType::Shoes, "Shoes"},
    {CostumeType::Hat, "Hat"},
    {CostumeType::Dress, "Dress"},
    {CostumeType::Accessory, "Accessory"},
    {CostumeType::Cheekbone, "Cheekbone"},
    {CostumeType::Shirt, "Shirt"},
    {CostumeType::Pants, "Pants"},
    {CostumeType::Mouth, "Mouth"},
    {CostumeType::Jacket, "Jacket"},
    {CostumeType::Hair, "Hair"},
    {CostumeType::Eyes, "Eyes"},
    {CostumeType::Mask, "Mask"},
    {CostumeType::Weapon, "Weapon"},
    {CostumeType::Blindfold, "Blindfold"},
    {CostumeType::Choker, "Choker"},
    {CostumeType::Earring_R, "Earring_R"},
    {CostumeType::Earring_L, "Earring_L"},
    {CostumeType::Glasses, "Glasses"},
    {CostumeType::Necklace, "Necklace"},
    {CostumeType::Wing, "Wing"},
    {CostumeType::Tail, "Tail"},
    {CostumeType::Headphone, "Headphone"},
    {CostumeType::Bag, "Bag"},
    {CostumeType::Cloak, "Cloak"},
    {CostumeType::Boots, "Boots"},
    {CostumeType::Skirt, "Skirt"},
}};

const Named* Find(CostumeType type) {
    // lower_bound stops at the first entry not below `type`, so an unlisted number lands on its
    // neighbour: 105 lands on Socks (201) and the equality test rejects it. 2702 is past Skirt and
    // yields end(), which is checked before it is dereferenced.
    auto it = std::lower_bound(NAMED.begin(), NAMED.end(), type,
                               [](const Named& n, CostumeType t) { return n.first < t; });
    return it != NAMED.end() && it->first == type ? &*it : nullptr;
}

}  // namespace

const std::vector<CostumeType>& CostumeTypeHelper::types() {
    // Built once, on the first call; later calls return the same vector, so references to it stay
    // valid.
    static const std::vector<CostumeType> s_types = [] {
        std::vector<CostumeType> all;
        all.reserve(NAMED.size());
        for (const Named& n : NAMED) all.push_back(n.first);
        return all;
    }();
    return s_types;
}

bool CostumeTypeHelper::IsKnown(CostumeType type) { return Find(type) != nullptr; }

bool CostumeTypeHelper::IsSlot(CostumeType type) { return type != CostumeType::Unset && IsKnown(type); }

std::string_view CostumeTypeHelper::Name(CostumeType type) {
    const Named* n = Find(type);
    return n ? n->second : std::string_view{};
}

std::optional<CostumeType> CostumeTypeHelper::FromName(std::string_view name) {
    for (const Named& n : NAMED) {
        // "Unset" is in the table too, so it gives a value and not nullopt; callers that need a
        // wearable slot must also ask IsSlot.
        if (n.second == name) return n.first;
    }
    return std::nullopt;
}

bool CostumeTypeHelper::Excludes(CostumeType worn, CostumeType other) {
    // Both directions are spelled out so the answer is the same whichever of the two is worn.
    // Shirt and Pants do not exclude each other.
    if (worn == CostumeType::Dress) return other == CostumeType::Shirt || other == CostumeType::Pants;
    if (worn == CostumeType::Shirt || worn == CostumeType::Pants) return other == CostumeType::Dress;
    return false;
}

}  // namespace Game
