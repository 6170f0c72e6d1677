/*
 * Answers the shop's indexed look-ups by passing one of the asset's lists through a shared
 * clamping reader.
 */
#include "game/core/factory_shop.h"

#include "engine/core/list_utils.h"
#include "game/core/config_asset.h"

namespace Game {
namespace {

template <class T>
T ReadClamped(const std::vector<T>& list, long index) {
    // An empty list has no entry to clamp to. With {20, 45}, index 5 reads 45 and -1 reads 20.
    if (list.empty()) return T{};
    return Engine::GetClamped(list, index);
}

}  // namespace

const FactoryShop& FactoryShop::Get() { return ConfigOrDefaults<FactoryShop>(); }

int FactoryShop::GetCoinCount(long index) { return ReadClamped(Get()._coinCounts, index); }
int FactoryShop::GetCoinPrice(long index) { return ReadClamped(Get()._coinPrices, index); }
int FactoryShop::GetCoinRewardCount(long index) { return ReadClamped(Get()._coinRewardCounts, index); }
double FactoryShop::GetCoinRewardTime(long index) { return ReadClamped(Get()._coinRewardTime, index); }

}  // namespace Game
