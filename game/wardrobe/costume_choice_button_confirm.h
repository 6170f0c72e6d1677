#pragma once
// The confirm side button of the dressing view: posts EventCostumeChoiceConfirmStart. In the
// battle the battle part's own confirm button (CostumeChoicePK) replaces it. Main thread only.
#include "framework/popup/ui_button_base.h"

namespace Game {

class CostumeChoiceButtonConfirm final : public Zintra::Framework::UIButtonBase {
public:

protected:
    void Button_OnClick() override;
};

}  // namespace Game
