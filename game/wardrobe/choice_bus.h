#pragma once
// Shorthands for the screen's subscriptions to the static event bus: a component subscribes a
// member handler in Awake and unsubscribes the same handler in OnDestroy.
#include "framework/events/static_bus.h"
#include "game/catalogue/events.h"

namespace Game::ChoiceBus {

template <class E, auto Method, class Owner>
void Subscribe(Owner& owner) {
    Zintra::Framework::StaticBus<E>::Subscribe(Engine::Delegate<const E&>::template From<Method>(owner));
}

template <class E, auto Method, class Owner>
void Unsubscribe(Owner& owner) {
    Zintra::Framework::StaticBus<E>::Unsubscribe(Engine::Delegate<const E&>::template From<Method>(owner));
}

template <class E>
void Post(const E& e) {
    Zintra::Framework::StaticBus<E>::Post(e);
}

}  // namespace Game::ChoiceBus
