/*
 * Checks where the tutorial flag comes from: the battle record when nothing was saved, the file
 * otherwise. The default is chosen while the block initialises, so each test makes the block start
 * anew, by Delete or Restart, before the read that counts.
 */
#include "game/core/data_master.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/core_test_support.h"
#include "game/core/data_player.h"

namespace Game {
namespace {

using TutorialPK = Testing::SaveDataTest;

TEST_F(TutorialPK, DefaultsToWhetherABattleWasPlayed) {
    struct Case {
        int wins, losses;
        bool expected;
    };
    for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}, Case{3, 4, true}}) {
        SCOPED_TRACE(testing::Message() << c.wins << " wins, " << c.losses << " losses");
        DataPlayer::setMatchWinCount(c.wins);
        DataPlayer::setMatchLoseCount(c.losses);
        // Without this the second case would still read the false computed for the first.
        DataMaster::Delete();
        EXPECT_EQ(DataMaster::tutorialPK().value(), c.expected);
    }
}

TEST_F(TutorialPK, DeletingOnlyTheMasterFileAfterABattleGivesTrueOnTheNextRun) {
    EXPECT_FALSE(DataMaster::tutorialPK().value()) << "loaded before the battle";
    DataPlayer::setMatchLoseCount(1);
    DataPlayer::Save();
    DataMaster::Save();

    Restart();
    // The player file stays with its one loss, so matchCount() is 1 and the new default is true.
    std::filesystem::remove(dir.SaveFolder() / "Game.DataMaster");
    EXPECT_FALSE(DataPlayer::isLoaded());
    EXPECT_TRUE(DataMaster::tutorialPK().value());
}

TEST_F(TutorialPK, ASavedFlagIsNeverReplacedByTheDefault) {
    DataMaster::tutorialPK() = false;
    DataMaster::Save();
    // Five wins would make the default true, so a false after the restart can only be the saved
    // one.
    DataPlayer::setMatchWinCount(5);
    DataPlayer::Save();
    Restart();
    EXPECT_FALSE(DataMaster::tutorialPK().value());
    EXPECT_FALSE(DataPlayer::isLoaded()) << "with a saved flag the player block is not needed";
}

}  // namespace
}  // namespace Game
