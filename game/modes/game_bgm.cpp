/*
 * Switches the background music in response to game events, keeping one looping player at a time
 * in _asBGM. The event handlers only decide which tune is due; PlayBGM and StopBGM do the
 * switching and cope with a player that has already gone back to the pool.
 */
#include "game/modes/game_bgm.h"

#include "framework/audio/audio_manager.h"
#include "game/core/game_state_manager.h"

namespace Game {
namespace {

using Zintra::Framework::StaticBus;

// Subscribe and Unsubscribe both build their delegate here, so the two name the same method and
// object.
template <class E, void (GameBGM::*Method)(const E&)>
Engine::Delegate<const E&> Handler(GameBGM& bgm) {
    return Engine::Delegate<const E&>::template From<Method>(bgm);
}

}  // namespace

void GameBGM::Awake() {
    StaticBus<EventHomeStart>::Subscribe(Handler<EventHomeStart, &GameBGM::StaticBus_HomeStart>(*this));
    StaticBus<EventCostumeChoiceConfirm>::Subscribe(Handler<EventCostumeChoiceConfirm, &GameBGM::StaticBus_CostumeChoiceConfirm>(*this));
    StaticBus<EventResultStart>::Subscribe(Handler<EventResultStart, &GameBGM::StaticBus_ResultStart>(*this));
    _subscribed = true;
}

void GameBGM::OnDestroy() {
    if (_subscribed) {
        StaticBus<EventHomeStart>::Unsubscribe(Handler<EventHomeStart, &GameBGM::StaticBus_HomeStart>(*this));
        StaticBus<EventCostumeChoiceConfirm>::Unsubscribe(
            Handler<EventCostumeChoiceConfirm, &GameBGM::StaticBus_CostumeChoiceConfirm>(*this));
        StaticBus<EventResultStart>::Unsubscribe(Handler<EventResultStart, &GameBGM::StaticBus_ResultStart>(*this));
        _subscribed = false;
    }
    StopBGM();
}

void GameBGM::PlayBGM(const Zintra::Framework::AudioConfigPtr& config) {
    if (Zintra::Framework::AudioScript* playing = _asBGM.Get()) {
        const Zintra::Framework::AudioConfigPtr& current = playing->config();
        // Clips are compared, not configs, so two configs sharing a clip count as the same tune. A
        // pooled player no longer counts as playing, and its tune starts afresh.
        if (config && current && !playing->inPool() && current->clip() == config->clip()) return;
    }
    StopBGM();
    if (!config) return;
    _asBGM = Zintra::Framework::AudioManager::Play(config, true);
}

void GameBGM::StopBGM() {
    Zintra::Framework::AudioScript* playing = _asBGM.Get();
    // Forgotten before Stop, so asBGM() is already null while the player stops.
    _asBGM = nullptr;
    if (playing && !playing->inPool()) playing->Stop();
}

void GameBGM::StaticBus_HomeStart(const EventHomeStart& e) {
    if (e.initCheck()) PlayBGM(_bgmMain);
}

void GameBGM::StaticBus_CostumeChoiceConfirm(const EventCostumeChoiceConfirm&) {
    // The mode is read as the event arrives, so PK has to be set before the confirm is posted.
    if (GameStateManager::isPK()) PlayBGM(_bgmPK);
}

void GameBGM::StaticBus_ResultStart(const EventResultStart&) { StopBGM(); }

}  // namespace Game
