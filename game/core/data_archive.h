#pragma once
// Save block Game.DataArchive: the saved characters in archive order, the outfit of the
// player's last fashion battle, and the archive slot being edited or shown.
//
// Records are shared (see CharacterArchiveData). Positions below 0 given to LoadCharacter and
// RemoveCharacter mean index(). Main thread only.
#include <memory>
#include <vector>

#include "framework/persistence/z_data_block.h"
#include "game/catalogue/character_archive_data.h"

namespace Game {

class DataArchive : public Zintra::Framework::ZDataBlock<DataArchive> {
public:
    using Record = std::shared_ptr<CharacterArchiveData>;
    // SaveCharacter refuses slots from here on rather than padding the archive without end.
    static constexpr int MAX_CHARACTERS = 10'000;

    static int characterCount() { return static_cast<int>(instance()._datas.size()); }
    static const std::vector<Record>& datas() { return instance()._datas; }
    // The slot being edited or shown.
    static int index() { return instance()._index; }
    static void setIndex(int index) { instance()._index = index; }
    // The outfit of the last fashion battle; nullptr before the first.
    static Record pk() { return instance()._pk; }
    static void setPk(Record record) { instance()._pk = std::move(record); }

    // The record at `index` (below 0: index()), or nullptr outside the list.
    static Record LoadCharacter(int index = -1);
    // Stores `data` at index(), first appending empty records until that slot exists (slot 5 of
    // a list of 3 creates two empty records before it). Refused with a log line, changing
    // nothing, for a null record or an index() below 0 or at MAX_CHARACTERS or beyond.
    static bool SaveCharacter(Record data);
    // Appends a new empty record and returns it.
    static Record AddCharacter();
    // Removes the record at `index` (below 0: index()); the list closes the gap. A position
    // outside the list is ignored with a log line.
    static void RemoveCharacter(int index = -1);

    template <class V>
    void Fields(V& v) {
        v("_datas", _datas);
        v("_pk", _pk);
        v("_index", _index);
    }

protected:
    void Init() override;

private:
    std::vector<Record> _datas;
    Record _pk;
    int _index = 0;
};

}  // namespace Game
