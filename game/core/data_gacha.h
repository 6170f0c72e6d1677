#pragma once
// Save block Game.DataGacha: rolls available and the reference time of the free-roll timer.
// A new block starts with FactoryGacha::rollMaxCount() / 2 rolls (rounded down) and the timer
// at the moment it is created. Main thread only.
#include <cstdint>

#include "framework/persistence/z_data_block.h"
#include "game/core/dates.h"

namespace Game {

class DataGacha : public Zintra::Framework::ZDataBlock<DataGacha> {
public:
    static Zintra::Framework::ZValue<int>& rollCount() { return instance()._rollCount; }
    static DateTime rollFreeTime() { return Dates::FromTicks(instance()._rollFreeTime.value()); }
    static void setRollFreeTime(DateTime date) { instance()._rollFreeTime = Dates::ToTicks(date); }

    template <class V>
    void Fields(V& v) {
        v("_rollCount", _rollCount);
        v("_rollFreeTime", _rollFreeTime);
    }

protected:
    void Init() override;

private:
    Zintra::Framework::ZValue<int> _rollCount{0};         // default set in Init
    Zintra::Framework::ZValue<int64_t> _rollFreeTime{0};  // default set in Init
};

}  // namespace Game
