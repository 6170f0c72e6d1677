#pragma once
// The pop-up that celebrates a successful unlock: the item's picture over a turning halo.
#include "game/wardrobe/costume_choice_halo_popup.h"

namespace Game {

class CostumeChoiceUnlockPreview final : public CostumeChoiceHaloPopup {
public:
};

}  // namespace Game
