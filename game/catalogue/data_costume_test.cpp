/*
 * Checks the costume save block: its first-run state, get-or-create look-ups, and what survives a
 * save and reload. Each test opens its own TempDataDir before it touches the block. Reload tests
 * put a file in place first, then read through DataCostume, whose accessors load the block when it
 * is not in memory.
 */
#include "game/catalogue/data_costume.h"

#include <gtest/gtest.h>

#include "framework/persistence/persistence_test_support.h"
#include "game/catalogue/wardrobe_test_support.h"

namespace Game {
namespace {

using Zintra::Framework::ZDataHelper;
using Zintra::Framework::Testing::TempDataDir;
using PriceType = CostumePrice::Type;

TEST(DataCostume, FirstRunHasNoEntriesAndNoAppliedPriceTable) {
    TempDataDir dir;
    EXPECT_TRUE(DataCostume::datas().empty());
    EXPECT_EQ(DataCostume::versionLocal().value(), -1);
    EXPECT_EQ(DataCostume::name(), "Game.DataCostume");
}

TEST(DataCostume, GetCreatesALockedTwoHundredCoinEntryOnceAndReturnsItAgain) {
    TempDataDir dir;
    CostumeData& first = DataCostume::Get("hair/bob");
    EXPECT_FALSE(first.isUnlocked());
    EXPECT_EQ(first.price(), CostumePrice(PriceType::Coin, 200));
    // This key has not been used before, so the price query itself adds the second entry counted
    // below.
    EXPECT_EQ(DataCostume::GetPrice("shoes/clog"), CostumePrice(PriceType::Coin, 200));
    EXPECT_EQ(DataCostume::datas().size(), 2u) << "GetPrice creates the entry too";

    first.setPrice(CostumePrice::reward());
    // Later look-ups, and entries added in between, leave the first entry where it is.
    for (int i = 0; i < 100; ++i) DataCostume::Get("filler/" + std::to_string(i));
    // `first` was taken before the 100 insertions; an equal address shows that references from
    // Get() survive them.
    EXPECT_EQ(&DataCostume::Get("hair/bob"), &first);
    EXPECT_EQ(DataCostume::GetPrice("hair/bob"), CostumePrice::reward());
}

TEST(DataCostume, RoundTripsEveryFieldThroughItsFile) {
    TempDataDir dir;
    {
        Testing::QuestReports quiet;
        DataCostume::Get("hair/bob").Unlock();
    }
    // Each entry changes something different, so a field that is lost or mixed up between entries
    // shows after the reload.
    DataCostume::Get("hat/cap").setPrice(CostumePrice(PriceType::Coin, 150));
    DataCostume::Get("dress/gala").setPrice(CostumePrice::free());
    DataCostume::versionLocal() = 4;
    DataCostume::Save();
    DataCostume::Unload();

    ASSERT_TRUE(std::filesystem::exists(dir.SaveFolder() / "Game.DataCostume"));
    // Must be asked before datas() below, which goes through instance() and brings the block back
    // into memory.
    EXPECT_FALSE(DataCostume::isLoaded());
    EXPECT_EQ(DataCostume::datas().size(), 3u);
    EXPECT_TRUE(DataCostume::Get("hair/bob").isUnlocked());
    EXPECT_EQ(DataCostume::GetPrice("hair/bob"), CostumePrice(PriceType::Coin, 200));
    EXPECT_EQ(DataCostume::GetPrice("hat/cap"), CostumePrice(PriceType::Coin, 150));
    // Setting a price must not unlock the item, before or after a reload.
    EXPECT_FALSE(DataCostume::Get("hat/cap").isUnlocked());
    EXPECT_EQ(DataCostume::GetPrice("dress/gala"), CostumePrice::free());
    EXPECT_EQ(DataCostume::versionLocal().value(), 4);
}

TEST(DataCostume, FileWithoutTheVersionOrPricesLoadsWithDefaults) {
    TempDataDir dir;
    // An older file: no _versionLocal, and an entry saved before prices were stored.
    ZDataHelper::SaveDocument({{"_datas", {{"hair/bob", {{"_isUnlocked", true}}}}}}, "Game.DataCostume");
    // The first access to the block in this test, so it reads the document just written. Fields
    // absent from it keep their initial values: -1 for the version, 200 coins for the price.
    EXPECT_EQ(DataCostume::versionLocal().value(), -1);
    EXPECT_TRUE(DataCostume::Get("hair/bob").isUnlocked());
    EXPECT_EQ(DataCostume::GetPrice("hair/bob"), CostumePrice(PriceType::Coin, 200));
}

}  // namespace
}  // namespace Game
