#pragma once
// Process-wide publish/subscribe channels, one per event record type.
//
//   struct EventHomeStart : IEvent { ... };
//   StaticBus<EventHomeStart>::Subscribe(Delegate<const EventHomeStart&>::From<&Home::StaticBus_HomeStart>(*this));
//   StaticBus<EventHomeStart>::Post(EventHomeStart(true));
//
// Dispatch rules:
// - Subscribers are called synchronously, in subscription order, with the same record object.
//   A delegate subscribed twice is called twice.
// - A handler is identified by owner + handler (Engine::Delegate equality), so a delegate made
//   again for the same owner and member function unsubscribes the first. `Unsubscribe` drops the
//   most recent equal entry; unsubscribing something not subscribed does nothing.
// - Each post walks the list as it was when the post began: handlers subscribed or unsubscribed
//   during a post take effect from the next post.
// - A handler may post again (any type); that post is delivered at once, depth first.
// - An exception thrown by a handler stops the post there and reaches the caller of `Post`.
// - Posting to a type nobody subscribed to does nothing.
//
// A channel lives from its first use to the end of the process and is never cleared; components
// unsubscribe in OnDestroy. Main thread only: no locks, and a post costs a load, a counter
// increment, the handler calls and a decrement. It never allocates.
#include <concepts>
#include <cstddef>

#include "engine/core/delegate.h"
#include "framework/events/handler_list.h"

namespace Zintra::Framework {

// Marker base of every event record. Records are small immutable objects: fields set by the
// constructor, read through accessors.
struct IEvent {};

template <class T>
concept EventRecord = std::derived_from<T, IEvent>;

template <EventRecord T>
class StaticBus {
public:
    using Handler = Engine::Delegate<const T&>;

    StaticBus() = delete;

    static void Subscribe(const Handler& listener) { List::Append(s_action, listener); }
    static void Unsubscribe(const Handler& listener) { List::RemoveLast(s_action, listener); }

    static void Post(const T& event) {
        const List* list = s_action;
        if (!list) return;
        // Hold the snapshot: a handler may swap s_action (and drop its last other reference).
        typename List::Hold hold(list);
        for (const Handler& handler : *list) handler(event);
    }

    // Number of subscriptions (duplicates counted).
    static size_t count() { return s_action ? s_action->size() : 0; }

private:
    using List = Detail::HandlerList<Handler>;
    // Null while nobody is subscribed. Constant-initialised, so no guard on the post path.
    static inline const List* s_action = nullptr;
};

}  // namespace Zintra::Framework
