#pragma once
// A button that reloads the active scene through the scene transition.
#include "framework/popup/ui_button_base.h"

namespace Zintra::Framework {

class UIButtonReloadScene final : public UIButtonBase {
public:

protected:
    void Button_OnClick() override;
};

}  // namespace Zintra::Framework
