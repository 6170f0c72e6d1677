/*
 * Copies the saved name into the Text once, an empty one included.
 */
#include "game/progression/ui_text_name_player.h"

#include "game/core/data_player.h"

namespace Game {

void UITextNamePlayer::Awake() { SetText(DataPlayer::name().value()); }

}  // namespace Game
