#pragma once
// What the player did, as counted by the quests. Every report adds `count` to the quests of
// that condition in the active quest list.
//
// The quest manager lives above the catalogue and the game core, so the code that reports
// (an unlocked costume item, a started battle, a photo) calls QuestConditionReporter, and the
// quest manager installs itself as the reporter's sink at start-up. Without a sink a report is
// dropped. Main thread only.
#include <functional>

namespace Game {

enum class QuestCondition : int {
    WatchVideo = 0,
    SaveAvatar = 1,
    TakePhoto = 2,
    UnlockCostume = 3,
    WinPK = 4,
    PlayPK = 5,
    InteractCharacter = 6,
};

class QuestConditionReporter {
public:
    using Sink = std::function<void(QuestCondition, int count)>;

    static void Report(QuestCondition condition, int count);
    // Replaces the sink (empty: reports are dropped); returns the previous one.
    static Sink SetSink(Sink sink);
};

}  // namespace Game
