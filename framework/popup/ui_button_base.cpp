/*
 * Connects a component to the click of one button for as long as the component lives. Awake finds
 * the button and subscribes; OnDestroy unsubscribes, so that no delegate is left pointing at a
 * dead component.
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
    button->onClick.Add(Engine::Delegate<>::From<&UIButtonBase::Button_OnClick>(*this));
}

void UIButtonBase::OnDestroy() {
    // The reference is empty when the button was destroyed first.
    if (Engine::UI::Button* button = _button.Get())
        button->onClick.Remove(Engine::Delegate<>::From<&UIButtonBase::Button_OnClick>(*this));
}

}  // namespace Zintra::Framework
