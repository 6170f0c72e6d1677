/*
 * Works on the block's single list of shared records, with the stored slot number standing in for
 * a negative position. Saving can lengthen the list up to that slot, while loading and removing
 * only accept positions that already exist.
 */
#include "game/core/data_archive.h"

#include <string>

#include "platform/core/log.h"

namespace Game {

void DataArchive::Init() {
    ZDataBlock::Init();
    // A null entry (a damaged or hand-edited file) becomes an empty character, so every
    // position holds a record.
    for (Record& record : _datas) {
        // Only the list is repaired; a null _pk stays null, which means no battle yet.
        if (!record) record = std::make_shared<CharacterArchiveData>();
    }
}

DataArchive::Record DataArchive::LoadCharacter(int index) {
    DataArchive& data = instance();
    if (index < 0) index = data._index;
    // The negative test is repeated because the stored slot can itself be below 0.
    if (index < 0 || index >= static_cast<int>(data._datas.size())) return nullptr;
    return data._datas[static_cast<size_t>(index)];
}

bool DataArchive::SaveCharacter(Record record) {
    DataArchive& data = instance();
    if (!record) {
        Platform::Log::Warning("DataArchive.SaveCharacter: no record given; nothing is saved");
        return false;
    }
    // Must come before the padding loop, which would otherwise append records up to whatever slot
    // is set. The last slot accepted is 9999.
    if (data._index < 0 || data._index >= MAX_CHARACTERS) {
        Platform::Log::Warning("DataArchive.SaveCharacter: slot " + std::to_string(data._index) +
                               " is outside 0 … " + std::to_string(MAX_CHARACTERS - 1) + "; nothing is saved");
        return false;
    }
    while (data._index >= static_cast<int>(data._datas.size())) data._datas.push_back(std::make_shared<CharacterArchiveData>());
    data._datas[static_cast<size_t>(data._index)] = std::move(record);
    return true;
}

DataArchive::Record DataArchive::AddCharacter() {
    auto record = std::make_shared<CharacterArchiveData>();
    // The list and the caller share the record, so later edits by the caller show in the archive.
    instance()._datas.push_back(record);
    return record;
}

void DataArchive::RemoveCharacter(int index) {
    DataArchive& data = instance();
    if (index < 0) index = data._index;
    if (index < 0 || index >= static_cast<int>(data._datas.size())) {
        Platform::Log::Warning("DataArchive.RemoveCharacter: no character at " + std::to_string(index));
        return;
    }
    // The stored slot does not move: with a, b, c and slot 1, removing b leaves slot 1 naming c.
    data._datas.erase(data._datas.begin() + index);
}

}  // namespace Game
