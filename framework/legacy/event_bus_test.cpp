/*
 * Checks the bus's dispatch rules with listeners that count calls, append "name:value" to a shared
 * log and then run an optional hook. The hooks post, subscribe, unsubscribe or throw in the middle
 * of a dispatch, and the order of the log shows what the bus did. The tests leave subscriptions
 * behind in the static dispatcher, which does no harm because every new bus gets a fresh id and no
 * later post reaches the old entries.
 */
#include "framework/legacy/event_bus.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zintra::Framework {
namespace {

using Engine::Delegate;

struct Ping : IEvent {
    int value = 0;
};
struct Pong : IEvent {
    int value = 0;
};

// Records what it receives. The delegate refers to this very object, so a listener must stay alive
// and in place for as long as its bus is posted to.
template <class T>
struct Listener {
    Listener() = default;
    Listener(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}

    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void(const T&)> onEvent;
    int calls = 0;

    void OnRecord(const T& e) {
        ++calls;
        // Logged before the hook runs, so whatever a nested post logs comes after this listener's
        // own entry.
        if (log) log->push_back(name + ":" + std::to_string(e.value));
        if (onEvent) onEvent(e);
    }
    // Builds a new delegate on each call. Unsubscribing still works with it, because delegates are
    // matched by owner and handler.
    Delegate<const T&> Handler() { return Delegate<const T&>::template From<&Listener::OnRecord>(*this); }
};

// Code that may only listen, and code that may only publish.
void Listen(IReadOnlyEventBus& bus, Listener<Ping>& listener) { bus.Subscribe<Ping>(listener.Handler()); }
void Publish(IEventBus& bus, int value) {
    Ping p;
    p.value = value;
    bus.Post(p);
}

TEST(EventBus, RecordsPostedToOneBusNeverReachSubscribersOfAnother) {
    EventBus first, second;
    Listener<Ping> onFirst, onSecond;
    first.Subscribe<Ping>(onFirst.Handler());
    second.Subscribe<Ping>(onSecond.Handler());

    first.Post(Ping{});
    first.Post(Ping{});
    second.Post(Ping{});

    EXPECT_EQ(onFirst.calls, 2);
    EXPECT_EQ(onSecond.calls, 1);
}

TEST(EventBus, ABusBuiltWhereADestroyedOneLivedStartsWithoutSubscribers) {
    std::optional<EventBus> bus;
    bus.emplace();
    Listener<Ping> old;
    bus->Subscribe<Ping>(old.Handler());
    // Kept to prove that the second bus really takes the first one's place; without that, the test
    // would say nothing about reused addresses.
    const void* address = &*bus;

    bus.emplace();   // same storage, new bus
    ASSERT_EQ(address, static_cast<const void*>(&*bus));
    bus->Post(Ping{});
    EXPECT_EQ(old.calls, 0);
    EXPECT_EQ(EventBusDispatcher<Ping>::count(*bus), 0u);
}

TEST(EventBus, InterfacesExposeOnlyTheirSideAndShareTheBus) {
    EventBus bus;
    Listener<Ping> listener;
    Listen(bus, listener);
    Publish(bus, 3);
    EXPECT_EQ(listener.calls, 1);
}

TEST(EventBus, KeepsTheStaticBusDispatchRules) {
    EventBus bus;
    std::vector<std::string> log;
    Listener<Ping> a{"a", &log}, b{"b", &log}, late{"late", &log};
    // The first post walks the snapshot a, b, b, so both b entries still run. Unsubscribe takes
    // away just one of the two, leaving a, b, late for the second post. The check for value 1
    // keeps that second post from changing the list again.
    a.onEvent = [&](const Ping& e) {
        if (e.value == 1) {
            bus.Unsubscribe<Ping>(b.Handler());   // still called by this post
            bus.Subscribe<Ping>(late.Handler());  // first called by the next post
        }
    };
    bus.Subscribe<Ping>(a.Handler());
    bus.Subscribe<Ping>(b.Handler());
    bus.Subscribe<Ping>(b.Handler());   // duplicate

    Publish(bus, 1);
    Publish(bus, 2);

    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:1", "a:2", "b:2", "late:2"}));
}

TEST(EventBus, NestedPostsAreDepthFirstAndRecordTypesAreSeparate) {
    EventBus bus;
    std::vector<std::string> log;
    Listener<Ping> p1{"p1", &log}, p2{"p2", &log};
    Listener<Pong> q{"q", &log};
    // Ping 5 makes p1 post Pong 6, which q handles before the outer post goes on to p2.
    p1.onEvent = [&](const Ping& e) {
        Pong pong;
        pong.value = e.value + 1;
        bus.Post(pong);
    };
    bus.Subscribe<Ping>(p1.Handler());
    bus.Subscribe<Ping>(p2.Handler());
    bus.Subscribe<Pong>(q.Handler());

    Publish(bus, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"p1:5", "q:6", "p2:5"}));
}

TEST(EventBus, HandlerExceptionStopsDispatchAndReachesThePoster) {
    EventBus bus;
    Listener<Ping> thrower, after;
    thrower.onEvent = [](const Ping&) { throw std::runtime_error("no"); };
    bus.Subscribe<Ping>(thrower.Handler());
    bus.Subscribe<Ping>(after.Handler());

    EXPECT_THROW(bus.Post(Ping{}), std::runtime_error);
    EXPECT_EQ(after.calls, 0);

    // The exception left the subscription in place, so it has to be removed before the bus can be
    // posted to again without throwing.
    bus.Unsubscribe<Ping>(thrower.Handler());   // a fresh delegate for the same owner + handler
    bus.Post(Ping{});
    EXPECT_EQ(after.calls, 1);
}

TEST(EventBus, PostingOrUnsubscribingOnAnUnusedBusDoesNothing) {
    EventBus bus;
    Listener<Ping> never;
    // The lookup finds no list under this bus's id and creates none.
    EXPECT_NO_THROW(bus.Unsubscribe<Ping>(never.Handler()));
    EXPECT_NO_THROW(bus.Post(Ping{}));
    EXPECT_EQ(never.calls, 0);
}

}  // namespace
}  // namespace Zintra::Framework
