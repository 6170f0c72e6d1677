#pragma once
// The photo side button: its holder is shown only in the free wardrobe (re-decided on every
// EventCostumeChoiceStart) while photosEnabled() is on; a press posts EventPhotographStart with
// the character's worn-item dictionary itself. The photo screen does not exist yet, so the
// screen builder leaves photosEnabled off and the holder stays hidden in every mode.
// Subscribes when created, unsubscribes when destroyed. Main thread only.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/core/events.h"
#include "game/rig/character.h"

namespace Game {

class CostumeChoiceArchive : public Engine::Component {
public:
    void setParts(Engine::GameObject* root, Engine::UI::Button* btnPhoto, Character* character) {
        _objRoot = root;
        _btnPhoto = btnPhoto;
        _character = character;
    }
    bool photosEnabled() const { return _photosEnabled; }
    void setPhotosEnabled(bool on) { _photosEnabled = on; }

    void BtnPhoto_OnClick();
    void StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart& e);

    std::string TypeName() const override { return "CostumeChoiceArchive"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::GameObject> _objRoot;
    Engine::Ref<Engine::UI::Button> _btnPhoto;
    Engine::Ref<Character> _character;
    bool _photosEnabled = false;
};

}  // namespace Game
