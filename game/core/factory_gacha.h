#pragma once
// Tuning of the gacha machine: a configuration asset, assets/config/FactoryGacha.json, read on
// first use and kept for the run (see ConfigOrDefaults).
//
//   { "_rollCost": 10, "_rollMaxCount": 6, "_rollFreeDuration": 1800,
//     "_rewardConfigs":       [ { "_chance": 35, "_type": 0, "_count": 100 }, … ],
//     "_rewardConfigsBackup": [ … ] }
//
// The two odds tables (rows in gacha_reward_config.h) are the machine's main table and the one
// it draws from when no costume can be won any more; each authored table sums to 100 and the
// backup table holds Coin and Spin rows only. Without the asset every value is 0 and both
// tables are empty (logged once). Main thread only.
#include <vector>

#include "framework/singletons/asset_singleton.h"
#include "game/core/gacha_reward_config.h"

namespace Game {

class FactoryGacha : public Zintra::Framework::AssetSingleton<FactoryGacha> {
public:
    // The asset, or an object with the defaults when it is missing or unreadable.
    static const FactoryGacha& Get();

    // Gems per bought roll.
    static int rollCost() { return Get()._rollCost; }
    // The most rolls that can be stored; a new DataGacha starts with half of it, rounded down.
    static int rollMaxCount() { return Get()._rollMaxCount; }
    // Seconds per free roll, counted from DataGacha::rollFreeTime.
    static float rollFreeDuration() { return Get()._rollFreeDuration; }
    // The odds tables: the main one, and the one used when the drawn row cannot be paid.
    static const std::vector<GachaMachineRewardConfig>& rewardConfigs() { return Get()._rewardConfigs; }
    static const std::vector<GachaMachineRewardConfig>& rewardConfigsBackup() { return Get()._rewardConfigsBackup; }

    template <class V>
    void Fields(V& v) {
        v("_rollCost", _rollCost);
        v("_rollMaxCount", _rollMaxCount);
        v("_rollFreeDuration", _rollFreeDuration);
        v("_rewardConfigs", _rewardConfigs);
        v("_rewardConfigsBackup", _rewardConfigsBackup);
    }

private:
    int _rollCost = 0;
    int _rollMaxCount = 0;
    float _rollFreeDuration = 0;
    std::vector<GachaMachineRewardConfig> _rewardConfigs;
    std::vector<GachaMachineRewardConfig> _rewardConfigsBackup;
};

}  // namespace Game
