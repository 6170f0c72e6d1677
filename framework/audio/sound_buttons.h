#pragma once
// Common-library button helpers of the SoundManager, placed beside an Engine::UI::Button on
// the same object. Each subscribes to that button when it starts (nothing happens without
// one) and unsubscribes when destroyed. Main thread only.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace Zintra::Framework {

// Plays the named SoundManager sound when the button is pressed down.
class BtnSound : public Engine::Component {
public:
    const std::string& soundName() const { return _soundName; }
    void setSoundName(std::string name) { _soundName = std::move(name); }

protected:
    void Start() override;

private:
    void OnPressDown();
    std::string _soundName = "Click";
    Engine::Ref<Engine::UI::Button> _button;
};

// A short vibration (SoundManager::Vibrate) when the button is pressed down.
class BtnVibration : public Engine::Component {
protected:
    void Start() override;

private:
    void OnPressDown();
    Engine::Ref<Engine::UI::Button> _button;
};

// A settings toggle: a click flips each SoundManager switch whose flag is set, and the
// object shows bodyOn while the switch it displays is on, bodyOff otherwise. It displays
// vibration when that flag is set, else music when set, else sound.
class BtnOnOffSound : public Engine::Component {
public:
    void SetFlags(bool sound, bool music, bool vibration) {
        _sound = sound;
        _music = music;
        _vibration = vibration;
    }
    void SetBodies(Engine::GameObject* bodyOn, Engine::GameObject* bodyOff) {
        _bodyOn = bodyOn;
        _bodyOff = bodyOff;
    }
    // The state of the switch this toggle displays.
    bool IsOn() const;
    // Shows bodyOn or bodyOff for IsOn().
    void Refresh();

protected:
    void Start() override;

private:
    void OnClick();
    bool _sound = false;
    bool _music = false;
    bool _vibration = false;
    Engine::Ref<Engine::GameObject> _bodyOn;
    Engine::Ref<Engine::GameObject> _bodyOff;
    Engine::Ref<Engine::UI::Button> _button;
};

}  // namespace Zintra::Framework
