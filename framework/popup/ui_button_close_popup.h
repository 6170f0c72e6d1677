#pragma once
// A button that closes the popup it belongs to (the nearest UIPopupBehaviour on its object or
// above), as Close() does: it obeys the popup's allowClose. The close control of popup templates.
#include "framework/popup/ui_button_base.h"

namespace Zintra::Framework {

class UIButtonClosePopup final : public UIButtonBase {
public:

protected:
    void Button_OnClick() override;
};

}  // namespace Zintra::Framework
