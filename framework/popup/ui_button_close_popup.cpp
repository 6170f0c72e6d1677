/*
 * Looks up the popup at each click; without one above it, the click does nothing.
 */
#include "framework/popup/ui_button_close_popup.h"

#include "engine/core/game_object.h"
#include "framework/popup/ui_popup_behaviour.h"

namespace Zintra::Framework {

void UIButtonClosePopup::Button_OnClick() {
    if (auto* popup = gameObject().GetComponentInParent<UIPopupBehaviour>()) popup->Close();
}

}  // namespace Zintra::Framework
