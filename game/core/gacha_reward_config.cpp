/*
 * Formats gacha odds rows as text and sums their chances.
 */
#include "game/core/gacha_reward_config.h"

#include <charconv>

namespace Game {

std::string ToString(GachaMachineRewardType type) {
    switch (type) {
        case GachaMachineRewardType::Coin: return "Coin";
        case GachaMachineRewardType::Spin: return "Spin";
        case GachaMachineRewardType::Costume: return "Costume";
        case GachaMachineRewardType::CostumeSet: return "CostumeSet";
    }
    // Reached when the stored number matches no enumerator: 7 gives "7".
    return std::to_string(static_cast<int>(type));
}

std::string GachaMachineRewardConfig::ToString() const {
    char chance[32];
    // to_chars writes the shortest exact form, 35 rather than 35.000000, and no terminator, so end
    // marks where the text stops.
    const auto end = std::to_chars(chance, chance + sizeof chance, _chance).ptr;
    // The Game:: prefix is needed because the member ToString hides the free function.
    return "(" + std::string(chance, end) + "%) " + Game::ToString(_type) + " - " + std::to_string(_count);
}

float GachaMachineRewardConfig::TotalChance(std::span<const GachaMachineRewardConfig> configs) {
    float total = 0;
    for (const auto& config : configs) total += config._chance;
    return total;
}

}  // namespace Game
