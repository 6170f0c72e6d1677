/*
 * Checks on real files that each GameSaves moment writes its own blocks and no others, and that
 * one failed write does not stop the next. The fixture supplies the save folder, which the tests
 * empty or obstruct before calling a moment.
 */
#include "game/core/game_saves.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/catalogue/data_costume.h"
#include "game/core/core_test_support.h"
#include "game/core/data_archive.h"
#include "game/core/data_cosplay.h"
#include "game/core/data_player.h"
#include "game/core/data_resources.h"
#include "platform/core/log.h"

namespace Game {
namespace {

namespace fs = std::filesystem;
using GameSavesTest = Testing::SaveDataTest;

TEST_F(GameSavesTest, EachMomentWritesItsBlocksNow) {
    struct Case {
        const char* name;
        bool (*save)();
        std::vector<const char*> files;
    };
    const Case cases[] = {
        {"shop coins bought", &GameSaves::ShopCoinsBought, {"Game.DataResources"}},
        {"battle result shown", &GameSaves::BattleResultShown, {"Game.DataArchive", "Game.DataPlayer"}},
        {"cosplay outfit confirmed", &GameSaves::CosplayOutfitConfirmed, {"Game.DataCosplay"}},
        {"costume prices applied", &GameSaves::CostumePricesApplied, {"Game.DataCostume"}},
        {"cosplay prices applied", &GameSaves::CosplayPricesApplied, {"Game.DataCosplay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a file left by an earlier one cannot pass for a new
        // write; two of the cases write DataCosplay.
        fs::remove_all(dir.SaveFolder());
        EXPECT_TRUE(c.save());
        size_t written = 0;
        for (const auto& entry : fs::directory_iterator(dir.SaveFolder())) {
            (void)entry;
            ++written;
        }
        // The count and the names work together: with two files found and both expected names
        // present, there is no room for a third.
        EXPECT_EQ(written, c.files.size());
        for (const char* file : c.files) EXPECT_TRUE(fs::exists(dir.SaveFolder() / file)) << file;
    }
}

TEST_F(GameSavesTest, BattleResultSavesThePlayerEvenWhenTheArchiveCannotBeWritten) {
    DataArchive::setPk(std::make_shared<CharacterArchiveData>());
    DataPlayer::setMatchWinCount(1);
    // A folder where the archive's file should be: that one write fails.
    fs::create_directories(dir.SaveFolder() / "Game.DataArchive");
    Platform::LogCapture log;
    // One failed block makes the whole moment false, although the player block is written.
    EXPECT_FALSE(GameSaves::BattleResultShown());
    EXPECT_TRUE(log.Contains("Cannot save Game.DataArchive")) << log.text();
    EXPECT_TRUE(fs::is_regular_file(dir.SaveFolder() / "Game.DataPlayer"));

    Restart();
    EXPECT_EQ(DataPlayer::matchWinCount(), 1);
}

}  // namespace
}  // namespace Game
