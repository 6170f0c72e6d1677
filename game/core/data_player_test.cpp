/*
 * Checks the previous ranking points over several changes and over a restart, and the battle count
 * up to the end of the int range.
 */
#include "game/core/data_player.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/core/core_test_support.h"
#include "platform/core/files.h"

namespace Game {
namespace {

using DataPlayerTest = Testing::SaveDataTest;

TEST_F(DataPlayerTest, RankingPointLastHoldsThePointsBeforeTheLastChange) {
    DataPlayer::setRankingPoint(10);
    DataPlayer::setRankingPoint(25);
    EXPECT_EQ(DataPlayer::rankingPoint(), 25);
    EXPECT_EQ(DataPlayer::rankingPointLast(), 10);
    DataPlayer::setRankingPoint(30);
    EXPECT_EQ(DataPlayer::rankingPointLast(), 25);
    DataPlayer::setRankingPoint(30);
    EXPECT_EQ(DataPlayer::rankingPointLast(), 30) << "every set copies the old points, even an equal one";
}

TEST_F(DataPlayerTest, RankingPointLastIsNotSavedAndRestartsAtTheLoadedPoints) {
    DataPlayer::setRankingPoint(40);
    DataPlayer::setRankingPoint(55);
    DataPlayer::Save();
    // Up to here the previous points are 40; loading replaces them with the saved 55.
    Restart();
    EXPECT_EQ(DataPlayer::rankingPointLast(), 55);
    const auto doc = Zintra::Framework::ZDataHelper::ParseDocument(
        *Platform::ReadFileBytes(dir.SaveFolder() / "Game.DataPlayer"));
    ASSERT_TRUE(doc.has_value());
    // Searches for a part of the key, so a later saved field with "Last" in its name would fail
    // here too.
    for (const auto& [key, value] : doc->items()) EXPECT_EQ(key.find("Last"), std::string::npos) << key;
}

TEST_F(DataPlayerTest, MatchCountIsWinsPlusLosses) {
    DataPlayer::setMatchWinCount(3);
    DataPlayer::setMatchLoseCount(4);
    EXPECT_EQ(DataPlayer::matchCount(), 7);
    // The 4 losses set above still count, so the true sum would be INT_MAX + 4.
    DataPlayer::setMatchWinCount(INT_MAX);
    EXPECT_EQ(DataPlayer::matchCount(), INT_MAX) << "stops at the end of the range instead of overflowing";
}

}  // namespace
}  // namespace Game
