/*
 * Marks an item as owned, then sends the unlock quest report.
 */
#include "game/catalogue/costume_data.h"

#include "game/catalogue/quest_condition.h"

namespace Game {

void CostumeData::Unlock() {
    _isUnlocked = true;
    QuestConditionReporter::Report(QuestCondition::UnlockCostume, 1);
}

}  // namespace Game
