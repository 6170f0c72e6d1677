/*
 * Subscribes handlers that append to a log or raise a counter, changes the list before or in the
 * middle of a dispatch, and compares what was called with the expected order and count. Handlers
 * that edit the list from inside Invoke show the split between Remove, which the dispatch under
 * way ignores, and ending a Connection, which it obeys at once. They also rely on Invoke calling
 * handlers outside its non-recursive mutex. Short fixed sequences come first, then a seeded random
 * run against a vector model for both lock policies, and last a run with several threads.
 */
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
namespace {

struct Recorder {
    // Recorders in a test share one log, so it shows the call order across owners; it must outlive
    // their subscriptions.
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
};

using IntEvent = Event<int>;
using IntDelegate = Delegate<int>;

// Makes a new delegate on every call. Two of them are equal because identity is the address of `r`
// plus the member function, so a subscribed Recorder must not move.
IntDelegate Handler(Recorder& r) { return IntDelegate::From<&Recorder::OnValue>(r); }

TEST(Event, CallsInOrderWithDuplicatesAndRemovesTheMostRecentEqualEntry) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    IntEvent event;
    event.Add(Handler(a));
    event.Add(Handler(b));
    event.Add(Handler(a));
    event.Invoke(1);
    // Leaves a, b, so the next dispatch logs a2, b2. Had the older entry gone instead, the log
    // would read b2, a2.
    event.Remove(Handler(a));   // a newly made delegate: the later `a` goes
    event.Invoke(2);
    event.Remove(Handler(b));
    event.Remove(Handler(b));   // not subscribed any more: nothing
    event.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1", "a2", "b2", "a3"}));
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_TRUE(event.Contains(Handler(a)));
    EXPECT_FALSE(event.Contains(Handler(b)));
}

// Identity is the object and the handler, not the type the owner is named through.
struct Base {
    virtual ~Base() = default;
    int calls = 0;
    void OnValue(int) { ++calls; }
};
// Listed first in Derived and not empty, so a Base pointer and a Derived pointer to one object
// hold different addresses. Both bases are polymorphic, which lets ObjectIdentity reduce either
// one to the whole object.
struct Other {
    virtual ~Other() = default;
    int padding = 0;
};
struct Derived : Other, Base {};   // Base sits at an offset inside Derived

TEST(Event, AnOwnerNamedThroughABaseOrItsOwnClassIsTheSameSubscriber) {
    Derived d;
    IntEvent event;
    event.Add(IntDelegate::From<&Base::OnValue>(d));                      // through Derived
    event.Remove(IntDelegate::From<&Base::OnValue>(static_cast<Base&>(d)));   // through Base
    event.Invoke(1);
    EXPECT_EQ(d.calls, 0);
    EXPECT_EQ(event.Count(), 0u);

    event.Add(IntDelegate::From<&Base::OnValue>(static_cast<Base&>(d)));
    event.Invoke(1);
    EXPECT_EQ(d.calls, 1);   // called on the right sub-object
    EXPECT_TRUE(event.Contains(IntDelegate::From<&Base::OnValue>(d)));

    // Same type and handler but another object, so the owner part of the identity differs.
    Derived other;
    EXPECT_FALSE(event.Contains(IntDelegate::From<&Base::OnValue>(other)));
}

TEST(Event, LambdasAreIdentifiedByOwnerAndKey) {
    IntEvent event;
    int first = 0;
    event.AddListener(&first, "k", [&](int) { ++first; });
    // The owner matches but the key does not, so nothing is removed and the next dispatch still
    // raises `first` to 1.
    event.Remove(IntDelegate::FromLambda(&first, "other", [](int) {}));
    event.Invoke(0);
    event.Remove(IntDelegate::FromLambda(&first, "k", [](int) {}));
    event.Invoke(0);
    EXPECT_EQ(first, 1);
}

TEST(Event, ADispatchWalksTheListAsItWasWhenItBegan) {
    std::vector<std::string> log;
    Recorder late{&log, "late"}, removed{&log, "removed"};
    IntEvent event;
    event.AddListener(&event, "first", [&](int v) {
        log.push_back("first" + std::to_string(v));
        if (v == 1) {
            // The version being walked is pinned, so Remove works on a copy and leaves the walked
            // slot live.
            event.Remove(Handler(removed));   // still called by this dispatch
            // Goes into that unpinned copy, which becomes [first, late] and is what Invoke(2)
            // walks.
            event.Add(Handler(late));         // first called by the next one
        }
    });
    event.Add(Handler(removed));
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "removed1", "first2", "late2"}));
}

