#pragma once
// A text showing the player's saved name (DataPlayer::name), written once when the component
// wakes. Main thread only.
#include "game/ui/ui_text_base.h"

namespace Game {

class UITextNamePlayer final : public UITextBase {
public:

protected:
    void Awake() override;
};

}  // namespace Game
