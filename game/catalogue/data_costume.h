#pragma once
// Save block Game.DataCostume: ownership and price of every costume item, keyed by the item's
// skin key, plus the version of the remote price table last applied.
//
// It lives beside the catalogue (not in game/core) because every Costume reads its price and
// ownership from it; the game core builds on the catalogue, never the other way round.
//
// Get() is get-or-create: a key without an entry gets a new CostumeData (locked, 200 coins).
// Entries are never removed. References returned by Get() stay valid for the run (the map
// never moves its entries; a detached block stays alive). Main thread only.
#include <map>
#include <string>
#include <string_view>

#include "framework/persistence/z_data_block.h"
#include "game/catalogue/costume_data.h"

namespace Game {

class DataCostume : public Zintra::Framework::ZDataBlock<DataCostume> {
public:
    using Map = std::map<std::string, CostumeData, std::less<>>;

    static CostumeData& Get(std::string_view skin);
    static CostumePrice GetPrice(std::string_view skin) { return Get(skin).price(); }
    static const Map& datas() { return instance()._datas; }
    // Version of the remote costume price table last applied; -1 before the first.
    static Zintra::Framework::ZValue<int>& versionLocal() { return instance()._versionLocal; }

    template <class V>
    void Fields(V& v) {
        v("_datas", _datas);
        v("_versionLocal", _versionLocal);
    }

private:
    Map _datas;
    Zintra::Framework::ZValue<int> _versionLocal{-1};
};

}  // namespace Game
