#pragma once
// The photo side button: its holder is shown only in the free wardrobe (re-decided on every
// EventCostumeChoiceStart) while photosEnabled() is on; a press posts EventPhotographStart with
// the character's worn-item dictionary itself. The photo screen does not exist yet, so the
// screen builder leaves photosEnabled off and the holder stays hidden in every mode.
//
// Until the photo screen saves the free wardrobe's outfits, the confirm view's OK does it in the
// Wardrobe mode (EventCostumeChoiceConfirm): the worn items' skin keys are stored in the archive
// slot DataArchive::index() (a new record when the slot is empty), DataArchive is saved, and
// EventHomeStart(true) returns to the hub, which shows that character. Without this the OK
// would hide the screen and leave the player on an empty scene.
// Subscribes when created, unsubscribes when destroyed. Main thread only.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/catalogue/events.h"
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
    void StaticBus_CostumeChoiceConfirm(const EventCostumeChoiceConfirm& e);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> _objRoot;
    Engine::Ref<Engine::UI::Button> _btnPhoto;
    Engine::Ref<Character> _character;
    bool _photosEnabled = false;
};

}  // namespace Game
