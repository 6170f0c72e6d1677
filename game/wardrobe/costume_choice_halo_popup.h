#pragma once
// Base of the two pop-ups that present one item over a turning halo (the equip pop-up and the
// unlock preview): the item's list picture fills the picture place, the halo turns a full
// circle every spinDuration() seconds of real time, endlessly and at constant speed (pop-ups
// run while the game's time scale is 0). Main thread only.
#include <memory>

#include "engine/core/object.h"
#include "framework/popup/ui_popup_behaviour.h"
#include "game/catalogue/costume.h"

namespace Game {

class CostumePictures;

class CostumeChoiceHaloPopup : public Zintra::Framework::UIPopupBehaviour {
public:
    void setHalo(Engine::GameObject* halo) { _halo = halo; }
    void setRoot(Engine::GameObject* root) { _root = root; }
    float spinDuration() const { return _spinDuration; }
    void setSpinDuration(float seconds) { _spinDuration = seconds > 0 ? seconds : 3; }

    // Shows `costume`'s picture (its swatch colour when it has none).
    void Construct(const Costume* costume, std::shared_ptr<const CostumePictures> pictures);
    const Costume* costume() const { return _costume; }
    // Degrees turned so far.
    float haloAngle() const { return _angle; }

protected:
    void Update() override;

private:
    Engine::Ref<Engine::GameObject> _halo, _root;
    float _spinDuration = 3;
    float _angle = 0;
    const Costume* _costume = nullptr;
};

// The equip pop-up: shown when an owned item is picked while an interstitial is due.
class CostumeChoiceItemEquip final : public CostumeChoiceHaloPopup {
public:
};

}  // namespace Game
