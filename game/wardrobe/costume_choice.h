#pragma once
// The root of the costume-choice screen: shows and hides the screen and loads the outfit to
// edit when it opens.
//
// EventCostumeChoiceStart: the screen shows and the unlock panel is enabled. Unless the record
// skips loading, the loading cover is requested (EventLoadingStart; its completion shows the
// screen and enables the unlock panel), the unlock panel is disabled while the outfit loads
// (no unlock prompts for items of a saved outfit), the outfit of the mode is put on (free
// wardrobe: the archive character at DataArchive::index, cosplay: the target's saved outfit,
// battle: the default outfit), the lists are refreshed (CostumeChoiceItemManager::Construct)
// and the screen hides until the loading cover completes. A completion that runs during the
// post itself is honoured once the outfit is on.
// EventHomeStart, EventCostumeChoiceConfirm and EventPhotographStart hide the screen;
// EventPhotographComplete shows it again unless the mode is Home.
// The parts are borrowed (set by the screen builder). Subscribes when created, unsubscribes
// when destroyed. Main thread only.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/catalogue/events.h"

namespace Game {

class UIGroup;
class CostumeChoiceItemManager;
class CostumeChoiceCharacter;
class CostumeChoiceUnlock;

class CostumeChoice : public Engine::Component {
public:
    void setParts(UIGroup* group, CostumeChoiceItemManager* items, CostumeChoiceCharacter* character, CostumeChoiceUnlock* unlock);

    // The skin keys the current mode opens with.
    static std::vector<std::string> OutfitOfMode();

    void StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart& e);
    void StaticBus_HomeStart(const EventHomeStart& e);
    void StaticBus_CostumeChoiceConfirm(const EventCostumeChoiceConfirm& e);
    void StaticBus_PhotographStart(const EventPhotographStart& e);
    void StaticBus_PhotographComplete(const EventPhotographComplete& e);

protected:
    void Awake() override;
    // Hides the screen on its first frame unless it was asked for already: the screen is built
    // active so that it wakes (and subscribes) with the scene.
    void Start() override;

private:
    void Show();
    void Hide();

    Engine::Ref<UIGroup> _uiGroup;
    Engine::Ref<CostumeChoiceItemManager> _itemManager;
    Engine::Ref<CostumeChoiceCharacter> _character;
    Engine::Ref<CostumeChoiceUnlock> _unlock;
    bool _requested = false;   // an EventCostumeChoiceStart arrived before the first frame
    int _loadingToken = 0;   // tells a stale completion (from an earlier opening) from the current one
};

}  // namespace Game
