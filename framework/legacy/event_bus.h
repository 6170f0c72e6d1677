#pragma once
// An instance-based event bus: the StaticBus rules (order, duplicates, owner + handler identity,
// snapshot per post, depth-first nested posts, exceptions reach the poster), but one set of
// channels per bus object. Records posted to one bus never reach subscribers of another.
//
// C++ has no virtual member templates, so the two interfaces are non-virtual bases that carry
// the generic operations themselves:
//   IEventBus          Post<T>                      (hand this to code that only publishes)
//   IReadOnlyEventBus  Subscribe<T>, Unsubscribe<T> (hand this to code that only listens)
// EventBus is their only implementation (their constructors are private to it) and holds
// nothing but its identity; the subscriber lists live in EventBusDispatcher<T>, keyed by that
// identity. The identity is a serial number rather than the bus's address, so a bus created
// where a destroyed one used to be never inherits its subscribers.
//
// A bus's entry in a dispatcher is never removed, even after the bus is destroyed (a few bytes
// per bus and record type). Main thread only.
#include <cstdint>
#include <unordered_map>

#include "engine/core/delegate.h"
#include "framework/events/static_bus.h"

namespace Zintra::Framework {

class EventBus;

class IEventBus {
public:
    template <EventRecord T>
    void Post(const T& event);

private:
    friend class EventBus;
    IEventBus() = default;
};

class IReadOnlyEventBus {
public:
    template <EventRecord T>
    void Subscribe(const Engine::Delegate<const T&>& listener);
    template <EventRecord T>
    void Unsubscribe(const Engine::Delegate<const T&>& listener);

private:
    friend class EventBus;
    IReadOnlyEventBus() = default;
};

class EventBus final : public IEventBus, public IReadOnlyEventBus {
public:
    EventBus() : _id(s_nextId++) {}
    // A bus is an identity; a copy would silently be a different, empty bus.
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    using IEventBus::Post;
    using IReadOnlyEventBus::Subscribe;
    using IReadOnlyEventBus::Unsubscribe;

    uint64_t id() const { return _id; }

private:
    static inline uint64_t s_nextId = 1;
    uint64_t _id;
};

// The subscriber lists of record type T for every bus.
template <EventRecord T>
class EventBusDispatcher {
public:
    using Handler = Engine::Delegate<const T&>;

    EventBusDispatcher() = delete;

    static void Subscribe(const EventBus& bus, const Handler& listener) { Actions()[bus.id()].Add(listener); }
    [[nodiscard]] static Engine::Connection Connect(const EventBus& bus, const Handler& listener) {
        return Actions()[bus.id()].Connect(listener);
    }

    static void Unsubscribe(const EventBus& bus, const Handler& listener) {
        auto& actions = Actions();
        auto it = actions.find(bus.id());
        if (it != actions.end()) it->second.Remove(listener);
    }

    static void Dispatch(const EventBus& bus, const T& event) {
        auto& actions = Actions();
        auto it = actions.find(bus.id());
        // Map nodes stay put when a handler subscribes elsewhere; the list keeps its snapshot.
        if (it != actions.end()) it->second.Invoke(event);
    }

    // Number of subscriptions of `bus` (duplicates counted).
    static size_t count(const EventBus& bus) {
        auto& actions = Actions();
        auto it = actions.find(bus.id());
        return it == actions.end() ? 0 : it->second.Count();
    }

private:
    using List = Platform::MainThreadEvent<const T&>;
    // Never destroyed, like the lists it holds: a post during exit still finds it.
    static std::unordered_map<uint64_t, List>& Actions() {
        static auto* s_actions = new std::unordered_map<uint64_t, List>;
        return *s_actions;
    }
};

template <EventRecord T>
void IEventBus::Post(const T& event) {
    EventBusDispatcher<T>::Dispatch(static_cast<const EventBus&>(*this), event);
}

template <EventRecord T>
void IReadOnlyEventBus::Subscribe(const Engine::Delegate<const T&>& listener) {
    EventBusDispatcher<T>::Subscribe(static_cast<const EventBus&>(*this), listener);
}

template <EventRecord T>
void IReadOnlyEventBus::Unsubscribe(const Engine::Delegate<const T&>& listener) {
    EventBusDispatcher<T>::Unsubscribe(static_cast<const EventBus&>(*this), listener);
}

}  // namespace Zintra::Framework
