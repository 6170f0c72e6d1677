#pragma once
// The invisible button laid over the hub character. A tap, in this order: the quest condition
// InteractCharacter + 1, a pose with its sound (the character's 2 s cool-down applies), and an
// interstitial request under Home_Tap_Character (the advert layer decides whether one shows).
// Every EventHomeStart plays a pose without sound. Subscribes when it wakes, unsubscribes when
// destroyed. Main thread only.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/catalogue/events.h"
#include "game/rig/character.h"

namespace Game {

class HomeCharacterInteract final : public Engine::Component {
public:
    HomeCharacterInteract() = default;
    HomeCharacterInteract(const HomeCharacterInteract&) = delete;

    void setCharacter(Character* character) { _character = character; }
    void setBtnCharacterInteract(Engine::UI::Button* button) { _btnCharacterInteract = button; }

    void BtnCharacterInteract_OnClick();
    void StaticBus_HomeStart(const EventHomeStart& e);

protected:
    void Awake() override;

private:
    Engine::Ref<Character> _character;
    Engine::Ref<Engine::UI::Button> _btnCharacterInteract;
};

}  // namespace Game
