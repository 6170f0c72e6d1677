/*
 * Turns a click into a bus event, leaving the reaction to its listeners.
 */
#include "game/modes/home_button_archive.h"

#include "framework/events/static_bus.h"
#include "game/catalogue/events.h"

namespace Game {

void HomeButtonArchive::Button_OnClick() {
    Zintra::Framework::StaticBus<EventArchiveStart>::Post(EventArchiveStart());
}

}  // namespace Game
