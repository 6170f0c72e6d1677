/*
 * Creates the popup, then lets listeners and the subclass set it up.
 */
#include "framework/popup/ui_button_open_popup.h"

#include "framework/popup/ui_popup_helper.h"

namespace Zintra::Framework {

UIPopupBehaviour* UIButtonOpenPopup::SpawnPopup() {
    UIPopupBehaviour* popup = UIPopupHelper::Create(_popup);
    if (!popup) return nullptr;
    // Either step may destroy the popup, hence the reference.
    const Engine::Ref<UIPopupBehaviour> alive(popup);
    eventSpawnPopup.Invoke(*popup);
    if (!alive) return nullptr;
    HandleSpawnPopup(*popup);
    return alive.Get();
}

}  // namespace Zintra::Framework
