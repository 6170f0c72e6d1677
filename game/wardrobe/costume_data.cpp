/*
 * Sets the owned flag first, then reports one unlock for quests.
 */
#include "game/wardrobe/costume_data.h"

#include "game/wardrobe/quest_condition.h"

namespace Game {

void CostumeData::Unlock() {
    _isUnlocked = true;
    QuestConditionReporter::Report(QuestCondition::UnlockCostume, 1);
}

}  // namespace Game
