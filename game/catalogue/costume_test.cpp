/*
 * Checks how a Costume answers questions about ownership, price and identity, most of them from
 * the DataCostume entry stored under its skin key. Tests that touch the save block open a
 * TempDataDir first, change the entry through DataCostume or item.data(), then read the outcome
 * back through the item. The last test compares only keys and pointers, so it opens no data
 * directory.
 */
#include "game/catalogue/costume.h"

#include <gtest/gtest.h>

#include "framework/persistence/persistence_test_support.h"
#include "game/catalogue/data_costume.h"
#include "game/catalogue/wardrobe_test_support.h"

namespace Game {
namespace {

using Zintra::Framework::Testing::TempDataDir;
using PriceType = CostumePrice::Type;

TEST(Costume, FreshItemIsLockedAtTwoHundredCoinsAndCreatesItsEntry) {
    TempDataDir dir;
    const Costume hat("hat/beret", CostumeType::Hat);
    // Constructing the item must leave the block alone; the entry appears with the first ownership
    // question below.
    EXPECT_FALSE(DataCostume::datas().contains("hat/beret"));

    EXPECT_FALSE(hat.isUnlocked());
    EXPECT_TRUE(DataCostume::datas().contains("hat/beret"));
    EXPECT_EQ(hat.price(), CostumePrice(PriceType::Coin, 200));
    // Compares addresses: data() has to hand out the stored entry itself, so that changes made
    // through it reach the save block.
    EXPECT_EQ(&hat.data(), &DataCostume::Get("hat/beret"));
}

TEST(Costume, OwnedWhenFreeOrDefaultOrUnlockedInSavedData) {
    struct Case {
        const char* name;
        CostumePrice price;
        bool isDefault;
        bool unlocked;
        bool owned;
    };
    // One of the three grounds is enough to own an item. The last row differs from free() only in
    // its type, so a Coin price of 0 must not count as free.
    const Case cases[] = {
        {"free price, never unlocked", CostumePrice::free(), false, false, true},
        {"default item priced in coins", CostumePrice(PriceType::Coin, 500), true, false, true},
        {"default item behind an advert", CostumePrice::reward(), true, false, true},
        {"coin item unlocked in saved data", CostumePrice(PriceType::Coin, 200), false, true, true},
        {"coin item not unlocked", CostumePrice(PriceType::Coin, 1), false, false, false},
        {"advert item not unlocked", CostumePrice::reward(), false, false, false},
        {"coin item priced 0 is still a coin item", CostumePrice(PriceType::Coin, 0), false, false, false},
    };
    TempDataDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one block, so each takes its own key ("item/0", "item/1", ...); otherwise an
        // earlier row's price or unlock would leak into the next.
        const std::string skin = "item/" + std::to_string(n++);
        DataCostume::Get(skin).setPrice(c.price);
        if (c.unlocked) DataCostume::Get(skin).Unlock();
        const Costume item(skin, CostumeType::Shoes, CostumeCharacterType::Default, 0, Engine::Color::White(), c.isDefault);
        EXPECT_EQ(item.isUnlocked(), c.owned);
    }
}

TEST(Costume, UnlockReportsOneQuestConditionPerCall) {
    TempDataDir dir;
    Testing::QuestReports quests;
    const Costume item("wing/bat", CostumeType::Wing);
    item.data().Unlock();
    EXPECT_TRUE(item.isUnlocked());
    // ASSERT stops the test here when the list is empty, before reports[0] is read.
    ASSERT_EQ(quests.reports.size(), 1u);
    EXPECT_EQ(quests.reports[0], std::make_pair(QuestCondition::UnlockCostume, 1));
}

TEST(Costume, ReadsTheCurrentBlockAfterTheSavedDataWasReloaded) {
    TempDataDir dir;
    const Costume item("tail/fox", CostumeType::Tail);
    EXPECT_FALSE(item.isUnlocked());   // caches the entry of the loaded block

    // Save() must come before Unload(), or the unlock would not be in the file that the next
    // question loads.
    DataCostume::Get("tail/fox").Unlock();
    DataCostume::Save();
    DataCostume::Unload();
    EXPECT_TRUE(item.isUnlocked()) << "the entry must come from the reloaded block";

    DataCostume::Delete();
    EXPECT_FALSE(item.isUnlocked()) << "a deleted block starts again from defaults";
}

TEST(Costume, ValidityAndEqualityGoByTheSkinKey) {
    const Costume a("mask/fox", CostumeType::Mask);
    // Same key but another slot: it must still compare equal to the first item.
    const Costume sameKey("mask/fox", CostumeType::Hat);
    const Costume other("mask/cat", CostumeType::Mask);
    const Costume empty("", CostumeType::Mask);

    EXPECT_TRUE(CostumeExtensions::IsValid(&a));
    EXPECT_FALSE(CostumeExtensions::IsValid(&empty));
    EXPECT_FALSE(CostumeExtensions::IsValid(nullptr));
    EXPECT_TRUE(a.IsEqual(&sameKey));
    EXPECT_FALSE(a.IsEqual(&other));
    EXPECT_FALSE(a.IsEqual(nullptr));
    EXPECT_FALSE(a.isColorOption());
    EXPECT_EQ(a.colorOptionParent(), nullptr);
}

}  // namespace
}  // namespace Game
