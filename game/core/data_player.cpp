/*
 * Keeps the unsaved previous ranking points in step with the saved ones and adds up the battles
 * played.
 */
#include "game/core/data_player.h"

#include <cstdint>
#include <limits>

namespace Game {

void DataPlayer::Init() {
    ZDataBlock::Init();
    s_rankingPointLast = _rankingPoint;
}

void DataPlayer::setRankingPoint(int points) {
    DataPlayer& data = instance();
    s_rankingPointLast = data._rankingPoint;
    data._rankingPoint = points;
}

int DataPlayer::matchCount() {
    const DataPlayer& data = instance();
    // Widened before adding, because INT_MAX wins plus 4 losses would overflow an int.
    const int64_t sum = static_cast<int64_t>(data._matchWinCount) + data._matchLoseCount;
    return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

}  // namespace Game
