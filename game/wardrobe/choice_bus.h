#pragma once
// Shorthand for the screen's posts on the static event bus. Components subscribe with
// Hold(Zintra::Framework::Listen<&Handler>(*this)), which ends with them.
#include "framework/events/static_bus.h"
#include "game/catalogue/events.h"

namespace Game::ChoiceBus {

template <class E>
void Post(const E& e) {
    Zintra::Framework::StaticBus<E>::Post(e);
}

}  // namespace Game::ChoiceBus
