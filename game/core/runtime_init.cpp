/*
 * Hands the start-up call on to the game state and master initialisers.
 */
#include "game/core/runtime_init.h"

#include "game/core/game_master_init.h"
#include "game/core/game_state_manager.h"

namespace Game {

void RuntimeInit() {
    GameStateManager::RuntimeInit();
    GameMasterInit::RuntimeInit();
}

}  // namespace Game
