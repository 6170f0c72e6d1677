/*
 * Fills in the two defaults that need run-time values, for keys the save does not hold.
 */
#include "game/core/data_gacha.h"

#include <algorithm>

#include "game/core/factory_gacha.h"

namespace Game {

void DataGacha::Init() {
    ZDataBlock::Init();
    // The maximum is cut at 0 before halving: 5 gives 2 rolls, a negative one gives 0.
    if (!WasSaved("_rollCount")) _rollCount = std::max(FactoryGacha::rollMaxCount(), 0) / 2;
    if (!WasSaved("_rollFreeTime")) _rollFreeTime = Dates::UtcNowTicks();
}

}  // namespace Game
