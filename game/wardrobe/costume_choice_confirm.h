#pragma once
// The two views of the costume-choice screen: dressing (the lists and side buttons) and
// confirming (a final look with OK and cancel). Every EventCostumeChoiceStart returns to
// dressing; EventCostumeChoiceConfirmStart switches to confirming with the OK label of the mode
// (cosplay, battle, or the plain one of the free wardrobe). OK posts EventCostumeChoiceConfirm;
// cancel posts EventCostumeChoiceStart(isSkipLoading true), back to dressing without reloading.
// Subscribes when created, unsubscribes when destroyed. Main thread only.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/catalogue/events.h"
#include "game/rig/character.h"

namespace Game {

class CostumeChoiceConfirm : public Engine::Component {
public:
    struct Parts {
        Engine::GameObject* objCostume = nullptr;
        Engine::GameObject* objConfirm = nullptr;
        Engine::GameObject* objOKCosplay = nullptr;
        Engine::GameObject* objOKPK = nullptr;
        Engine::GameObject* objOKWardrobe = nullptr;
        Engine::UI::Button* btnOK = nullptr;
        Engine::UI::Button* btnCancel = nullptr;
        Character* character = nullptr;
    };
    void setParts(const Parts& parts);
    bool isConfirmView() const;

    void BtnOK_OnClick();
    void BtnCancel_OnClick();
    void StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart& e);
    void StaticBus_CostumeChoiceConfirmStart(const EventCostumeChoiceConfirmStart& e);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> _objCostume, _objConfirm, _objOKCosplay, _objOKPK, _objOKWardrobe;
    Engine::Ref<Engine::UI::Button> _btnOK, _btnCancel;
    Engine::Ref<Character> _character;
};

}  // namespace Game
