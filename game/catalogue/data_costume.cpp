/*
 * Finds the entry for a skin key, inserting a default one when there is none.
 */
#include "game/catalogue/data_costume.h"

namespace Game {

CostumeData& DataCostume::Get(std::string_view skin) {
    Map& datas = instance()._datas;
    auto it = datas.find(skin);
    if (it == datas.end()) it = datas.emplace(std::string(skin), CostumeData{}).first;
    return it->second;
}

}  // namespace Game
