#pragma once
// The saved progress of one quest, kept in DataQuest under the quest's id.
#include <climits>

namespace Game {

class QuestData {
public:
    // Progress; grows without a cap (it stops at INT_MAX rather than overflowing).
    int conditionCount() const { return _conditionCount; }
    // The reward was taken.
    bool isClaimed() const { return _isClaimed; }
    // EventQuestComplete was already published for this quest.
    bool isNotified() const { return _isNotified; }

    void AddConditionCount(int count) {
        const long long sum = static_cast<long long>(_conditionCount) + count;
        _conditionCount = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
    }
    void Claim() { _isClaimed = true; }
    void Notify() { _isNotified = true; }
    // All three fields back to their defaults.
    void Reset() { *this = QuestData{}; }

    bool operator==(const QuestData&) const = default;

    template <class V>
    void Fields(V& v) {
        v("_conditionCount", _conditionCount);
        v("_isClaimed", _isClaimed);
        v("_isNotified", _isNotified);
    }

private:
    int _conditionCount = 0;
    bool _isClaimed = false;
    bool _isNotified = false;
};

}  // namespace Game
