#include "game/core/game_state_manager.h"

#include "engine/core/list_utils.h"
#include "game/catalogue/quest_condition.h"
#include "game/core/config_factory.h"
#include "game/core/game_helper.h"
#include "platform/core/log.h"

namespace Game {
namespace {

using HomeStartBus = Zintra::Framework::StaticBus<EventHomeStart>;

// The one subscription made at start-up, for the rest of the run.
Engine::Connection s_homeStart;

}  // namespace

void GameStateManager::RuntimeInit() {
    // A second start-up in the same process (tests, a restarted engine) replaces the first.
    s_homeStart = HomeStartBus::Connect(HomeStartBus::Handler::FromFunction<&GameStateManager::StaticBus_HomeStart>());
    s_mode = State::Home;
}

void GameStateManager::StaticBus_HomeStart(const EventHomeStart&) { PlayHome(); }

void GameStateManager::PlayHome() {
    s_mode = State::Home;
    s_gachaCharacter = nullptr;
}

void GameStateManager::PlayWardrobe() {
    s_mode = State::Wardrobe;
    GameHelper::LogPlayMode(GameHelper::MODE_DOLL_MAKER);
}

void GameStateManager::PlayCosplay(const CostumeCharacter* character) {
    s_mode = State::Cosplay;
    s_cosplayCharacter = character;
    GameHelper::LogPlayMode(GameHelper::MODE_COSPLAY);
}

void GameStateManager::PlayPK() {
    QuestConditionReporter::Report(QuestCondition::PlayPK, 1);
    const auto& rivals = ConfigFactory::rankingDatas();
    if (rivals.empty()) {
        // A broken install: battle without a name rather than stop.
        Platform::Log::Warning("GameStateManager: the ranking table is empty; the battle rival has no name");
        // Without this the name from the previous battle would still be shown as the rival.
        s_pkEnemyName.clear();
    } else {
        s_pkEnemyName = Engine::GetRandom(rivals).name();
    }
    s_mode = State::PK;
    s_cosplayCharacter = nullptr;
    GameHelper::LogPlayMode(GameHelper::MODE_PK);
}

void GameStateManager::PlayGacha(const CostumeCharacter* character) {
    s_mode = State::Gacha;
    s_gachaCharacter = character;
}

void GameStateManager::ResetForTests() {
    s_homeStart.Reset();
    s_mode = State::Home;
    s_cosplayCharacter = nullptr;
    s_gachaCharacter = nullptr;
    s_pkEnemyName.clear();
    s_pkPlayerCostume.clear();
    s_pkEnemyCostume.clear();
}

}  // namespace Game
