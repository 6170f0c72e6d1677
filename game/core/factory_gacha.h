#pragma once
// Tuning of the gacha machine, authored in assets/config/FactoryGacha.json.
//
//   { "_rollCost": 10, "_rollMaxCount": 6, "_rollFreeDuration": 1800.0 }
//
// Only the fields the save data needs are declared so far; the gacha machine's own work
// completes this class. Without the asset every value is 0, with one warning line.
// Main thread only.
#include "framework/singletons/asset_singleton.h"

namespace Game {

class FactoryGacha : public Zintra::Framework::AssetSingleton<FactoryGacha> {
public:
    // Gems per roll.
    static int rollCost() { return config()._rollCost; }
    // The most rolls that can be stored; a new DataGacha starts with half of it, rounded down.
    static int rollMaxCount() { return config()._rollMaxCount; }
    // Seconds per free roll, counted from DataGacha::rollFreeTime.
    static float rollFreeDuration() { return config()._rollFreeDuration; }

    template <class V>
    void Fields(V& v) {
        v("_rollCost", _rollCost);
        v("_rollMaxCount", _rollMaxCount);
        v("_rollFreeDuration", _rollFreeDuration);
    }

private:
    // The asset, or an all-default object when it is missing or unreadable.
    static const FactoryGacha& config();

    int _rollCost = 0;
    int _rollMaxCount = 0;
    float _rollFreeDuration = 0;
};

}  // namespace Game
