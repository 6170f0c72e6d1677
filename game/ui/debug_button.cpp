/*
 * Applies the debug setting as a widget wakes; the buttons read it only in Awake. DebugToggle adds
 * a state colour, painted on waking and after each click.
 */
#include "game/ui/debug_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "platform/core/settings.h"

namespace Game {

bool DebugMode::enabled() { return Platform::Settings::GetBool(SETTING, false); }

void DebugButton::Awake() {
    UIButtonBase::Awake();
    const bool debug = DebugMode::enabled();
    if (Engine::UI::Button* b = button()) b->setInteractable(debug);
    if (!debug) gameObject().SetActive(false);
}

void DebugToggle::Awake() {
    DebugButton::Awake();
    Paint();
}

void DebugToggle::Button_OnClick() {
    setIsOn(!isOn());
    // Paint asks isOn() again, so the colour follows what the subclass stored.
    Paint();
}

void DebugToggle::Paint() {
    Engine::UI::Button* b = button();
    if (!b) return;
    if (Engine::UI::Graphic* g = b->targetGraphic()) g->setColor(isOn() ? ON : OFF);
}

}  // namespace Game
