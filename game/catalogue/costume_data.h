#pragma once
// The saved state of one costume item: owned or not, and its price. Kept in DataCostume under
// the item's skin key; created the first time anything asks for the item's price, ownership or
// data.
#include "game/catalogue/costume_price.h"

namespace Game {

class CostumeData {
public:
    static constexpr int DEFAULT_COIN_PRICE = 200;

    bool isUnlocked() const { return _isUnlocked; }
    const CostumePrice& price() const { return _price; }
    void setPrice(CostumePrice price) { _price = price; }

    // The player now owns the item; reports QuestCondition::UnlockCostume once per call. Does
    // not save: the block is written on the next explicit save, pause or quit.
    void Unlock();

    template <class V>
    void Fields(V& v) {
        v("_isUnlocked", _isUnlocked);
        v("_price", _price);
    }

private:
    bool _isUnlocked = false;
    CostumePrice _price{CostumePrice::Type::Coin, DEFAULT_COIN_PRICE};
};

}  // namespace Game
