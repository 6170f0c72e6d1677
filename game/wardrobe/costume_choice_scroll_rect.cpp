/*
 * Stops a scroll view and puts it back at its starting edge when a wardrobe event arrives; a view
 * that is unset or gone is skipped.
 */
#include "game/wardrobe/costume_choice_scroll_rect.h"

#include "game/wardrobe/choice_bus.h"

namespace Game {

void CostumeChoiceScrollRect::Awake() {
    Hold(Zintra::Framework::Listen<&CostumeChoiceScrollRect::StaticBus_CostumeChoiceStart>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceScrollRect::StaticBus_CostumeChoiceTabItem>(*this));
}

void CostumeChoiceScrollRect::StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart& e) {
    // A start that skips loading leaves the tab bar where the player had scrolled it.
    if (e.isSkipLoading()) return;
    if (Engine::UI::ScrollRect* s = _tabScrollRect.Get()) {
        s->StopMovement();
        s->setHorizontalNormalizedPosition(0);
    }
}

void CostumeChoiceScrollRect::StaticBus_CostumeChoiceTabItem(const EventCostumeChoiceTabItem&) {
    if (Engine::UI::ScrollRect* s = _itemScrollRect.Get()) {
        s->StopMovement();
        // Vertical position 1 is the top, while horizontal 0 is the start.
        s->setVerticalNormalizedPosition(1);
    }
}

}  // namespace Game
