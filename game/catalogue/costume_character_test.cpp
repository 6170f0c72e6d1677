/*
 * Checks how item lists become variants and how the match counts and the slot look-up read them. A
 * table of small lists drives the variant rules, each result reduced to skin keys that can be
 * compared directly. The query tests share a fixture outfit with three variants, of which only the
 * first takes part in matching. Outfits hold bare pointers, so the pool behind them has to live as
 * long as they are read.
 */
#include "game/catalogue/costume_character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace Game {
namespace {

// Items made for one test; pointers stay valid while the pool lives.
class Pool {
public:
    const Costume* Add(const std::string& skin, CostumeType type, int index = 0) {
        return &_items.emplace_back(skin, type, CostumeCharacterType::Default, index);
    }

private:
    // A deque, because appending leaves existing elements where they are; a vector could
    // reallocate and leave earlier pointers dangling.
    std::deque<Costume> _items;
};

// Sorts the keys so that a comparison doesn't depend on the slot order in which Construct emits
// the items.
std::vector<std::string> Skins(const CostumeCharacterSet& set) {
    std::vector<std::string> skins;
    for (const Costume* c : set.costumes()) skins.push_back(c->skin());
    std::sort(skins.begin(), skins.end());
    return skins;
}

std::vector<std::vector<std::string>> AllSets(const CostumeCharacter& character) {
    std::vector<std::vector<std::string>> sets;
    for (const auto& set : character.sets()) sets.push_back(Skins(set));
    return sets;
}

using Sets = std::vector<std::vector<std::string>>;

TEST(CostumeCharacterConstruct, BuildsVariantsFromIndicesWithDressExclusions) {
    struct Item {
        const char* skin;
        CostumeType type;
        int index;
    };
    struct Case {
        const char* name;
        std::vector<Item> items;
        Sets expected;
    };
    using T = CostumeType;
    // Expected keys are written in sorted order, as Skins returns them. In the hat case the
    // largest index is 2, so three sets come out although no item has index 1, and set 1 simply
    // carries the hair on.
    const std::vector<Case> cases = {
        {"no items give no sets", {}, {}},
        {"a dress at 0 and a shirt at 1: the shirt removes the dress from set 1",
         {{"dress", T::Dress, 0}, {"shirt", T::Shirt, 1}},
         {{"dress"}, {"shirt"}}},
        {"shirt and pants at 0, dress at 1: the dress removes both from set 1",
         {{"shirt", T::Shirt, 0}, {"pants", T::Pants, 0}, {"dress", T::Dress, 1}},
         {{"pants", "shirt"}, {"dress"}}},
        {"a dress listed after a shirt of the same variant wins",
         {{"shirt", T::Shirt, 0}, {"dress", T::Dress, 0}},
         {{"dress"}}},
        {"pants listed after a dress of the same variant win",
         {{"dress", T::Dress, 0}, {"pants", T::Pants, 0}},
         {{"pants"}}},
        {"an item is part of every variant from its index on",
         {{"hair", T::Hair, 0}, {"hat", T::Hat, 2}},
         {{"hair"}, {"hair"}, {"hair", "hat"}}},
        {"a later item replaces an earlier one of its slot from its own index on",
         {{"hair_a", T::Hair, 0}, {"hair_b", T::Hair, 1}, {"shoes", T::Shoes, 0}},
         {{"hair_a", "shoes"}, {"hair_b", "shoes"}}},
        {"an earlier-listed item with a higher index is replaced where the later one applies",
         {{"hair_late", T::Hair, 1}, {"hair_base", T::Hair, 0}},
         {{"hair_base"}, {"hair_base"}}},
        {"a negative index counts as 0", {{"mask", T::Mask, -3}}, {{"mask"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh pool for each case; it has to outlive the comparison below, which reads skins
        // through the outfit's pointers.
        Pool pool;
        std::vector<const Costume*> items;
        for (const Item& i : c.items) items.push_back(pool.Add(i.skin, i.type, i.index));
        CostumeCharacter character(static_cast<CostumeCharacterType>(5));
        character.Construct(items);
        EXPECT_EQ(AllSets(character), c.expected);
    }
}

TEST(CostumeCharacterConstruct, IgnoresNullItemsAndVariantsBeyondTheLimitAndReplacesEarlierSets) {
    // Starts before the Construct calls, since the last check looks for a warning they log.
    Platform::LogCapture log;
    Pool pool;
    CostumeCharacter character(static_cast<CostumeCharacterType>(2));
    const std::vector<const Costume*> first = {pool.Add("a", CostumeType::Hair, 3)};
    character.Construct(first);
    // One item at index 3 gives sets 0 to 3; the item itself is only in set 3.
    ASSERT_EQ(character.sets().size(), 4u);

    // MAX_VARIANTS is the first index that is left out. The hat alone then sets the count to 1, so
    // a single set also shows that the four earlier ones are gone.
    const std::vector<const Costume*> second = {nullptr, pool.Add("hat", CostumeType::Hat, 0),
                                                pool.Add("huge", CostumeType::Bag, CostumeCharacter::MAX_VARIANTS)};
    character.Construct(second);
    EXPECT_EQ(AllSets(character), (Sets{{"hat"}}));
    EXPECT_TRUE(log.Contains("\"huge\"")) << log.text();
}

class CostumeCharacterQueries : public ::testing::Test {
protected:
    // Gives set 0 with hair, dress and shoes; set 1 with hair, shoes and shirt, as the shirt
    // removes the dress; and set 2 with the bag added to those of set 1.
    void SetUp() override {
        hair = pool.Add("t/hair", CostumeType::Hair, 0);
        dress = pool.Add("t/dress", CostumeType::Dress, 0);
        shoes = pool.Add("t/shoes", CostumeType::Shoes, 0);
        shirt = pool.Add("t/shirt", CostumeType::Shirt, 1);
        bag = pool.Add("t/bag", CostumeType::Bag, 2);
        // May be a local: Construct copies the item pointers and keeps no reference to the list.
        const std::vector<const Costume*> items = {hair, dress, shoes, shirt, bag};
        target.Construct(items);
    }
    // Declared before target, so the items are destroyed after the outfit that points at them.
    Pool pool;
    CostumeCharacter target{static_cast<CostumeCharacterType>(7), "Test Target"};
    const Costume *hair{}, *dress{}, *shoes{}, *shirt{}, *bag{};
};

TEST_F(CostumeCharacterQueries, MatchCountByKeyCountsEachItemOfSetZeroOnce) {
    using Keys = std::vector<std::string>;
    EXPECT_EQ(target.costumes().size(), 3u);
    // The count loops over the set's items, not over the keys, so three equal keys still give 1.
    EXPECT_EQ(target.GetMatchCount(Keys{"t/hair", "t/hair", "t/hair"}), 1);
    EXPECT_EQ(target.GetMatchCount(Keys{"t/hair", "t/dress", "t/shoes", "other/hat"}), 3);
    EXPECT_EQ(target.GetMatchCount(Keys{"other/hat", "other/bag"}), 0);
    EXPECT_EQ(target.GetMatchCount(Keys{}), 0);
    // Items of later variants are not part of the match.
    EXPECT_EQ(target.GetMatchCount(Keys{"t/shirt", "t/bag"}), 0);
}

TEST_F(CostumeCharacterQueries, MatchCountByItemGoesByIdentityNotByKey) {
    const Costume lookalike("t/hair", CostumeType::Hair);
    // Only dress matches, and once: lookalike has the right key but another address, bag is not in
    // set 0, and null equals no item.
    const std::vector<const Costume*> worn = {&lookalike, dress, dress, bag, nullptr};
    EXPECT_EQ(target.GetMatchCount(worn), 1);
    const std::vector<const Costume*> full = {hair, dress, shoes};
    EXPECT_EQ(target.GetMatchCount(full), 3);
}

TEST_F(CostumeCharacterQueries, CostumeByTypeSearchesTheVariantsInOrder) {
    EXPECT_EQ(target.GetCostumeByType(CostumeType::Hair), hair);
    EXPECT_EQ(target.GetCostumeByType(CostumeType::Shirt), shirt) << "found in set 1";
    EXPECT_EQ(target.GetCostumeByType(CostumeType::Bag), bag) << "found in set 2";
    // Sets 1 and 2 have no dress, so this answer can only come from set 0.
    EXPECT_EQ(target.GetCostumeByType(CostumeType::Dress), dress);
    EXPECT_EQ(target.GetCostumeByType(CostumeType::Wing), nullptr);
    EXPECT_EQ(target.name(), "Test Target");
}

// Construct is never called here, so costumes() falls back to its shared empty list.
TEST(CostumeCharacter, WithoutSetsHasNoCostumesAndMatchesNothing) {
    const CostumeCharacter empty(CostumeCharacterType::Default);
    EXPECT_TRUE(empty.costumes().empty());
    EXPECT_EQ(empty.GetMatchCount(std::vector<std::string>{"a"}), 0);
    EXPECT_EQ(empty.GetCostumeByType(CostumeType::Hair), nullptr);
}

}  // namespace
}  // namespace Game
