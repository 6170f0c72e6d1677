#pragma once
// A saved character of the archive: a name, the outfit as skin keys, a colour filter and a
// mirror flag. Kept in DataArchive, which hands records out as shared pointers: a screen may
// keep the record it edits, and a record removed from the archive stays valid (it is simply
// no longer saved).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/serialize.h"
#include "game/catalogue/costume.h"

namespace Game {

class CharacterArchiveData {
public:
    static constexpr const char* DEFAULT_NAME = "Name";

    // The name; an empty one is replaced by "Name", which is stored.
    const std::string& name();
    void setName(std::string name) { _name = std::move(name); }
    // The skin keys of the worn items.
    const std::vector<std::string>& costumes() const { return _costumes; }
    std::vector<std::string>& costumes() { return _costumes; }
    void setCostumes(std::vector<std::string> costumes) { _costumes = std::move(costumes); }
    // Index into the photo filter colours, and the filter's strength.
    int filterIndex() const { return _filterIndex; }
    void setFilterIndex(int index) { _filterIndex = index; }
    float filterValue() const { return _filterValue; }
    void setFilterValue(float value) { _filterValue = value; }
    bool isFlip() const { return _isFlip; }
    void setFlip(bool flip) { _isFlip = flip; }

    // The outfit as items of the live CostumeManager: keys that name no item (or no manager)
    // are skipped, and of two items of one slot the later in the list is kept.
    Outfit GetDictionary() const;
    // The same items in record order.
    std::vector<const Costume*> GetList() const;

    bool operator==(const CharacterArchiveData&) const = default;

    template <class V>
    void Fields(V& v) {
        v("_name", _name);
        v("_costumes", _costumes);
        v("_filterIndex", _filterIndex);
        v("_filterValue", _filterValue);
        v("_isFlip", _isFlip);
    }

private:
    std::string _name;
    std::vector<std::string> _costumes;
    int _filterIndex = 0;
    float _filterValue = 1.0f;
    bool _isFlip = false;
};

}  // namespace Game

// A shared record is saved as the record itself, or null when there is none.
template <>
struct Engine::Codec<std::shared_ptr<Game::CharacterArchiveData>> {
    static void Write(const std::shared_ptr<Game::CharacterArchiveData>& value, nlohmann::json& out) {
        if (value) Engine::WriteJson(*value, out);
        else out = nullptr;
    }
    static void Read(const nlohmann::json& in, std::shared_ptr<Game::CharacterArchiveData>& value) {
        auto record = std::make_shared<Game::CharacterArchiveData>();
        Engine::FromJson(in, *record);
        value = std::move(record);
    }
};
