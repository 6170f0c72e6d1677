/*
 * Listens to the button's press-down event from waking on; each press is counted and loads the
 * configuration by its current name before playing it.
 */
#include "game/ui/ui_button_sfx.h"

#include "framework/audio/audio_config.h"
#include "framework/audio/audio_manager.h"

namespace Game {

void UIButtonSfx::Awake() {
    UIButtonBase::Awake();
    _listened = button();
    if (Engine::UI::Button* b = _listened.Get())
        Hold(b->onPressDown.Connect(Engine::Delegate<>::From<&UIButtonSfx::OnPressDown>(*this)));
}

void UIButtonSfx::OnPressDown() {
    ++_presses;
    Zintra::Framework::AudioManager::Play(Zintra::Framework::AudioConfig::Load(s_sfxConfig));
}

}  // namespace Game
