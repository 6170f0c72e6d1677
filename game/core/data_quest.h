#pragma once
// Save block Game.DataQuest: progress per quest id, when the quest list was last refreshed
// (the moment the block is first created), and which quest list is active.
// Get() is get-or-create; references it returns stay valid until ClearQuestData().
// Main thread only.
#include <cstdint>
#include <map>

#include "framework/persistence/z_data_block.h"
#include "game/core/dates.h"
#include "game/core/quest_data.h"

namespace Game {

class DataQuest : public Zintra::Framework::ZDataBlock<DataQuest> {
public:
    static QuestData& Get(int questID) { return instance()._datas[questID]; }
    static const std::map<int, QuestData>& datas() { return instance()._datas; }
    // Forgets the progress, claims and notifications of every quest.
    static void ClearQuestData() { instance()._datas.clear(); }
    static DateTime time() { return Dates::FromTicks(instance()._time.value()); }
    static void setTime(DateTime date) { instance()._time = Dates::ToTicks(date); }
    static Zintra::Framework::ZValue<int>& index() { return instance()._index; }

    template <class V>
    void Fields(V& v) {
        v("_datas", _datas);
        v("_time", _time);
        v("_index", _index);
    }

protected:
    void Init() override;

private:
    std::map<int, QuestData> _datas;
    Zintra::Framework::ZValue<int64_t> _time{0};   // default set in Init
    Zintra::Framework::ZValue<int> _index{0};
};

}  // namespace Game
