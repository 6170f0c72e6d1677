#pragma once
// One row of a gacha odds table (FactoryGacha::rewardConfigs(), rewardConfigsBackup()).
//
//   { "_chance": 35, "_type": 0, "_count": 100 }
//
// `_chance` is the row's weight read as a percentage (an authored table sums to 100);
// `_type` the GachaMachineRewardType number; `_count` coins for Coin, rolls for Spin, items for
// Costume, ignored for CostumeSet. Value type; authored, read-only.
#include <span>
#include <string>
#include <string_view>

namespace Game {

enum class GachaMachineRewardType : int { Coin = 0, Spin = 1, Costume = 2, CostumeSet = 3 };

// "Coin", "Spin", "Costume", "CostumeSet"; the number as text for any other value.
std::string ToString(GachaMachineRewardType type);

class GachaMachineRewardConfig {
public:
    GachaMachineRewardConfig() = default;
    GachaMachineRewardConfig(float chance, GachaMachineRewardType type, int count) : _chance(chance), _type(type), _count(count) {}

    float chance() const { return _chance; }
    GachaMachineRewardType type() const { return _type; }
    int count() const { return _count; }

    // "({chance}%) {type} - {count}", e.g. "(35%) Coin - 100".
    std::string ToString() const;
    // The sum of the rows' chances, in row order, in single precision.
    static float TotalChance(std::span<const GachaMachineRewardConfig> configs);

    template <class V>
    void Fields(V& v) {
        v("_chance", _chance);
        v("_type", _type);
        v("_count", _count);
    }

private:
    float _chance = 0;
    GachaMachineRewardType _type = GachaMachineRewardType::Coin;
    int _count = 0;
};

}  // namespace Game
