/*
 * Pins the slot numbers, names and exclusion rules of CostumeTypeHelper, and the value list of
 * CostumeCharacterTypeHelper. The expected slots are written out by hand, so a renumbered,
 * renamed, missing or reordered slot in the helper's table fails here.
 */
#include "game/catalogue/costume_type.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/catalogue/costume_character_type.h"

namespace Game {
namespace {

// The numbers are stored in save files, outfits and price tables: they must never move.
TEST(CostumeType, EveryValueKeepsItsSavedNumberAndName) {
    struct Case {
        const char* name;
        int value;
    };
    // Rows must stay in ascending order, because row i is compared with types()[i]. A new slot
    // needs a row here at the same position as in the helper's table.
    const Case cases[] = {
        {"Unset", 0},          {"BodyColor", 1},    {"Background", 101}, {"BackgroundSolid", 102},
        {"BackgroundGradient", 103}, {"BackgroundDecor", 104}, {"Socks", 201}, {"Shoes", 301},
        {"Hat", 401},          {"Dress", 501},      {"Accessory", 601},  {"Cheekbone", 701},
        {"Shirt", 801},        {"Pants", 901},      {"Mouth", 1001},     {"Jacket", 1101},
        {"Hair", 1201},        {"Eyes", 1301},      {"Mask", 1401},      {"Weapon", 1501},
        {"Blindfold", 1601},   {"Choker", 1701},    {"Earring_R", 1801}, {"Earring_L", 1802},
        {"Glasses", 1901},     {"Necklace", 2001},  {"Wing", 2101},      {"Tail", 2201},
        {"Headphone", 2301},   {"Bag", 2401},       {"Cloak", 2501},     {"Boots", 2601},
        {"Skirt", 2701},
    };
    const auto& types = CostumeTypeHelper::types();
    // Fatal on purpose: with differing sizes the loop below could index past the end of types().
    ASSERT_EQ(types.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(static_cast<int>(types[i]), cases[i].value) << "types() must list the values in ascending order";
        EXPECT_EQ(CostumeTypeHelper::Name(types[i]), cases[i].name);
        EXPECT_EQ(CostumeTypeHelper::FromName(cases[i].name), types[i]);
    }
}

TEST(CostumeType, OnlyListedValuesOtherThanUnsetAreSlots) {
    EXPECT_FALSE(CostumeTypeHelper::IsSlot(CostumeType::Unset));
    EXPECT_TRUE(CostumeTypeHelper::IsKnown(CostumeType::Unset));
    EXPECT_TRUE(CostumeTypeHelper::IsSlot(CostumeType::Earring_L));
    // Numbers around the listed ones: -1 is below the first, 2 and 100 lie between BodyColor and
    // Background, 105 follows the backgrounds, 1202 is one past Hair and 2702 one past the last.
    // The casts are well defined because the enum has int as its fixed underlying type.
    for (int unknown : {2, 100, 105, 1202, 2702, -1}) {
        EXPECT_FALSE(CostumeTypeHelper::IsKnown(static_cast<CostumeType>(unknown))) << unknown;
        EXPECT_EQ(CostumeTypeHelper::Name(static_cast<CostumeType>(unknown)), "") << unknown;
    }
    EXPECT_EQ(CostumeTypeHelper::FromName("hair"), std::nullopt);   // exact spelling only
}

TEST(CostumeType, DressAndShirtOrPantsExcludeEachOther) {
    EXPECT_TRUE(CostumeTypeHelper::Excludes(CostumeType::Dress, CostumeType::Shirt));
    EXPECT_TRUE(CostumeTypeHelper::Excludes(CostumeType::Dress, CostumeType::Pants));
    EXPECT_TRUE(CostumeTypeHelper::Excludes(CostumeType::Shirt, CostumeType::Dress));
    EXPECT_TRUE(CostumeTypeHelper::Excludes(CostumeType::Pants, CostumeType::Dress));
    // Pairs that may be worn together, two of them involving Dress, so the rule must not spread
    // beyond Shirt and Pants.
    EXPECT_FALSE(CostumeTypeHelper::Excludes(CostumeType::Shirt, CostumeType::Pants));
    EXPECT_FALSE(CostumeTypeHelper::Excludes(CostumeType::Dress, CostumeType::Skirt));
    EXPECT_FALSE(CostumeTypeHelper::Excludes(CostumeType::Jacket, CostumeType::Dress));
}

TEST(CostumeCharacterType, ValuesAreUnsetDefaultAndSixtySevenCharactersWithoutTheGap) {
    const auto& values = CostumeCharacterTypeHelper::values();
    // Unset and Default, then 2 to 54 (53 values) and 66 to 79 (14 values): 2 + 53 + 14 = 69.
    ASSERT_EQ(values.size(), 69u);
    // is_sorted lets equal neighbours pass, so the set further down is what rules out duplicates.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(values[0], CostumeCharacterType::Unset);
    EXPECT_EQ(values[1], CostumeCharacterType::Default);
    EXPECT_EQ(static_cast<int>(values[2]), 2);
    EXPECT_EQ(static_cast<int>(values.back()), 79);
    const std::set<int> unique = [&] {
        std::set<int> s;
        for (auto v : values) s.insert(static_cast<int>(v));
        return s;
    }();
    EXPECT_EQ(unique.size(), values.size());
    // Together with the size, the order and both ends checked above, an empty gap means that each
    // number from 2 to 54 and from 66 to 79 is present.
    for (int gap = 55; gap <= 65; ++gap) {
        EXPECT_FALSE(unique.contains(gap)) << gap;
        EXPECT_FALSE(CostumeCharacterTypeHelper::IsKnown(static_cast<CostumeCharacterType>(gap))) << gap;
    }
    // Counts the values IsCosplay accepts, so the constant has to change along with the list.
    int cosplay = 0;
    for (auto v : values) cosplay += CostumeCharacterTypeHelper::IsCosplay(v) ? 1 : 0;
    EXPECT_EQ(cosplay, CostumeCharacterTypeHelper::COSPLAY_COUNT);
    EXPECT_FALSE(CostumeCharacterTypeHelper::IsKnown(static_cast<CostumeCharacterType>(80)));
}

}  // namespace
}  // namespace Game