TEST(Event, AReceiverWhoseConnectionEndsDuringADispatchIsNotCalledAfterwards) {
    IntEvent event;
    int calls = 0;
    auto receiver = std::make_unique<Connection>();
    // Must be subscribed before the receiver's own handler: only then does it run while that
    // handler is still due.
    event.AddListener(&event, "destroyer", [&](int) {
        // Destroying the Connection marks the slot dead in the walked version itself. The pin
        // holds off compaction, so the slots stay where the loop expects them.
        receiver.reset();                                   // the receiver goes with its connection
        event.AddListener(&event, "added", [&](int) {});    // and the list is copied meanwhile
    });
    *receiver = event.Connect([&](int) { ++calls; });
    event.Invoke(1);
    EXPECT_EQ(calls, 0);
    // The copy made for "added" leaves the dead slot out, so "destroyer" and "added" remain.
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, AnEndedConnectionIsSkippedByEveryDispatchStillUnderWay) {
    IntEvent event;
    std::vector<std::string> log;
    Connection target;
    int depth = 0;
    event.AddListener(&event, "outer", [&](int v) {
        log.push_back("outer" + std::to_string(v));
        // Only the first call nests; without this guard the handler would invoke itself without
        // end.
        if (depth++ == 0) {
            event.Invoke(v + 10);   // nested dispatch over the same version
            target.Reset();         // ends it for the outer dispatch too
        }
    });
    target = event.Connect([&](int v) { log.push_back("target" + std::to_string(v)); });
    event.Invoke(1);
    // Both dispatches walk one version. The inner one reaches target before the Reset, giving
    // target11; the outer one arrives after it, so there is no target1.
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "outer11", "target11"}));
}

TEST(Event, ARemovedEntryWhoseReceiverThenGoesIsNotCalledByTheDispatch) {
    IntEvent event;
    int calls = 0;
    Connection target;
    event.AddListener(&event, "remove", [&](int) {
        event.Remove(IntDelegate::FromLambda(&calls, "target", [](int) {}));   // still due
        // Remove has already moved the walked version to the retired ones, where the slot is still
        // live. End must therefore search those too, not just the current list, or the handler
        // would be called.
        target.Reset();                                                          // now gone
    });
    // Connected with an identity of its own, so the entry can be removed by value as well as ended
    // through its Connection.
    target = event.Connect(IntDelegate::FromLambda(&calls, "target", [&](int) { ++calls; }));
    event.Invoke(1);
    EXPECT_EQ(calls, 0);
}

