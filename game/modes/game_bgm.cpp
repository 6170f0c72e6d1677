/*
 * Keeps at most one looping music player of its own and switches it as game events arrive; PlayBGM
 * stops the old tune before starting the next.
 */
#include "game/modes/game_bgm.h"

#include "framework/audio/audio_manager.h"
#include "game/core/game_state_manager.h"

namespace Game {
using Zintra::Framework::Listen;

void GameBGM::Awake() {
    Hold(Listen<&GameBGM::StaticBus_HomeStart>(*this));
    Hold(Listen<&GameBGM::StaticBus_CostumeChoiceConfirm>(*this));
    Hold(Listen<&GameBGM::StaticBus_ResultStart>(*this));
}

void GameBGM::OnDestroy() { StopBGM(); }

void GameBGM::PlayBGM(const Zintra::Framework::AudioConfigPtr& config) {
    if (Zintra::Framework::AudioScript* playing = _asBGM.Get()) {
        const Zintra::Framework::AudioConfigPtr& current = playing->config();
        // Compares clips, not configs, so two configs sharing a clip do not restart it. A player
        // already back in the pool does not count as playing.
        if (config && current && !playing->inPool() && current->clip() == config->clip()) return;
    }
    StopBGM();
    if (!config) return;
    _asBGM = Zintra::Framework::AudioManager::Play(config, true);
}

void GameBGM::StopBGM() {
    Zintra::Framework::AudioScript* playing = _asBGM.Get();
    _asBGM = nullptr;
    // A pooled player is no longer this component's to stop.
    if (playing && !playing->inPool()) playing->Stop();
}

void GameBGM::StaticBus_HomeStart(const EventHomeStart& e) {
    if (e.initCheck()) PlayBGM(_bgmMain);
}

void GameBGM::StaticBus_CostumeChoiceConfirm(const EventCostumeChoiceConfirm&) {
    if (GameStateManager::isPK()) PlayBGM(_bgmPK);
}

void GameBGM::StaticBus_ResultStart(const EventResultStart&) { StopBGM(); }

}  // namespace Game
