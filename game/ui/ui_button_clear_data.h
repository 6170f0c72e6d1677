#pragma once
// A button that erases the player's progress: every saved data block file is deleted
// (ZDataHelper::DeleteAll, which also detaches the loaded blocks so that nothing writes them
// back) and the application is asked to quit. Meant for the debug panel. Main thread only.
#include "framework/popup/ui_button_base.h"

namespace Game {

class UIButtonClearData final : public Zintra::Framework::UIButtonBase {
public:

protected:
    void Button_OnClick() override;
};

}  // namespace Game
