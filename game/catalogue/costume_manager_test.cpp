/*
 * Runs the manager on a catalogue of nine items and three outfits and checks look-ups, random
 * picks and the live-instance pointer. Tests unlock items through their saved data to decide which
 * ones a pick may return. Picks are repeated many times and gathered in a set, so the checks cover
 * the whole range of results and not one draw. The random state is fixed before each fixture test,
 * which makes a failure repeatable.
 */
#include "game/catalogue/costume_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "framework/persistence/persistence_test_support.h"
#include "game/catalogue/data_costume.h"
#include "game/catalogue/wardrobe_test_support.h"

namespace Game {
namespace {

using Testing::Entry;
using Testing::Outfit;
using Zintra::Framework::Testing::TempDataDir;
using T = CostumeType;

// The hair slot gets four items, of which only hair/a is owned from the start. Each outfit
// therefore begins with something locked in set 0; outfit 4 depends on shoes/a for that.
CostumeCatalogue SmallCatalogue() {
    CostumeCatalogue c;
    c.costumes = {
        Entry("hair/a", T::Hair, 1, 0, true),   // default: owned
        Entry("hair/b", T::Hair),
        Entry("hair/c", T::Hair),
        Entry("hat/a", T::Hat),
        Entry("shoes/a", T::Shoes),
        Entry("x/hair", T::Hair, 2),
        Entry("x/dress", T::Dress, 2),
        Entry("x/shirt", T::Shirt, 2, 1),
        Entry("y/hat", T::Hat, 3),
    };
    c.characters = {
        Outfit(2, {"x/hair", "x/dress", "x/shirt"}),
        Outfit(3, {"y/hat"}),
        Outfit(4, {"hair/a", "shoes/a"}),
    };
    return c;
}

std::vector<std::string> SkinsOf(const std::vector<const Costume*>& list) {
    std::vector<std::string> skins;
    for (const Costume* c : list) skins.push_back(c->skin());
    return skins;
}

// The report capture lives through the whole loop, because every Unlock sends a quest report.
void UnlockAll(const CostumeManager& manager) {
    Testing::QuestReports quiet;
    for (const Costume* c : manager.costumes()) c->data().Unlock();
}

class CostumeManagerTest : public ::testing::Test {
protected:
    // Runs after the members are built; that is early enough, as building a manager doesn't
    // shuffle.
    void SetUp() override { Engine::Random::InitState(1234); }
    // Declared before manager, so it is set up first and torn down last.
    TempDataDir dir;
    CostumeManager manager{SmallCatalogue()};
};

TEST_F(CostumeManagerTest, LooksItemsUpByKeySlotAndOwner) {
    EXPECT_EQ(CostumeManager::instance(), &manager);
    EXPECT_EQ(manager.GetCostume("hat/a")->type(), T::Hat);
    EXPECT_EQ(manager.GetCostume("hat/nope"), nullptr);
    EXPECT_EQ(manager.GetCostume(""), nullptr);
    // Authored order holds here because nothing has shuffled the slot yet.
    EXPECT_EQ(SkinsOf(manager.GetCostumesByType(T::Hair)), (std::vector<std::string>{"hair/a", "hair/b", "hair/c", "x/hair"}));
    EXPECT_EQ(manager.GetCostumeCharacter(static_cast<CostumeCharacterType>(3))->costumes().front()->skin(), "y/hat");
    EXPECT_EQ(manager.GetCostumeCharacter(static_cast<CostumeCharacterType>(9)), nullptr);

    const auto& wings = manager.GetCostumesByType(T::Wing);
    EXPECT_TRUE(wings.empty());
    // Compares addresses: both calls must return the same stored list, not two equal ones.
    EXPECT_EQ(&manager.GetCostumesByType(T::Wing), &wings) << "the empty list is stored for later calls";
}

TEST_F(CostumeManagerTest, RandomLockedItemOfASlotIsNeverAnOwnedOneAndShufflesThatSlotOnly) {
    {
        Testing::QuestReports quiet;
        manager.GetCostume("hair/b")->data().Unlock();
    }
    // Taken before the draws, to show later that shuffling the hair slot leaves the full list
    // alone.
    const std::vector<std::string> allBefore = SkinsOf(manager.costumes());
    std::set<std::string> picked;
    for (int i = 0; i < 200; ++i) {
        const Costume* c = manager.GetRandomCostumeNotUnlocked(T::Hair);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->type(), T::Hair);
        EXPECT_FALSE(c->isUnlocked()) << c->skin();
        picked.insert(c->skin());
    }
    EXPECT_EQ(picked, (std::set<std::string>{"hair/c", "x/hair"})) << "both locked hair items come up";

