#pragma once
// Save block Game.DataCosplay: progress of each cosplay target, and the version of the remote
// cosplay table last applied. Get() is get-or-create (a new target costs one rewarded advert
// and sits at index 99); its references stay valid for the run. Main thread only.
#include <map>

#include "framework/persistence/z_data_block.h"
#include "game/catalogue/costume_character_type.h"
#include "game/core/cosplay_data.h"

namespace Game {

class DataCosplay : public Zintra::Framework::ZDataBlock<DataCosplay> {
public:
    using Map = std::map<CostumeCharacterType, CosplayData>;

    static CosplayData& Get(CostumeCharacterType characterType) { return instance()._datas[characterType]; }
    static const Map& datas() { return instance()._datas; }
    // -1 before the first table is applied.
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
