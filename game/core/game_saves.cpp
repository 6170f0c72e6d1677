/*
 * Maps each save moment to the blocks it writes, through the Save template, which turns a thrown
 * write error into false.
 */
#include "game/core/game_saves.h"

#include "game/catalogue/data_costume.h"
#include "game/core/data_archive.h"
#include "game/core/data_cosplay.h"
#include "game/core/data_player.h"
#include "game/core/data_resources.h"

namespace Game {

bool GameSaves::ShopCoinsBought() { return Save<DataResources>(); }

bool GameSaves::BattleResultShown() {
    // Both results are stored before the &&, whose short circuit would otherwise skip the player
    // after a failed archive.
    const bool archive = Save<DataArchive>();
    const bool player = Save<DataPlayer>();
    return archive && player;
}

bool GameSaves::CosplayOutfitConfirmed() { return Save<DataCosplay>(); }

bool GameSaves::CostumePricesApplied() { return Save<DataCostume>(); }

bool GameSaves::CosplayPricesApplied() { return Save<DataCosplay>(); }

}  // namespace Game
