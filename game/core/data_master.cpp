/*
 * Reads the battle record only when no flag was saved, so a saved flag spares loading DataPlayer.
 */
#include "game/core/data_master.h"

#include "game/core/data_player.h"

namespace Game {

void DataMaster::Init() {
    ZDataBlock::Init();
    if (!WasSaved("_tutorialPK")) _tutorialPK = DataPlayer::matchCount() > 0;
}

}  // namespace Game
