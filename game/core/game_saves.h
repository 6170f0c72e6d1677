#pragma once
// The explicit saves of the game, besides those on application pause and quit: the moments
// after which the named blocks are written at once.
//
//   moment                                      blocks
//   coins bought in the shop's coin list        DataResources
//   a fashion battle result is shown            DataArchive (after pk is set), then DataPlayer
//                                               (after points and win/lose counts)
//   the cosplay outfit is confirmed             DataCosplay
//   the remote costume price table is applied   DataCostume
//   the remote cosplay table is applied         DataCosplay
//
// A write that fails (full disk, no permission) leaves the old file in place, is logged, and
// answers false; the game carries on and the next pause or quit tries again. Each block is
// written on its own: when the first of two fails, the second is still written.
// Main thread only.
#include <exception>
#include <string>

#include "framework/persistence/z_data_block.h"
#include "platform/core/log.h"

namespace Game {

class GameSaves {
public:
    static bool ShopCoinsBought();
    static bool BattleResultShown();
    static bool CosplayOutfitConfirmed();
    static bool CostumePricesApplied();
    static bool CosplayPricesApplied();

    // Writes one block now; false, with a log line, when the write failed.
    template <class Block>
    static bool Save() {
        try {
            Block::Save();
            return true;
        } catch (const std::exception& e) {
            Platform::Log::Error("Cannot save " + Zintra::Framework::ZDataBlock<Block>::name() + ": " + e.what());
            return false;
        }
    }
};

}  // namespace Game
