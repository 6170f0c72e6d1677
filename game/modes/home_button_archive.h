#pragma once
// The hub's archive button: a click posts EventArchiveStart. Main thread only.
#include "framework/popup/ui_button_base.h"

namespace Game {

class HomeButtonArchive final : public Zintra::Framework::UIButtonBase {
public:

protected:
    void Button_OnClick() override;
};

}  // namespace Game
