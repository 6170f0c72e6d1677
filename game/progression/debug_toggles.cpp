/*
 * Connects the debug widgets to saved data. Each switch reads its state straight from DataMaster
 * and keeps no copy, so it cannot drift from the stored flag; the match button changes DataPlayer
 * instead.
 */
#include "game/progression/debug_toggles.h"

#include "framework/events/static_bus.h"
#include "framework/scenes/scene_loader_helper.h"
#include "game/catalogue/events.h"
#include "game/core/data_master.h"
#include "game/core/data_player.h"

namespace Game {

bool DebugToggleAdInterSkip::isOn() const { return DataMaster::adInterSkip().value(); }
void DebugToggleAdInterSkip::setIsOn(bool on) { DataMaster::adInterSkip() = on; }

bool DebugToggleAdRewardSkip::isOn() const { return DataMaster::adRewardSkip().value(); }
void DebugToggleAdRewardSkip::setIsOn(bool on) { DataMaster::adRewardSkip() = on; }

bool DebugToggleTutorial::isOn() const { return !DataMaster::tutorialPK().value(); }
void DebugToggleTutorial::setIsOn(bool on) {
    DataMaster::tutorialPK() = !on;
    // The flag is written before the reload, so the new scene already finds the tutorial unseen.
    // Switching off leaves the current scene running.
    if (on) Zintra::Framework::SceneLoaderHelper::Reload();
}

bool DebugToggleUIHidden::isOn() const { return DataMaster::uiHidden().value(); }
void DebugToggleUIHidden::setIsOn(bool on) { DataMaster::uiHidden() = on; }

void DebugButtonMatchCount::Button_OnClick() {
    DataPlayer::setMatchLoseCount(DataPlayer::matchLoseCount() + _loseCount);
    DataPlayer::setMatchWinCount(DataPlayer::matchWinCount() + _winCount);
    // Posted after both counts are stored, so listeners read the new totals.
    Zintra::Framework::StaticBus<EventPKComplete>::Post(EventPKComplete{});
}

}  // namespace Game
