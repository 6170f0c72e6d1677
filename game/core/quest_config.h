#pragma once
// The authored quests (ConfigFactory::quests()) and the quest lists offered in turn
// (ConfigFactory::questGroups()).
//
//   "_quests": [ { "_id": 1843365237, "_description": "Play 2 fashion battles",
//                  "_condition": 5, "_conditionCount": 2, "_rewardCount": 120 }, … ],
//   "_questGroups": [ { "_configs": [1843365237, -20415583, …] }, … ]
//
// `_condition` is the QuestCondition number (0 WatchVideo, 1 SaveAvatar, 2 TakePhoto,
// 3 UnlockCostume, 4 WinPK, 5 PlayPK, 6 InteractCharacter). A group names its quests by id, so
// each quest is written once; ConfigFactory resolves the ids (QuestConfigGroup::configs()).
// Values; authored, read-only.
#include <string>
#include <vector>

#include "game/catalogue/quest_condition.h"
#include "game/core/data_quest.h"

namespace Game {

class QuestConfig {
public:
    // The row's text, shown as written (not a localisation key).
    const std::string& description() const { return _description; }
    QuestCondition condition() const { return _condition; }
    // The target count. The quest row divides by it, so a value below 1 (an authoring
    // mistake, logged when the groups are resolved) reads as 1.
    int conditionCount() const { return _conditionCount < 1 ? 1 : _conditionCount; }
    // Coins paid on claim.
    int rewardCount() const { return _rewardCount; }
    // The quest's key in DataQuest; unique among the quests.
    int id() const { return _id; }

    // The saved progress (DataQuest::Get(id), created on first use).
    QuestData& data() const { return DataQuest::Get(_id); }
    // The saved count has reached the target (claimed or not).
    bool isReadyToClaim() const { return data().conditionCount() >= conditionCount(); }

    template <class V>
    void Fields(V& v) {
        v("_id", _id);
        v("_description", _description);
        v("_condition", _condition);
        v("_conditionCount", _conditionCount);
        v("_rewardCount", _rewardCount);
    }

private:
    friend class ConfigFactory;   // reads the authored count to report a bad one
    std::string _description;
    QuestCondition _condition = QuestCondition::WatchVideo;
    int _conditionCount = 1;
    int _rewardCount = 0;
    int _id = 0;
};

class QuestConfigGroup {
public:
    // The group's quests in order, as resolved by ConfigFactory::questGroups(); ids that name
    // no quest are left out. Pointers into ConfigFactory::quests(), valid while that asset lives.
    const std::vector<const QuestConfig*>& configs() const { return _resolved; }
    // The ids as authored.
    const std::vector<int>& configIds() const { return _configs; }

    template <class V>
    void Fields(V& v) {
        v("_configs", _configs);
    }

private:
    friend class ConfigFactory;
    std::vector<int> _configs;
    std::vector<const QuestConfig*> _resolved;
};

}  // namespace Game
