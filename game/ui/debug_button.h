#pragma once
// The debug widgets' base: developer buttons that exist only in debug runs.
//
// DebugMode::enabled() is the setting debug.enabled (Platform::Settings, false by default; the
// command line's --debug sets it). A DebugButton, when it wakes, makes its button interactable
// only in a debug run and hides its whole object otherwise, so players never meet it.
//
// DebugToggle: a click flips isOn() (subclasses store the value) and colours the button's target
// graphic success green (on) or warning coral (off); the colour shows the state from waking.
// Main thread only.
#include "engine/core/math.h"
#include "framework/popup/ui_button_base.h"

namespace Game {

class DebugMode {
public:
    static constexpr const char* SETTING = "debug.enabled";
    static bool enabled();
};

class DebugButton : public Zintra::Framework::UIButtonBase {
protected:
    void Awake() override;
};

class DebugToggle : public DebugButton {
public:
    static constexpr Engine::Color ON = Engine::Color::FromBytes(96, 200, 120);
    static constexpr Engine::Color OFF = Engine::Color::FromBytes(255, 120, 100);

    virtual bool isOn() const = 0;
    // Shows the current state on the button.
    void Paint();

protected:
    void Awake() override;
    void Button_OnClick() override;
    virtual void setIsOn(bool on) = 0;
};

}  // namespace Game
