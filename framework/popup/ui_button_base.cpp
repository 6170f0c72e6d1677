/*
 * Looks up the button once, on waking, and subscribes to its clicks; a button added later is not
 * picked up.
 */
#include "framework/popup/ui_button_base.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "platform/core/log.h"

namespace Zintra::Framework {

void UIButtonBase::Awake() {
    Engine::UI::Button* button = gameObject().GetComponent<Engine::UI::Button>();
    if (!button) button = gameObject().GetComponentInChildren<Engine::UI::Button>(true);
    _button = button;
    if (!button) {
        Platform::Log::Warning(TypeName() + " on " + gameObject().name() + " finds no button to listen to");
        return;
    }
    // A pointer to a virtual member still dispatches virtually, so naming the base method here
    // reaches a subclass's override.
    Hold(button->onClick.Connect(Engine::Delegate<>::From<&UIButtonBase::Button_OnClick>(*this)));
}

}  // namespace Zintra::Framework
