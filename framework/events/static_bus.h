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
// - A Connection from `Connect` ends the subscription when it is destroyed with its owner; a
//   receiver whose connection ended is not called again, not even by the post under way.
// - Subscribing and unsubscribing cost amortised constant time (see Platform::MainThreadEvent).
//
// A channel lives from its first use to the end of the process and is never cleared. Main
// thread only: no locks, and a post costs a load, a counter increment, the handler calls and a
// decrement. It never allocates.
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/core/event.h"
#include "framework/events/lasting.h"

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

    static void Subscribe(const Handler& listener) { s_action.list.Add(listener); }
    static void Unsubscribe(const Handler& listener) { s_action.list.Remove(listener); }
    // Subscribes until the answered Connection ends (hold it in the listener's owner).
    [[nodiscard]] static Engine::Connection Connect(const Handler& listener) { return s_action.list.Connect(listener); }
    // A callable with no identity of its own, ended only by its Connection.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Handler>)
    [[nodiscard]] static Engine::Connection Connect(F&& listener) {
        return s_action.list.Connect(std::forward<F>(listener));
    }

    static void Post(const T& event) { s_action.list.InvokeLasting(event); }

    // Number of subscriptions (duplicates counted).
    static size_t count() { return s_action.list.Count(); }

private:
    // Constant-initialised and never destroyed, so a post during exit still finds it.
    static inline constinit Detail::Lasting<Platform::MainThreadEvent<const T&>> s_action{};
};

namespace Detail {
template <class M>
struct BusHandlerTraits;
template <class C, class E>
struct BusHandlerTraits<void (C::*)(const E&)> {
    using Record = E;
};
}  // namespace Detail

// Subscribes `owner`'s handler to the channel of the record it takes, until the answered
// Connection ends: Hold(Listen<&Home::StaticBus_HomeStart>(*this)).
template <auto Method, class Owner>
[[nodiscard]] Engine::Connection Listen(Owner& owner) {
    using E = typename Detail::BusHandlerTraits<decltype(Method)>::Record;
    return StaticBus<E>::Connect(Engine::Delegate<const E&>::template From<Method>(owner));
}

}  // namespace Zintra::Framework
