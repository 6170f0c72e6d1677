#pragma once
// The shop's tables: a configuration asset, assets/config/FactoryShop.json, read on first use
// and kept for the run (see ConfigOrDefaults).
//
//   { "_coinCounts": [500, 1200, …], "_coinPrices": [20, 45, …],
//     "_coinRewardCounts": [100, 150, …], "_coinRewardTime": [60, 600, …],
//     "_coinRewardRefreshTime": 86400 }
//
// The lists are read by index through the Get… look-ups, clamped to the list: an index past the
// end reads the last entry, a negative one the first. An empty list reads 0 (the shop has
// nothing to offer there) instead of failing. Times in seconds. Without the asset every list is
// empty (logged once). Main thread only.
#include <vector>

#include "framework/singletons/asset_singleton.h"

namespace Game {

class FactoryShop : public Zintra::Framework::AssetSingleton<FactoryShop> {
public:
    // The asset, or an object with the defaults when it is missing or unreadable.
    static const FactoryShop& Get();

    // Coins given by each entry of the shop's coin list, by entry.
    static const std::vector<int>& coinCounts() { return Get()._coinCounts; }
    // Gems each entry of the coin list costs, by entry.
    static const std::vector<int>& coinPrices() { return Get()._coinPrices; }
    // Free coins of the n-th claim in the current refresh window.
    static const std::vector<int>& coinRewardCounts() { return Get()._coinRewardCounts; }
    // Seconds to wait after the n-th claim.
    static const std::vector<double>& coinRewardTime() { return Get()._coinRewardTime; }
    // Seconds after DataMaster::shopRewardCoinTime at which the claims start again from 0.
    static double coinRewardRefreshTime() { return Get()._coinRewardRefreshTime; }

    static int GetCoinCount(long index);
    static int GetCoinPrice(long index);
    static int GetCoinRewardCount(long index);
    static double GetCoinRewardTime(long index);

    template <class V>
    void Fields(V& v) {
        v("_coinCounts", _coinCounts);
        v("_coinPrices", _coinPrices);
        v("_coinRewardCounts", _coinRewardCounts);
        v("_coinRewardTime", _coinRewardTime);
        v("_coinRewardRefreshTime", _coinRewardRefreshTime);
    }

private:
    std::vector<int> _coinCounts;
    std::vector<int> _coinPrices;
    std::vector<int> _coinRewardCounts;
    std::vector<double> _coinRewardTime;
    double _coinRewardRefreshTime = 0;
};

}  // namespace Game
