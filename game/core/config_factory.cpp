/*
 * Implements the getters that need more than a plain field read: copying the filter colours,
 * loading the button sound, finding a quest by id and linking the groups to their quests. Each
 * public one goes through Get(). questGroups() first runs ResolveQuestGroups(), which looks up
 * every id with FindQuestIn(), so the groups it hands out hold pointers into _quests.
 */
#include "game/core/config_factory.h"

#include <set>

#include "game/core/config_asset.h"
#include "platform/core/log.h"

namespace Game {

const ConfigFactory& ConfigFactory::Get() { return ConfigOrDefaults<ConfigFactory>(); }

std::vector<Engine::Color> ConfigFactory::photographFilterColors() {
    const auto& authored = Get()._photographFilterColors;
    // The list is stored as ConfigColor, so the range constructor converts each element into a new
    // vector.
    return {authored.begin(), authored.end()};
}

const std::vector<QuestConfigGroup>& ConfigFactory::questGroups() {
    const ConfigFactory& config = Get();
    config.ResolveQuestGroups();
    return config._questGroups;
}

Zintra::Framework::AudioConfigPtr ConfigFactory::uiButtonSfx() {
    const std::string& name = Get()._uiButtonSfx;
    if (name.empty()) return nullptr;
    return Zintra::Framework::AudioConfig::Load(name);
}

const QuestConfig* ConfigFactory::FindQuest(int id) { return Get().FindQuestIn(id); }

const QuestConfig* ConfigFactory::FindQuestIn(int id) const {
    // Scans in authored order, which is why the first of two quests with one id wins.
    for (const QuestConfig& quest : _quests)
        if (quest.id() == id) return &quest;
    return nullptr;
}

void ConfigFactory::ResolveQuestGroups() const {
    if (_questGroupsResolved) return;
    // Set before the work, so later calls return at once and no warning repeats.
    _questGroupsResolved = true;

    std::set<int> seen;
    for (const QuestConfig& quest : _quests) {
        if (!seen.insert(quest._id).second)
            Platform::Log::Warning("ConfigFactory: quest id " + std::to_string(quest._id) +
                                   " is used twice; the first quest with it is kept");
        // Reads the raw field, because conditionCount() would already show 0 as 1.
        if (quest._conditionCount < 1)
            Platform::Log::Warning("ConfigFactory: quest " + std::to_string(quest._id) + " has a target count of " +
                                   std::to_string(quest._conditionCount) + "; it is read as 1");
    }
    if (_questGroups.empty() && !_quests.empty())
        Platform::Log::Warning("ConfigFactory: there are quests but no quest groups; no quest is offered");

    for (size_t g = 0; g < _questGroups.size(); ++g) {
        QuestConfigGroup& group = _questGroups[g];
        group._resolved.clear();
        for (int id : group._configs) {
            if (const QuestConfig* quest = FindQuestIn(id)) group._resolved.push_back(quest);
            else
                Platform::Log::Warning("ConfigFactory: quest group " + std::to_string(g) + " names quest " +
                                       std::to_string(id) + ", which does not exist; it is left out");
        }
    }
}

}  // namespace Game