    // Sorted because the draws left the slot in random order; only its contents can be compared.
    std::vector<std::string> hair = SkinsOf(manager.GetCostumesByType(T::Hair));
    std::sort(hair.begin(), hair.end());
    EXPECT_EQ(hair, (std::vector<std::string>{"hair/a", "hair/b", "hair/c", "x/hair"})) << "a shuffle, not a filter";
    EXPECT_EQ(SkinsOf(manager.costumes()), allBefore) << "other lists keep their order";
    EXPECT_EQ(manager.GetRandomCostumeNotUnlocked(T::Wing), nullptr);
}

TEST_F(CostumeManagerTest, RandomLockedItemOfAnySlotComesFromTheLockedOnes) {
    {
        Testing::QuestReports quiet;
        // Unlocking while looping is fine: it changes saved data, not the list being walked.
        for (const Costume* c : manager.costumes()) {
            if (c->skin() != "shoes/a" && c->skin() != "y/hat") c->data().Unlock();
        }
    }
    std::set<std::string> picked;
    for (int i = 0; i < 200; ++i) {
        const Costume* c = manager.GetRandomCostumeNotUnlocked();
        ASSERT_NE(c, nullptr);
        picked.insert(c->skin());
    }
    EXPECT_EQ(picked, (std::set<std::string>{"shoes/a", "y/hat"}));
    // The shuffle reorders the full list but drops nothing, owned items included.
    EXPECT_EQ(manager.costumes().size(), 9u);
}

TEST_F(CostumeManagerTest, FreePriceInSavedDataCountsAsOwnedForRandomPicks) {
    {
        Testing::QuestReports quiet;
        for (const Costume* c : manager.costumes()) {
            if (c->skin() != "hat/a") c->data().Unlock();
        }
    }
    // hat/a is the one item left without an Unlock, so both nullptr results rest on its free price
    // alone.
    DataCostume::Get("hat/a").setPrice(CostumePrice::free());
    EXPECT_EQ(manager.GetRandomCostumeNotUnlocked(), nullptr);
    EXPECT_EQ(manager.GetRandomCostumeNotUnlocked(T::Hat), nullptr);
}

TEST_F(CostumeManagerTest, RandomCharactersAreThoseWithALockedItemInTheirMainOutfit) {
    // Character 4 owns only a default item and shoes/a; unlock the shoes, so it is complete.
    // Character 2's only locked item after this is x/shirt, which is in variant 1 only.
    {
        Testing::QuestReports quiet;
        manager.GetCostume("shoes/a")->data().Unlock();
        manager.GetCostume("x/hair")->data().Unlock();
        manager.GetCostume("x/dress")->data().Unlock();
    }
    for (int i = 0; i < 50; ++i) {
        // Asks for three but gets one. Outfit 2 has hair and dress in set 0, both owned now, and
        // its locked shirt in set 1 doesn't count; outfit 4 is complete; only outfit 3 still has a
        // locked item.
        const auto picked = manager.GetRandomCharactersNotUnlocked(3);
        ASSERT_EQ(picked.size(), 1u);
        EXPECT_EQ(picked[0]->type(), static_cast<CostumeCharacterType>(3));
    }
    EXPECT_EQ(manager.GetRandomCharacterNotUnlocked()->type(), static_cast<CostumeCharacterType>(3));
}

TEST_F(CostumeManagerTest, RandomCharactersStopAtTheCountAndVary) {
    std::set<int> firsts;
    for (int i = 0; i < 100; ++i) {
        const auto two = manager.GetRandomCharactersNotUnlocked(2);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
        // Collects the leading outfit of each draw; all three have to appear, which a fixed order
        // would not give.
        firsts.insert(static_cast<int>(two[0]->type()));
    }
    EXPECT_EQ(firsts, (std::set<int>{2, 3, 4}));
    // A count above the number of matching outfits returns all three of them, without padding or
    // repeats.
    EXPECT_EQ(manager.GetRandomCharactersNotUnlocked(10).size(), 3u);
    EXPECT_TRUE(manager.GetRandomCharactersNotUnlocked(0).empty());
}

TEST_F(CostumeManagerTest, WhenEverythingIsOwnedRandomPicksGiveNothing) {
    // After this FirstLocked finds nothing in any list, so single picks give nullptr and the
    // outfit list stays empty.
    UnlockAll(manager);
    EXPECT_EQ(manager.GetRandomCostumeNotUnlocked(), nullptr);
    EXPECT_EQ(manager.GetRandomCostumeNotUnlocked(T::Hair), nullptr);
    EXPECT_TRUE(manager.GetRandomCharactersNotUnlocked(3).empty());
    EXPECT_EQ(manager.GetRandomCharacterNotUnlocked(), nullptr);
}

TEST(CostumeManager, InstanceIsTheLiveManager) {
    // Holds whatever ran before, since each fixture's manager is destroyed with its test.
    EXPECT_EQ(CostumeManager::instance(), nullptr);
    {
        CostumeManager scene(SmallCatalogue());
        EXPECT_EQ(CostumeManager::instance(), &scene);
        {
            // A second manager takes over the pointer while scene is still alive.
            CostumeManager next(SmallCatalogue());
            EXPECT_EQ(CostumeManager::instance(), &next);
        }
        // The pointer is cleared, not handed back: scene still exists here but is no longer
        // reachable through instance().
        EXPECT_EQ(CostumeManager::instance(), nullptr) << "a destroyed manager is never handed out";
    }
    // The destructor of scene finds a pointer that isn't its own and leaves it null.
    EXPECT_EQ(CostumeManager::instance(), nullptr);
}

}  // namespace
}  // namespace Game
