/*
 * Starts the refresh time at the current moment when the save holds none.
 */
#include "game/core/data_quest.h"

namespace Game {

void DataQuest::Init() {
    ZDataBlock::Init();
    if (!WasSaved("_time")) _time = Dates::UtcNowTicks();
}

}  // namespace Game
