// First-run defaults, file round trips and older files of every save block.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/persistence/z_data_helper.h"
#include "game/catalogue/data_costume.h"
#include "game/catalogue/wardrobe_test_support.h"
#include "game/core/core_test_support.h"
#include "game/core/data_archive.h"
#include "game/core/data_cosplay.h"
#include "game/core/data_gacha.h"
#include "game/core/data_master.h"
#include "game/core/data_milestone.h"
#include "game/core/data_player.h"
#include "game/core/data_quest.h"
#include "game/core/data_resources.h"
#include "game/core/data_settings.h"
#include "platform/core/files.h"

namespace Game {
namespace {

using nlohmann::json;
using Zintra::Framework::ZDataBlock;
using Zintra::Framework::ZDataHelper;
namespace fs = std::filesystem;

// Inherits a private save folder, a virtual clock standing at NOW and a rollMaxCount of 5, so
// default times and roll counts can be compared exactly.
class SaveBlocks : public Testing::SaveDataTest {
protected:
    template <class Block>
    bool FileExists() const {
        // The block's name is the whole file name, without an extension. This looks at the disk
        // and does not load the block.
        return fs::exists(dir.SaveFolder() / ZDataBlock<Block>::name());
    }
};

TEST_F(SaveBlocks, FirstRunDefaults) {
    EXPECT_EQ(DataResources::coin().value(), 0);
    EXPECT_EQ(DataResources::gem().value(), 0);
    EXPECT_EQ(DataResources::costumeChoiceShuffle().value(), 3);
    EXPECT_EQ(DataResources::costumeChoiceReset().value(), 5);

    EXPECT_EQ(DataSettings::soundVolume().value(), 1.0f);
    EXPECT_EQ(DataSettings::musicVolume().value(), 1.0f);
    EXPECT_TRUE(DataSettings::vibration().value());

    EXPECT_EQ(DataPlayer::name().value(), "Player");
    EXPECT_EQ(DataPlayer::avatarIndex().value(), 0);
    EXPECT_EQ(DataPlayer::rankingPoint(), 0);
    EXPECT_EQ(DataPlayer::rankingPointLast(), 0);
    EXPECT_EQ(DataPlayer::matchWinCount(), 0);
    EXPECT_EQ(DataPlayer::matchLoseCount(), 0);
    EXPECT_EQ(DataPlayer::matchLoseStreak(), 0);
    EXPECT_EQ(DataPlayer::matchCount(), 0);

    EXPECT_FALSE(DataMaster::adRewardSkip().value());
    EXPECT_FALSE(DataMaster::adInterSkip().value());
    EXPECT_TRUE(DataMaster::gameFirstOpen().value());
    EXPECT_FALSE(DataMaster::uiHidden().value());
    // Tick 0 lies far before NOW, so a wait measured from it has long since run out.
    EXPECT_EQ(Dates::ToTicks(DataMaster::dailyRewardTime()), 0) << "the year 1: the first reward is ready at once";
    EXPECT_EQ(DataMaster::dailyRewardIndex(), 0);
    EXPECT_EQ(DataMaster::rewardCostumeIndex().value(), 0);
    EXPECT_FALSE(DataMaster::ratingDone());
    // False holds when there is no save file. A file that exists but lacks the field loads true
    // instead, as the test of older files shows.
    EXPECT_FALSE(DataMaster::tutorialPK().value()) << "no battle played yet";
    EXPECT_EQ(Dates::ToTicks(DataMaster::shopRewardCoinTime()), 0);
    EXPECT_EQ(DataMaster::shopRewardCoinIndex(), 0);

    EXPECT_TRUE(DataCostume::datas().empty());
    EXPECT_EQ(DataCostume::versionLocal().value(), -1);
    EXPECT_TRUE(DataCosplay::datas().empty());
    EXPECT_EQ(DataCosplay::versionLocal().value(), -1);

    // The default is computed from the gacha configuration by integer division, 5 / 2 = 2, so the
    // configuration has to be in place before the block is first read.
    EXPECT_EQ(DataGacha::rollCount().value(), 2) << "half of rollMaxCount 5, rounded down";
    // The default is the time of loading. It equals NOW exactly because the virtual clock does not
    // advance by itself.
    EXPECT_EQ(DataGacha::rollFreeTime(), NOW);

    EXPECT_TRUE(DataQuest::datas().empty());
    EXPECT_EQ(DataQuest::time(), NOW);
    EXPECT_EQ(DataQuest::index().value(), 0);

    EXPECT_TRUE(DataMilestone::datas().empty());
    EXPECT_EQ(DataMilestone::point(), 0);

    EXPECT_EQ(DataArchive::characterCount(), 0);
    EXPECT_EQ(DataArchive::pk(), nullptr);
    EXPECT_EQ(DataArchive::index(), 0);

    // Comes last on purpose: the block was loaded by the first checks above, so a file found here
    // would have been written by reading.
    EXPECT_FALSE(FileExists<DataResources>()) << "reading a block writes nothing";
}

// The names are spelled out because they are file names on players' devices. Renaming a class or
// its namespace would make the game look for a different file and leave the old progress unread.
TEST_F(SaveBlocks, FileNamesAreTheFullTypeNames) {
    EXPECT_EQ(ZDataBlock<DataMaster>::name(), "Game.DataMaster");
    EXPECT_EQ(ZDataBlock<DataPlayer>::name(), "Game.DataPlayer");
    EXPECT_EQ(ZDataBlock<DataResources>::name(), "Game.DataResources");
    EXPECT_EQ(ZDataBlock<DataSettings>::name(), "Game.DataSettings");
    EXPECT_EQ(ZDataBlock<DataCostume>::name(), "Game.DataCostume");
    EXPECT_EQ(ZDataBlock<DataCosplay>::name(), "Game.DataCosplay");
    EXPECT_EQ(ZDataBlock<DataGacha>::name(), "Game.DataGacha");
    EXPECT_EQ(ZDataBlock<DataQuest>::name(), "Game.DataQuest");
    EXPECT_EQ(ZDataBlock<DataMilestone>::name(), "Game.DataMilestone");
    EXPECT_EQ(ZDataBlock<DataArchive>::name(), "Game.DataArchive");
}

TEST_F(SaveBlocks, DataMasterRoundTripsEveryField) {
    const DateTime claimed = Dates::FromCivil(2023, 12, 31, 23, 59, 59);
    // A leap day, next to the last second of a year above, takes the date conversion over two
    // calendar edges.
    const DateTime window = Dates::FromCivil(2024, 2, 29, 6);
    DataMaster::adRewardSkip() = true;
    DataMaster::adInterSkip() = true;
    DataMaster::gameFirstOpen() = false;
    DataMaster::uiHidden() = true;
    DataMaster::setDailyRewardTime(claimed);
    DataMaster::setDailyRewardIndex(6);
    DataMaster::rewardCostumeIndex() = 3;
    DataMaster::setRatingDone(true);
    DataMaster::tutorialPK() = true;
    DataMaster::setShopRewardCoinTime(window);
    DataMaster::setShopRewardCoinIndex(2);
    DataMaster::Save();
    // Drops the loaded object so that the getters below read the file. Without this they would
    // answer from memory and prove nothing about saving.
    DataMaster::Unload();

    EXPECT_TRUE(DataMaster::adRewardSkip().value());
    EXPECT_TRUE(DataMaster::adInterSkip().value());
    EXPECT_FALSE(DataMaster::gameFirstOpen().value());
    EXPECT_TRUE(DataMaster::uiHidden().value());
    EXPECT_EQ(DataMaster::dailyRewardTime(), claimed);
    EXPECT_EQ(DataMaster::dailyRewardIndex(), 6);
    EXPECT_EQ(DataMaster::rewardCostumeIndex().value(), 3);
    EXPECT_TRUE(DataMaster::ratingDone());
    EXPECT_TRUE(DataMaster::tutorialPK().value());
    EXPECT_EQ(DataMaster::shopRewardCoinTime(), window);
    EXPECT_EQ(DataMaster::shopRewardCoinIndex(), 2);
    // Dates are stored as ticks.
    const auto doc = ZDataHelper::ParseDocument(*Platform::ReadFileBytes(dir.SaveFolder() / "Game.DataMaster"));
    ASSERT_TRUE(doc.has_value());
    // The raw document must hold the tick number itself, so a change to a textual date would break
    // here even if the block could still read its own output.
    EXPECT_EQ((*doc)["_dailyRewardTime"], Dates::ToTicks(claimed));
}

TEST_F(SaveBlocks, DataPlayerRoundTripsEveryField) {
    DataPlayer::name() = "Mira";
    DataPlayer::avatarIndex() = 4;
    DataPlayer::setRankingPoint(120);
    DataPlayer::setMatchWinCount(7);
    DataPlayer::setMatchLoseCount(2);
    DataPlayer::setMatchLoseStreak(1);
    DataPlayer::Save();
    DataPlayer::Unload();

    EXPECT_EQ(DataPlayer::name().value(), "Mira");
    EXPECT_EQ(DataPlayer::avatarIndex().value(), 4);
    EXPECT_EQ(DataPlayer::rankingPoint(), 120);
    // The last points are not restored as a separate value: after loading they equal the ranking
    // points, so no change is pending between the two.
    EXPECT_EQ(DataPlayer::rankingPointLast(), 120) << "loading starts the last points at the loaded ones";
    EXPECT_EQ(DataPlayer::matchWinCount(), 7);
    EXPECT_EQ(DataPlayer::matchLoseCount(), 2);
    EXPECT_EQ(DataPlayer::matchLoseStreak(), 1);
    // Derived from wins and losses, 7 + 2 = 9; the losing streak is not added.
    EXPECT_EQ(DataPlayer::matchCount(), 9);
}

// The values differ from the first-run defaults, and several are zero or false, so a stored zero
// mistaken for a missing field would come back as its default and fail.
TEST_F(SaveBlocks, DataResourcesAndDataSettingsRoundTripEveryField) {
    DataResources::coin() = 1234;
    DataResources::gem() = 56;
    DataResources::costumeChoiceShuffle() = 0;
    DataResources::costumeChoiceReset() = 1;
    DataSettings::soundVolume() = 0.0f;
    DataSettings::musicVolume() = 0.25f;
    DataSettings::vibration() = false;
    DataResources::Save();
    DataSettings::Save();
    // Forgets both blocks at once, where Unload drops a single one. Both saves must come before
    // it.
    Restart();

    EXPECT_EQ(DataResources::coin().value(), 1234);
    EXPECT_EQ(DataResources::gem().value(), 56);
    EXPECT_EQ(DataResources::costumeChoiceShuffle().value(), 0);
    EXPECT_EQ(DataResources::costumeChoiceReset().value(), 1);
    EXPECT_EQ(DataSettings::soundVolume().value(), 0.0f);
    EXPECT_EQ(DataSettings::musicVolume().value(), 0.25f);
    EXPECT_FALSE(DataSettings::vibration().value());
    // The coin balance is stored under "_gem", the gem balance under "_gemReal".
    const auto doc = ZDataHelper::ParseDocument(*Platform::ReadFileBytes(dir.SaveFolder() / "Game.DataResources"));
    ASSERT_TRUE(doc.has_value());
    // The keys do not match the method names. Bringing them into line would make existing files
    // load the coin balance as gems.
    EXPECT_EQ((*doc)["_gem"], 1234);
    EXPECT_EQ((*doc)["_gemReal"], 56);
}

TEST_F(SaveBlocks, DataCosplayRoundTripsEveryField) {
    // Get creates the entry when the target has none yet, and returns a reference into the block
    // for editing in place.
    CosplayData& twelve = DataCosplay::Get(static_cast<CostumeCharacterType>(12));
    twelve.Unlock();
    twelve.Complete();
    twelve.setUnlockProgress(2);
    twelve.setPrice(CosplayPrice(CosplayPrice::Type::Gem, 30));
    twelve.setIndex(0);
    twelve.setCostumes({"hair/comet", "dress/comet"});
    // This adds a second entry while the reference to the first is still in use below, so the
    // container must keep references valid when it grows.
    DataCosplay::Get(static_cast<CostumeCharacterType>(70)).setPrice(CosplayPrice(CosplayPrice::Type::Free, 0));
    DataCosplay::versionLocal() = 8;
    // A copy by value, because the reference belongs to the loaded block and must not be used once
    // that is unloaded.
    const CosplayData expected = twelve;
    DataCosplay::Save();
    DataCosplay::Unload();

    // The size is checked before any Get, since Get would add a missing entry and hide its loss.
    ASSERT_EQ(DataCosplay::datas().size(), 2u);
    EXPECT_EQ(DataCosplay::Get(static_cast<CostumeCharacterType>(12)), expected);
    // Unlock was not called for this target; the Free price alone makes isUnlocked true.
    EXPECT_TRUE(DataCosplay::Get(static_cast<CostumeCharacterType>(70)).isUnlocked()) << "free";
    EXPECT_EQ(DataCosplay::versionLocal().value(), 8);
}

TEST_F(SaveBlocks, DataGachaRoundTripsAndKeepsItsSavedValuesOverNewDefaults) {
    const DateTime freeTime = Dates::FromCivil(2024, 5, 1, 8);
    DataGacha::rollCount() = 9;
    DataGacha::setRollFreeTime(freeTime);
    DataGacha::Save();
    Restart();
    // With a maximum of 20 the default would be 10, so reading 9 shows that the saved value won.
    // The change comes before the first read after the restart, which is when the block loads.
    SetGachaConfig(20);
    // Two days pass so that a free time reset on loading could not be mistaken for the saved one.
    Platform::Clock::Advance(std::chrono::hours(48));

    EXPECT_EQ(DataGacha::rollCount().value(), 9);
    EXPECT_EQ(DataGacha::rollFreeTime(), freeTime);
}

TEST_F(SaveBlocks, DataQuestAndDataMilestoneRoundTripEveryField) {
    // A large negative id checks that the key keeps its sign and digits on the way through the
    // file.
    QuestData& quest = DataQuest::Get(-123456789);
    quest.AddConditionCount(4);
    quest.Claim();
    DataQuest::Get(7).Notify();
    const DateTime refreshed = Dates::FromCivil(2024, 5, 16, 20);
    DataQuest::setTime(refreshed);
    DataQuest::index() = 3;
    DataMilestone::Get(0).Claim();
    // The bare call is enough to create an unclaimed entry, which makes the second of the two
    // milestones expected after loading.
    DataMilestone::Get(4);
    DataMilestone::setPoint(950);
    // Taken after Get(7) has added another quest, so the reference to the first must have survived
    // the insertion.
    const QuestData expectedQuest = quest;
    DataQuest::Save();
    DataMilestone::Save();
    Restart();
    Platform::Clock::Advance(std::chrono::hours(1));

    ASSERT_EQ(DataQuest::datas().size(), 2u);
    EXPECT_EQ(DataQuest::Get(-123456789), expectedQuest);
    EXPECT_TRUE(DataQuest::Get(7).isNotified());
    EXPECT_EQ(DataQuest::Get(7).conditionCount(), 0);
    EXPECT_EQ(DataQuest::time(), refreshed);
    EXPECT_EQ(DataQuest::index().value(), 3);
    ASSERT_EQ(DataMilestone::datas().size(), 2u);
    EXPECT_TRUE(DataMilestone::Get(0).isClaimed());
    EXPECT_FALSE(DataMilestone::Get(4).isClaimed());
    EXPECT_EQ(DataMilestone::point(), 950);
}

TEST_F(SaveBlocks, DataArchiveRoundTripsEveryField) {
    // The archive holds the same record, so the edits below reach it without a call to
    // SaveCharacter.
    auto first = DataArchive::AddCharacter();
    first->setName("Picnic");
    first->setCostumes({"hat/beret", "dress/sun"});
    first->setFilterIndex(3);
    first->setFilterValue(0.6f);
    first->setFlip(true);
    DataArchive::AddCharacter();
    auto pk = std::make_shared<CharacterArchiveData>();
    pk->setCostumes({"shoes/boots"});
    DataArchive::setPk(pk);
    DataArchive::setIndex(1);
    // Copies the contents, not the pointer: loading builds new records, so only values can be
    // compared across the Unload.
    const CharacterArchiveData expectedFirst = *first;
    DataArchive::Save();
    DataArchive::Unload();

    ASSERT_EQ(DataArchive::characterCount(), 2);
    EXPECT_EQ(*DataArchive::LoadCharacter(0), expectedFirst);
    EXPECT_EQ(*DataArchive::LoadCharacter(1), CharacterArchiveData{});
    ASSERT_NE(DataArchive::pk(), nullptr);
    EXPECT_EQ(DataArchive::pk()->costumes(), std::vector<std::string>{"shoes/boots"});
    EXPECT_EQ(DataArchive::index(), 1);
}

TEST_F(SaveBlocks, FilesWrittenBeforeAFieldExistedLoadItsDefault) {
    // The documents are written before any block is touched. A block loaded earlier would keep its
    // values in memory and not look at the file.
    ZDataHelper::SaveDocument(json{{"_gem", 40}}, "Game.DataResources");
    ZDataHelper::SaveDocument(json{{"_musicVolume", 0.0}}, "Game.DataSettings");
    ZDataHelper::SaveDocument(json{{"_name", "Old"}, {"_matchWinCount", 1}}, "Game.DataPlayer");
    ZDataHelper::SaveDocument(json{{"_gameFirstOpen", false}}, "Game.DataMaster");
    ZDataHelper::SaveDocument(json{{"_rollCount", 1}}, "Game.DataGacha");
    ZDataHelper::SaveDocument(json{{"_index", 2}}, "Game.DataQuest");
    // Entries are keyed by the target's number as text, so "12" loads as target 12. The entry
    // leaves out all but one field to check defaults inside nested records too.
    ZDataHelper::SaveDocument(json{{"_datas", {{"12", {{"_isUnlocked", true}}}}}}, "Game.DataCosplay");
    // The list is built with json::array because nlohmann::json turns a brace list of pairs that
    // begin with a string into an object.
    ZDataHelper::SaveDocument(json{{"_datas", json::array({{{"_name", "A"}}})}}, "Game.DataArchive");
    // An empty object is still an existing file, a different case from a first run without one.
    ZDataHelper::SaveDocument(json::object(), "Game.DataMilestone");

    EXPECT_EQ(DataResources::coin().value(), 40);
    EXPECT_EQ(DataResources::gem().value(), 0);
    EXPECT_EQ(DataResources::costumeChoiceShuffle().value(), 3);
    EXPECT_EQ(DataResources::costumeChoiceReset().value(), 5);
    EXPECT_EQ(DataSettings::musicVolume().value(), 0.0f);
    EXPECT_EQ(DataSettings::soundVolume().value(), 1.0f);
    EXPECT_TRUE(DataSettings::vibration().value());
    EXPECT_EQ(DataPlayer::name().value(), "Old");
    EXPECT_EQ(DataPlayer::avatarIndex().value(), 0);
    EXPECT_FALSE(DataMaster::gameFirstOpen().value());
    // A missing flag in an existing file means an established player, so it loads true, the
    // opposite of the first-run default.
    EXPECT_TRUE(DataMaster::tutorialPK().value()) << "a battle was played before the flag existed";
    EXPECT_EQ(DataMaster::dailyRewardIndex(), 0);
    EXPECT_EQ(DataGacha::rollCount().value(), 1);
    EXPECT_EQ(DataGacha::rollFreeTime(), NOW) << "the timer missing from the file starts now";
    EXPECT_EQ(DataQuest::index().value(), 2);
    EXPECT_EQ(DataQuest::time(), NOW);
    const CosplayData& twelve = DataCosplay::Get(static_cast<CostumeCharacterType>(12));
    // Comes from the stored flag, since the default price checked next is one rewarded advert and
    // not Free.
    EXPECT_TRUE(twelve.isUnlocked());
    EXPECT_EQ(twelve.price(), CosplayPrice(CosplayPrice::Type::Reward, 1));
    EXPECT_EQ(twelve.index(), 99);
    EXPECT_EQ(DataCosplay::versionLocal().value(), -1);
    ASSERT_EQ(DataArchive::characterCount(), 1);
    EXPECT_EQ(DataArchive::LoadCharacter(0)->filterValue(), 1.0f);
    EXPECT_EQ(DataArchive::pk(), nullptr);
    EXPECT_EQ(DataMilestone::point(), 0);
}

TEST_F(SaveBlocks, ANullArchiveEntryLoadsAsAnEmptyCharacter) {
    // Null means two things here: in the list it becomes an empty character, so later records keep
    // their slots, while for _pk it stays nullptr, meaning no battle yet.
    ZDataHelper::SaveDocument(json{{"_datas", json::array({nullptr, {{"_name", "B"}}})}, {"_pk", nullptr}}, "Game.DataArchive");
    ASSERT_EQ(DataArchive::characterCount(), 2);
    ASSERT_NE(DataArchive::LoadCharacter(0), nullptr);
    EXPECT_EQ(DataArchive::LoadCharacter(0)->name(), "Name");
    EXPECT_EQ(DataArchive::LoadCharacter(1)->name(), "B");
    EXPECT_EQ(DataArchive::pk(), nullptr);
}

}  // namespace
}  // namespace Game
