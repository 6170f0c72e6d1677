#pragma once
// Plays the common button sound on every press of its button (a press that does not end in a
// click counts too; a non-interactable button stays silent), through the AudioManager.
// The sound is the audio configuration s_sfxConfig ("config/audio/<name>"), the stand-in for
// the game configuration's button sound until that asset exists. Main thread only.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "framework/popup/ui_button_base.h"

namespace Game {

class UIButtonSfx final : public Zintra::Framework::UIButtonBase {
public:
    static inline std::string s_sfxConfig = "button_pop";

    // Presses heard so far (tests).
    int pressCount() const { return _presses; }

protected:
    void Awake() override;

private:
    void OnPressDown();

    Engine::Ref<Engine::UI::Button> _listened;
    int _presses = 0;
};

}  // namespace Game
