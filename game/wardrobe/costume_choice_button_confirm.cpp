/*
 * Turns a press of the confirm button into EventCostumeChoiceConfirmStart on ChoiceBus.
 */
#include "game/wardrobe/costume_choice_button_confirm.h"

#include "game/wardrobe/choice_bus.h"

namespace Game {

void CostumeChoiceButtonConfirm::Button_OnClick() { ChoiceBus::Post(EventCostumeChoiceConfirmStart()); }

}  // namespace Game
