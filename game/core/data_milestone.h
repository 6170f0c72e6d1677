#pragma once
// Save block Game.DataMilestone: which milestone rewards were claimed (by the milestone's
// position in the list) and the ranking points the milestone screen showed last time, so that
// each growth animates once. Get() is get-or-create; its references stay valid for the run.
// Main thread only.
#include <map>

#include "framework/persistence/z_data_block.h"

namespace Game {

class MilestoneData {
public:
    bool isClaimed() const { return _isClaimed; }
    void Claim() { _isClaimed = true; }

    bool operator==(const MilestoneData&) const = default;

    template <class V>
    void Fields(V& v) {
        v("_isClaimed", _isClaimed);
    }

private:
    bool _isClaimed = false;
};

class DataMilestone : public Zintra::Framework::ZDataBlock<DataMilestone> {
public:
    static MilestoneData& Get(int index) { return instance()._datas[index]; }
    static const std::map<int, MilestoneData>& datas() { return instance()._datas; }
    static int point() { return instance()._point; }
    static void setPoint(int point) { instance()._point = point; }

    template <class V>
    void Fields(V& v) {
        v("_datas", _datas);
        v("_point", _point);
    }

private:
    std::map<int, MilestoneData> _datas;
    int _point = 0;
};

}  // namespace Game
