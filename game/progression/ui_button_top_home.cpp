/*
 * Posts a home request and, if no listener has marked it handled by the time Post returns, posts
 * EventHomeStart itself.
 */
#include "game/progression/ui_button_top_home.h"

#include "framework/events/static_bus.h"
#include "game/catalogue/events.h"

namespace Game {

void UIButtonTopHome::Button_OnClick() {
    const EventTopHome request;
    Zintra::Framework::StaticBus<EventTopHome>::Post(request);
    if (!request.handled()) Zintra::Framework::StaticBus<EventHomeStart>::Post(EventHomeStart(false));
}

}  // namespace Game
