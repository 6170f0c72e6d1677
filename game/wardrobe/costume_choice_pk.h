#pragma once
// The battle part of the costume-choice screen. Its holder is shown only in the PK mode. Its
// confirm button moves to the confirm view only when every required slot holds a valid item;
// otherwise it shows s_costumeChoiceInvalid on the notification line (as is, not localised).
// The dressing view's own confirm button hides while it shows. On every EventCostumeChoiceConfirmStart, in any mode, it hands the battle the player's worn
// outfit (GameStateManager::pkPlayerCostume) and a new random rival outfit of any items
// (pkEnemyCostume). Subscribes when created, unsubscribes when destroyed. Main thread only.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/catalogue/events.h"
#include "game/rig/character.h"

namespace Game {

class CostumeChoicePK : public Engine::Component {
public:
    static constexpr const char* s_costumeChoiceInvalid =
        "The character isn't fully dressed. Complete dressing character to proceed!";

    void setParts(Engine::GameObject* root, Engine::UI::Button* btnConfirm, Character* character) {
        _objRoot = root;
        _btnConfirm = btnConfirm;
        _character = character;
    }
    // The dressing view's own confirm button, hidden while the battle part shows.
    void setReplaced(Engine::GameObject* normalConfirm) { _objReplaced = normalConfirm; }
    void setTypeRequired(std::vector<CostumeType> types) { _typeRequired = std::move(types); }
    const std::vector<CostumeType>& typeRequired() const { return _typeRequired; }
    // Every required slot holds a valid worn item.
    bool IsComplete() const;

    void BtnConfirm_OnClick();
    void StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart& e);
    void StaticBus_CostumeChoiceConfirmStart(const EventCostumeChoiceConfirmStart& e);
    void StaticBus_CostumeChoiceConfirm(const EventCostumeChoiceConfirm& e);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> _objRoot, _objReplaced;
    Engine::Ref<Engine::UI::Button> _btnConfirm;
    Engine::Ref<Character> _character;
    std::vector<CostumeType> _typeRequired;
};

}  // namespace Game