TEST(Event, ConnectionsEndTheirEntryOnlyAndMayOutliveTheList) {
    std::vector<std::string> log;
    Connection sub;
    {
        IntEvent event;
        Connection a = event.Connect([&](int v) { log.push_back("a" + std::to_string(v)); });
        Connection b = event.Connect([&](int v) { log.push_back("b" + std::to_string(v)); });
        event.Invoke(1);
        a.Reset();
        a.Reset();   // twice: nothing more
        event.Invoke(2);
        { Connection moved = std::move(b); }   // the moved-to object owns it now
        // `a` was reset and `b` was moved into an object that died at its closing brace, so nobody
        // is left to log a 3.
        event.Invoke(3);
        EXPECT_EQ(event.Count(), 0u);
        sub = event.Connect([](int) {});
        EXPECT_TRUE(static_cast<bool>(sub));
    }
    // The Connection holds only a weak pointer, which expires when the event releases its list at
    // the end of the scope.
    EXPECT_FALSE(static_cast<bool>(sub));
    sub.Reset();   // the list is gone: nothing happens
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(Event, ConnectionsEndTogetherAndACopyOwnsNone) {
    IntEvent event;
    int calls = 0;
    {
        Connections group;
        group += event.Connect([&](int) { ++calls; });
        group += event.Connect([&](int) { ++calls; });
        Connections copy(group);
        EXPECT_TRUE(copy.empty());
        event.Invoke(0);
    }
    event.Invoke(0);
    // Two handlers called once each: leaving the scope destroyed `group` and ended both before the
    // second dispatch.
    EXPECT_EQ(calls, 2);
}

TEST(Event, AnExceptionStopsTheDispatchAndTheListStaysUsable) {
    IntEvent event;
    int after = 0;
    event.AddListener(&event, "throw", [](int v) {
        if (v == 1) throw std::runtime_error("boom");
    });
    event.AddListener(&event, "after", [&](int) { ++after; });
    EXPECT_THROW(event.Invoke(1), std::runtime_error);
    EXPECT_EQ(after, 0);
    // Unwinding out of Invoke released the pin. Had it stayed, this change would copy the list and
    // the old version would be kept as if still walked.
    event.Remove(IntDelegate::FromLambda(&event, "throw", [](int) {}));   // edits in place again
    event.Invoke(2);
    EXPECT_EQ(after, 1);
}

TEST(Event, AHandlerMayDestroyTheObjectHoldingTheEvent) {
    struct Owner {
        IntEvent changed;
    };
    auto owner = std::make_unique<Owner>();
    int later = 0;
    // Destroying the event clears its list, but the pinned version is only retired, and Invoke's
    // own shared pointer keeps it alive until "later" has been called.
    owner->changed.AddListener(nullptr, "kill", [&](int) { owner.reset(); });
    owner->changed.AddListener(nullptr, "later", [&](int) { ++later; });
    owner->changed.Invoke(1);   // the snapshot finishes; nothing reads the freed owner
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(later, 1);
}

TEST(Event, ClearDuringADispatchLetsItFinishAndEmptiesTheList) {
    IntEvent event;
    int second = 0;
    event.AddListener(&event, "clear", [&](int) { event.Clear(); });
    event.AddListener(&event, "second", [&](int) { ++second; });
    event.Invoke(0);
    event.Invoke(0);
    // The first dispatch finishes its version and counts 1; the second finds no list and returns.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Event, ACopyStartsWithoutSubscriptions) {
    IntEvent event;
    event.AddListener(&event, "k", [](int) {});
    IntEvent copy(event);
    EXPECT_EQ(copy.Count(), 0u);
    // Assignment leaves the target's own subscriptions as they were, here none, and takes none
    // from the source.
    copy = event;
    EXPECT_EQ(copy.Count(), 0u);
    EXPECT_EQ(event.Count(), 1u);
}

// Long lists take the indexed and compacting paths; a random mix of adds, removals by value,
// connection ends and dispatches must call exactly what a plain vector model calls.
TEST(Event, LongListsMatchAPlainModelUnderRandomChanges) {
    for (const bool mainThread : {false, true}) {
        // Fixed seeds make a failing step reproducible.
        std::mt19937 random(mainThread ? 7 : 11);
        std::vector<std::string> log;
        // Delegates keep the address of their Recorder, so this vector must not grow once the
        // first one is subscribed.
        std::vector<Recorder> owners;
        owners.reserve(40);
        for (int i = 0; i < 40; ++i) owners.push_back({&log, "o" + std::to_string(i) + ":"});

        Event<int> locked;
        MainThreadEvent<int> plain;
        struct Entry {
            // Index into `owners`.
            int owner;
            // Index into `connections`, or empty for an entry made with a plain Add.
            std::optional<size_t> connection;
        };
        std::vector<Entry> model;
        std::vector<Connection> connections;
        std::vector<int> connectionOwner;
        auto add = [&](const IntDelegate& d) { mainThread ? plain.Add(d) : locked.Add(d); };
        auto connect = [&](const IntDelegate& d) { return mainThread ? plain.Connect(d) : locked.Connect(d); };
        auto remove = [&](const IntDelegate& d) { mainThread ? plain.Remove(d) : locked.Remove(d); };
        auto invoke = [&](int v) { mainThread ? plain.Invoke(v) : locked.Invoke(v); };

        for (int step = 0; step < 4000; ++step) {
            // Of ten values, six add an entry and at most three take one away, so the list grows
            // well past the 32 entries above which Remove builds its index. With 40 owners,
            // duplicates chain up too.
            const int op = int(random() % 10);
            const int o = int(random() % owners.size());
            if (op < 4) {
                add(Handler(owners[o]));
                model.push_back({o, std::nullopt});
            } else if (op < 6) {
                connections.push_back(connect(Handler(owners[o])));
                model.push_back({o, connections.size() - 1});
            } else if (op < 8) {
                remove(Handler(owners[o]));
                // Searched from the back because Remove drops the newest equal entry, including
                // one that was made by Connect.
                for (size_t i = model.size(); i-- > 0;)
                    if (model[i].owner == o) {
                        model.erase(model.begin() + long(i));
                        break;
                    }
            } else if (op < 9 && !connections.empty()) {
                const size_t c = random() % connections.size();
                // Connections are never taken out of the vector, so the stored indices stay valid.
                // The one picked may be reset already, or its entry removed by value; then neither
                // the list nor the model changes.
                connections[c].Reset();
                std::erase_if(model, [&](const Entry& e) { return e.connection == c; });
            } else {
                log.clear();
                invoke(step);
                std::vector<std::string> expected;
                for (const Entry& e : model) expected.push_back(owners[e.owner].name + std::to_string(step));
                ASSERT_EQ(log, expected) << "step " << step;
            }
            // Checked after every step, so a wrong count shows up at the change that caused it and
            // not at the next dispatch.
            ASSERT_EQ(mainThread ? plain.Count() : locked.Count(), model.size());
        }
    }
}

TEST(Event, SubscriptionsFromOtherThreadsDuringDispatchesAreSafe) {
    Event<int> event;
    std::atomic<bool> stop{false};
    // The workers start only once this has left zero, so their changes meet a dispatcher that is
    // already running.
    std::atomic<int> dispatches{0};
    std::thread dispatcher([&] {
        while (!stop) {
            event.Invoke(1);
            ++dispatches;
        }
    });
    while (dispatches == 0) std::this_thread::yield();
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&] {
            // Its address is both owner and key, so each thread removes only the entries it added
            // itself.
            int key = 0;
            for (int i = 0; i < 2000; ++i) {
                // Ends at the close of each iteration, after the Remove, so every iteration leaves
                // the count as it found it.
                Connection c = event.Connect([](int) {});
                event.AddListener(&key, &key, [](int) {});
                event.Remove(Delegate<int>::FromLambda(&key, &key, [](int) {}));
            }
        });
    for (auto& t : threads) t.join();
    // Set only after the workers have joined, which keeps dispatches going for as long as the list
    // is being changed.
    stop = true;
    dispatcher.join();
    EXPECT_EQ(event.Count(), 0u);
}

}  // namespace
}  // namespace Platform
