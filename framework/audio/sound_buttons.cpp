/*
 * Connects UI buttons to SoundManager's static calls: each component looks for a Button on its
 * object in Start, connects a handler and keeps the Connection through Hold, with two reacting to
 * the press and the toggle to the click.
 */
#include "framework/audio/sound_buttons.h"

#include "framework/audio/sound_manager.h"

namespace Zintra::Framework {

void BtnSound::Start() {
    _button = GetComponent<Engine::UI::Button>();
    if (_button) Hold(_button->onPressDown.Connect(Engine::Delegate<>::From<&BtnSound::OnPressDown>(*this)));
}

void BtnSound::OnPressDown() { SoundManager::Play(_soundName); }

void BtnVibration::Start() {
    _button = GetComponent<Engine::UI::Button>();
    if (_button) Hold(_button->onPressDown.Connect(Engine::Delegate<>::From<&BtnVibration::OnPressDown>(*this)));
}

void BtnVibration::OnPressDown() { SoundManager::Vibrate(); }

bool BtnOnOffSound::IsOn() const {
    if (_vibration) return SoundManager::onVibration();
    if (_music) return SoundManager::onMusic();
    return SoundManager::onSound();
}

void BtnOnOffSound::Refresh() {
    const bool on = IsOn();
    if (_bodyOn) _bodyOn->SetActive(on);
    if (_bodyOff) _bodyOff->SetActive(!on);
}

void BtnOnOffSound::Start() {
    _button = GetComponent<Engine::UI::Button>();
    if (_button) Hold(_button->onClick.Connect(Engine::Delegate<>::From<&BtnOnOffSound::OnClick>(*this)));
    Refresh();
}

void BtnOnOffSound::OnClick() {
    // The flags are tested independently, unlike in IsOn: with _sound and _music set, sound on and
    // music off become sound off and music on, and the display follows music.
    if (_sound) SoundManager::OnSound(!SoundManager::onSound());
    if (_music) SoundManager::OnMusic(!SoundManager::onMusic());
    if (_vibration) SoundManager::OnVibration(!SoundManager::onVibration());
    Refresh();
}

}  // namespace Zintra::Framework
