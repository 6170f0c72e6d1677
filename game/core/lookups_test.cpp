// Get-or-create look-ups of the keyed blocks.
#include <gtest/gtest.h>

#include "game/catalogue/data_costume.h"
#include "game/core/core_test_support.h"
#include "game/core/data_cosplay.h"
#include "game/core/data_milestone.h"
#include "game/core/data_quest.h"

namespace Game {
namespace {

using Lookups = Testing::SaveDataTest;

// A fresh record starts locked, with no progress, one rewarded advert as its price and index 99.
TEST_F(Lookups, CosplayTargetIsCreatedOnceBehindOneAdvertAtTheEnd) {
    const auto twelve = static_cast<CostumeCharacterType>(12);
    CosplayData& data = DataCosplay::Get(twelve);
    EXPECT_FALSE(data.isUnlocked());
    EXPECT_FALSE(data.isCompleted());
    EXPECT_EQ(data.unlockProgress(), 0);
    EXPECT_EQ(data.price(), CosplayPrice(CosplayPrice::Type::Reward, 1));
    EXPECT_EQ(data.index(), 99);
    EXPECT_TRUE(data.costumes().empty());

    // Progress 1 marks the record. Adding key 13 must neither move nor replace it, so the address
    // and the marker are both checked, and the final count of 2 shows that the repeated look-ups
    // of 12 added nothing.
    data.setUnlockProgress(1);
    DataCosplay::Get(static_cast<CostumeCharacterType>(13));
    EXPECT_EQ(&DataCosplay::Get(twelve), &data);
    EXPECT_EQ(DataCosplay::Get(twelve).unlockProgress(), 1);
    EXPECT_EQ(DataCosplay::datas().size(), 2u);
}

TEST_F(Lookups, CosplayTargetIsUnlockedWhenFreeOrUnlocked) {
    // A coin price keeps the target locked until Unlock(), while a Free price unlocks it with no
    // such call.
    CosplayData& data = DataCosplay::Get(static_cast<CostumeCharacterType>(2));
    data.setPrice(CosplayPrice(CosplayPrice::Type::Coin, 300));
    EXPECT_FALSE(data.isUnlocked());
    data.Unlock();
    EXPECT_TRUE(data.isUnlocked());
    CosplayData& free = DataCosplay::Get(static_cast<CostumeCharacterType>(3));
    free.setPrice(CosplayPrice(CosplayPrice::Type::Free, 0));
    EXPECT_TRUE(free.isUnlocked());
}

TEST_F(Lookups, QuestRecordsAreCreatedEmptyAndClearedTogether) {
    // The largest int and, below, a negative number serve as keys, since quest ids can be any int.
    QuestData& quest = DataQuest::Get(2147483647);
    EXPECT_EQ(quest, QuestData{});
    quest.AddConditionCount(3);
    EXPECT_EQ(&DataQuest::Get(2147483647), &quest);
    EXPECT_EQ(DataQuest::Get(2147483647).conditionCount(), 3);
    DataQuest::Get(-1).Claim();

    DataQuest::ClearQuestData();
    EXPECT_TRUE(DataQuest::datas().empty());
    // Looks the quest up again instead of reading `quest`, whose record went with the clear.
    EXPECT_EQ(DataQuest::Get(2147483647), QuestData{});
}

TEST_F(Lookups, QuestRecordResetRestoresEveryDefault) {
    QuestData& quest = DataQuest::Get(5);
    quest.AddConditionCount(2147483647);
    // The sum 2147483657 is formed in a wider type, then cut to 2147483647.
    quest.AddConditionCount(10);
    EXPECT_EQ(quest.conditionCount(), 2147483647) << "stops at the end of the range";
    // Both flags are set so that Reset() has all three fields to restore.
    quest.Claim();
    quest.Notify();
    quest.Reset();
    EXPECT_EQ(quest, QuestData{});
}

TEST_F(Lookups, MilestoneRecordsAreCreatedUnclaimed) {
    MilestoneData& third = DataMilestone::Get(2);
    EXPECT_FALSE(third.isClaimed());
    third.Claim();
    EXPECT_EQ(&DataMilestone::Get(2), &third);
    EXPECT_TRUE(DataMilestone::Get(2).isClaimed());
    // Claiming key 2 must leave its neighbour untouched.
    EXPECT_FALSE(DataMilestone::Get(3).isClaimed());
}

}  // namespace
}  // namespace Game
