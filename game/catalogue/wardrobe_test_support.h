#pragma once
// Helpers of the wardrobe tests (and of the game core's tests that use the catalogue).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "game/catalogue/costume_catalogue.h"
#include "game/catalogue/quest_condition.h"

namespace Game::Testing {

// The save blocks subscribe to the lifecycle hub, which lives in the engine's persistent scene.
// These tests run without an application, so the scene is torn down here, before static
// destruction, rather than after the engine's object table is gone.
class SceneTearDown : public ::testing::Environment {
public:
    void TearDown() override { Engine::SceneManager::UnloadAll(); }
};
inline ::testing::Environment* const s_sceneTearDown = ::testing::AddGlobalTestEnvironment(new SceneTearDown);

inline CostumeEntry Entry(std::string skin, CostumeType type, int owner = 1, int index = 0, bool isDefault = false) {
    CostumeEntry e;
    e._skin = std::move(skin);
    e._type = static_cast<int>(type);
    e._characterType = owner;
    e._index = index;
    e._isDefault = isDefault;
    return e;
}

inline CostumeCharacterEntry Outfit(int owner, std::vector<std::string> skins, std::string name = {}) {
    CostumeCharacterEntry c;
    c._type = owner;
    c._name = std::move(name);
    c._costumes = std::move(skins);
    return c;
}

// Records the quest reports made while it lives.
class QuestReports {
public:
    QuestReports() {
        _previous = QuestConditionReporter::SetSink([this](QuestCondition c, int n) { reports.emplace_back(c, n); });
    }
    ~QuestReports() { QuestConditionReporter::SetSink(std::move(_previous)); }
    QuestReports(const QuestReports&) = delete;
    QuestReports& operator=(const QuestReports&) = delete;

    int Count(QuestCondition condition) const {
        int total = 0;
        for (const auto& [c, n] : reports) total += c == condition ? n : 0;
        return total;
    }
    std::vector<std::pair<QuestCondition, int>> reports;

private:
    QuestConditionReporter::Sink _previous;
};

}  // namespace Game::Testing
