/*
 * Checks the dispatch rules of StaticBus with GoogleTest: call order, duplicates, delegate
 * identity, list changes during a post, nested posts, exceptions and receivers that die mid-post.
 * Most tests subscribe Recorder objects, post a record and compare call counts or a shared log
 * whose order shows how the calls interleaved. The record structs are local to each test, so two
 * named Ping are different types with separate channels. Because a channel outlives the test's
 * local receivers, subscriptions are removed before those go out of scope.
 */
#include "framework/events/static_bus.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zintra::Framework {
namespace {

using Engine::Delegate;

// Each test declares its own record types: channels are process-wide and never cleared.

// A subscriber that logs "<name>:<value>" into a shared log and then runs an optional hook.
template <class T>
struct Recorder {
    Recorder() = default;
    Recorder(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}

    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void(const T&)> onEvent;
    int calls = 0;
    // Kept to compare addresses with the posted object, which proves no copy was passed; it is not
    // dereferenced, since a temporary record is gone after its post.
    const T* lastRecord = nullptr;

    // Counting and logging come before the hook, so a hook that throws still leaves its call
    // counted, and one that posts again has its own entry ahead of the nested ones.
    void StaticBus_Record(const T& e) {
        ++calls;
        lastRecord = &e;
        if (log) log->push_back(name + ":" + std::to_string(e.value));
        if (onEvent) onEvent(e);
    }
    // Same owner type and signature as StaticBus_Record, so a delegate to it differs from
    // Handler() in the member function alone.
    void Other(const T&) { ++calls; }

    // Makes a new delegate for each call, bound to this object's address; Unsubscribe therefore
    // works through equality, and the Recorder must stay in place while subscribed.
    Delegate<const T&> Handler() { return Delegate<const T&>::template From<&Recorder::StaticBus_Record>(*this); }
    Delegate<const T&> OtherHandler() { return Delegate<const T&>::template From<&Recorder::Other>(*this); }
};

TEST(StaticBus, PostingWithoutSubscribersDoesNothing) {
    struct Nobody : IEvent { int value = 0; };
    EXPECT_NO_THROW(StaticBus<Nobody>::Post(Nobody{}));

    // Also once a channel has been used and emptied again.
    Recorder<Nobody> r;
    StaticBus<Nobody>::Subscribe(r.Handler());
    StaticBus<Nobody>::Unsubscribe(r.Handler());
    EXPECT_EQ(StaticBus<Nobody>::count(), 0u);
    EXPECT_NO_THROW(StaticBus<Nobody>::Post(Nobody{}));
    EXPECT_EQ(r.calls, 0);
}

TEST(StaticBus, CallsSubscribersInSubscriptionOrderWithTheSameRecord) {
    struct Ping : IEvent { int value = 0; };
    std::vector<std::string> log;
    Recorder<Ping> a{"a", &log}, b{"b", &log}, c{"c", &log};
    // Subscribed as b, a, c, unlike the declaration order, so the log can match subscription order
    // only and not, say, order of name.
    StaticBus<Ping>::Subscribe(b.Handler());
    StaticBus<Ping>::Subscribe(a.Handler());
    StaticBus<Ping>::Subscribe(c.Handler());

    Ping record;
    record.value = 7;
    StaticBus<Ping>::Post(record);

    EXPECT_EQ(log, (std::vector<std::string>{"b:7", "a:7", "c:7"}));
    EXPECT_EQ(a.lastRecord, &record);
    EXPECT_EQ(c.lastRecord, &record);
    for (auto* r : {&a, &b, &c}) StaticBus<Ping>::Unsubscribe(r->Handler());
}

TEST(StaticBus, DuplicateSubscriptionIsCalledTwiceAndOneUnsubscribeLeavesOne) {
    struct Ping : IEvent { int value = 0; };
    Recorder<Ping> r;
    StaticBus<Ping>::Subscribe(r.Handler());
    StaticBus<Ping>::Subscribe(r.Handler());
    StaticBus<Ping>::Post(Ping{});
    EXPECT_EQ(r.calls, 2);

    StaticBus<Ping>::Unsubscribe(r.Handler());
    StaticBus<Ping>::Post(Ping{});
    EXPECT_EQ(r.calls, 3);

    StaticBus<Ping>::Unsubscribe(r.Handler());
    StaticBus<Ping>::Post(Ping{});
    EXPECT_EQ(r.calls, 3);
}

TEST(StaticBus, UnsubscribeRemovesTheMostRecentEqualEntry) {
    struct Ping : IEvent { int value = 0; };
    std::vector<std::string> log;
    Recorder<Ping> a{"a", &log}, b{"b", &log};
    StaticBus<Ping>::Subscribe(a.Handler());
    StaticBus<Ping>::Subscribe(b.Handler());
    StaticBus<Ping>::Subscribe(a.Handler());

    StaticBus<Ping>::Unsubscribe(a.Handler());
    StaticBus<Ping>::Post(Ping{});

    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0"}));   // the last "a" went, not the first
    StaticBus<Ping>::Unsubscribe(a.Handler());
    StaticBus<Ping>::Unsubscribe(b.Handler());
}

TEST(StaticBus, UnsubscribeMatchesOwnerAndHandlerNotTheDelegateObject) {
    struct Ping : IEvent { int value = 0; };
    Recorder<Ping> subscribed, stranger;
    StaticBus<Ping>::Subscribe(subscribed.Handler());

    struct Case {
        const char* what;
        Delegate<const Ping&> removal;
        bool removes;
    };
    // The removing row has to be last: with the single subscription gone, the other rows would
    // leave the count at 0 whether or not they matched.
    const Case cases[] = {
        {"same handler, other owner", stranger.Handler(), false},
        {"same owner, other handler", subscribed.OtherHandler(), false},
        {"lambda keyed on the same owner", Delegate<const Ping&>::FromLambda(&subscribed, "k", [](const Ping&) {}), false},
        {"freshly made delegate for the same owner and handler", subscribed.Handler(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = StaticBus<Ping>::count();
        StaticBus<Ping>::Unsubscribe(c.removal);
        EXPECT_EQ(StaticBus<Ping>::count(), c.removes ? before - 1 : before);
    }
    StaticBus<Ping>::Post(Ping{});
    EXPECT_EQ(subscribed.calls, 0);
}

TEST(StaticBus, LambdaSubscriptionIsRemovedByItsOwnerAndKey) {
    struct Ping : IEvent { int value = 0; };
    int owner = 0, calls = 0;
    StaticBus<Ping>::Subscribe(Delegate<const Ping&>::FromLambda(&owner, "count", [&](const Ping&) { ++calls; }));
    StaticBus<Ping>::Post(Ping{});
    // The two lambdas have different types and bodies, and only the owner address and the key
    // "count" agree; the empty body shows that the callable itself takes no part in the match.
    StaticBus<Ping>::Unsubscribe(Delegate<const Ping&>::FromLambda(&owner, "count", [](const Ping&) {}));
    StaticBus<Ping>::Post(Ping{});
    EXPECT_EQ(calls, 1);
}

TEST(StaticBus, UnsubscribingSomethingNotSubscribedChangesNothing) {
    struct Ping : IEvent { int value = 0; };
    Recorder<Ping> subscribed, never;
    StaticBus<Ping>::Unsubscribe(never.Handler());   // empty channel
    StaticBus<Ping>::Subscribe(subscribed.Handler());
    StaticBus<Ping>::Unsubscribe(never.Handler());
    StaticBus<Ping>::Post(Ping{});
    EXPECT_EQ(subscribed.calls, 1);
    StaticBus<Ping>::Unsubscribe(subscribed.Handler());
}

TEST(StaticBus, CallbackUnsubscribedDuringPostIsStillCalledByThatPost) {
    struct Ping : IEvent { int value = 0; };
    Recorder<Ping> first, second;
    // The first handler runs before second's turn, so its removal hits an entry the current post
    // has yet to reach. On the next post the same removal finds nothing and changes nothing.
    first.onEvent = [&](const Ping&) { StaticBus<Ping>::Unsubscribe(second.Handler()); };
    StaticBus<Ping>::Subscribe(first.Handler());
    StaticBus<Ping>::Subscribe(second.Handler());

    StaticBus<Ping>::Post(Ping{});   // the snapshot still holds `second`
    StaticBus<Ping>::Post(Ping{});   // now it is gone

    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(second.calls, 1);
    StaticBus<Ping>::Unsubscribe(first.Handler());
}

TEST(StaticBus, CallbackSubscribedDuringPostIsFirstCalledByTheNextPost) {
    struct Ping : IEvent { int value = 0; };
    Recorder<Ping> first, late;
    first.onEvent = [&](const Ping&) {
        // calls is raised before the hook runs, so this holds in the first post only. Without it
        // the second post would subscribe late again, and the single Unsubscribe below would leave
        // one entry in the channel.
        if (first.calls == 1) StaticBus<Ping>::Subscribe(late.Handler());
    };
    StaticBus<Ping>::Subscribe(first.Handler());

    StaticBus<Ping>::Post(Ping{});
    EXPECT_EQ(late.calls, 0);
    StaticBus<Ping>::Post(Ping{});
    EXPECT_EQ(late.calls, 1);
    StaticBus<Ping>::Unsubscribe(first.Handler());
    StaticBus<Ping>::Unsubscribe(late.Handler());
}

TEST(StaticBus, HandlersThatEmptyTheChannelDuringPostFinishTheSnapshot) {
    // Every handler unsubscribes everyone: the channel's list is released while the post is
    // still walking it (AddressSanitizer catches a use after free here).
    struct Ping : IEvent { int value = 0; };
    Recorder<Ping> r[3];
    for (auto& x : r) {
        x.onEvent = [&](const Ping&) {
            for (auto& y : r) StaticBus<Ping>::Unsubscribe(y.Handler());
            // With the channel already empty, this fills it and empties it again while the outer
            // post is under way; r[0] must not get a second call from it.
            StaticBus<Ping>::Subscribe(r[0].Handler());
            StaticBus<Ping>::Unsubscribe(r[0].Handler());
        };
        StaticBus<Ping>::Subscribe(x.Handler());
    }
    StaticBus<Ping>::Post(Ping{});
    for (auto& x : r) EXPECT_EQ(x.calls, 1);
    EXPECT_EQ(StaticBus<Ping>::count(), 0u);
}

TEST(StaticBus, RecordPostedFromACallbackIsDeliveredDepthFirst) {
    struct Outer : IEvent { int value = 0; };
    struct Inner : IEvent { int value = 0; };
    std::vector<std::string> log;
    Recorder<Outer> o1{"o1", &log}, o2{"o2", &log};
    Recorder<Inner> i1{"i1", &log}, i2{"i2", &log};
    o1.onEvent = [](const Outer& e) {
        Inner inner;
        inner.value = e.value + 1;
        StaticBus<Inner>::Post(inner);
    };
    // Same-type nesting: the second inner subscriber re-posts Outer once.
    i2.onEvent = [](const Inner& e) {
        // Ends the recursion: Outer 0 gives Inner 1, which posts Outer 10, which gives Inner 11,
        // and 11 fails this test.
        if (e.value == 1) {
            Outer again;
            again.value = 10;
            StaticBus<Outer>::Post(again);
        }
    };
    StaticBus<Outer>::Subscribe(o1.Handler());
    StaticBus<Outer>::Subscribe(o2.Handler());
    StaticBus<Inner>::Subscribe(i1.Handler());
    StaticBus<Inner>::Subscribe(i2.Handler());

    StaticBus<Outer>::Post(Outer{});

    // o2:10 comes before o2:0 because the nested Outer post finishes completely before the first
    // one moves on to o2.
    EXPECT_EQ(log, (std::vector<std::string>{"o1:0", "i1:1", "i2:1", "o1:10", "i1:11", "i2:11", "o2:10", "o2:0"}));
    StaticBus<Outer>::Unsubscribe(o1.Handler());
    StaticBus<Outer>::Unsubscribe(o2.Handler());
    StaticBus<Inner>::Unsubscribe(i1.Handler());
    StaticBus<Inner>::Unsubscribe(i2.Handler());
}

TEST(StaticBus, ExceptionStopsTheDispatchAndReachesThePoster) {
    struct Ping : IEvent { int value = 0; };
    Recorder<Ping> before, thrower, after;
    thrower.onEvent = [](const Ping&) { throw std::runtime_error("handler failed"); };
    StaticBus<Ping>::Subscribe(before.Handler());
    StaticBus<Ping>::Subscribe(thrower.Handler());
    StaticBus<Ping>::Subscribe(after.Handler());

    EXPECT_THROW(StaticBus<Ping>::Post(Ping{}), std::runtime_error);
    EXPECT_EQ(before.calls, 1);
    EXPECT_EQ(thrower.calls, 1);
    EXPECT_EQ(after.calls, 0);

    // The channel is intact afterwards.
    StaticBus<Ping>::Unsubscribe(thrower.Handler());
    StaticBus<Ping>::Post(Ping{});
    EXPECT_EQ(before.calls, 2);
    EXPECT_EQ(after.calls, 1);
    StaticBus<Ping>::Unsubscribe(before.Handler());
    StaticBus<Ping>::Unsubscribe(after.Handler());
}

TEST(StaticBus, ChannelsOfDifferentRecordTypesAreIndependent) {
    struct Apple : IEvent { int value = 0; };
    struct Pear : IEvent { int value = 0; };
    Recorder<Apple> apples;
    Recorder<Pear> pears;
    StaticBus<Apple>::Subscribe(apples.Handler());
    StaticBus<Pear>::Subscribe(pears.Handler());

    // Both records have the same members, so only their type can separate the channels; two Apple
    // posts leave pears at 0 with its subscription in place.
    StaticBus<Apple>::Post(Apple{});
    StaticBus<Apple>::Post(Apple{});

    EXPECT_EQ(apples.calls, 2);
    EXPECT_EQ(pears.calls, 0);
    EXPECT_EQ(StaticBus<Pear>::count(), 1u);
    StaticBus<Apple>::Unsubscribe(apples.Handler());
    StaticBus<Pear>::Unsubscribe(pears.Handler());
}

}  // namespace
}  // namespace Zintra::Framework

namespace Zintra::Framework {
namespace {

// A receiver named through its own class when subscribing and through a base when
// unsubscribing (or the other way round) is one subscriber: identity is object + handler.
struct BusListenerBase {
    virtual ~BusListenerBase() = default;
    int calls = 0;
    template <class T>
    void StaticBus_Any(const T&) { ++calls; }
};
// A non-empty polymorphic first base: it moves BusListenerBase away from the start of BusListener
// under the usual object layouts.
struct BusPadding {
    virtual ~BusPadding() = default;
    long padding = 0;
};
struct BusListener : BusPadding, BusListenerBase {};

TEST(StaticBus, AnOwnerNamedThroughABaseUnsubscribesWhatItsClassSubscribed) {
    struct Ping : IEvent { int value = 0; };
    using H = Delegate<const Ping&>;
    BusListener listener;
    BusListenerBase& base = listener;
    // The same member function is bound through two static types, and the addresses of listener
    // and base differ because of BusPadding; the delegates must still compare equal for the
    // removal to work.
    StaticBus<Ping>::Subscribe(H::From<&BusListenerBase::StaticBus_Any<Ping>>(listener));
    StaticBus<Ping>::Unsubscribe(H::From<&BusListenerBase::StaticBus_Any<Ping>>(base));
    StaticBus<Ping>::Post(Ping{});
    EXPECT_EQ(listener.calls, 0);
    EXPECT_EQ(StaticBus<Ping>::count(), 0u);
}

// A receiver that an earlier handler of the same post destroys is not called by that post:
// its Connection ends with it.
TEST(StaticBus, AReceiverDestroyedEarlierInTheSamePostIsNotCalled) {
    struct Ping : IEvent { int value = 0; };
    struct Receiver {
        int* calls;
        Engine::Connection connection;
        void StaticBus_Ping(const Ping&) { ++*calls; }
    };
    int calls = 0;
    auto receiver = std::make_unique<Receiver>(Receiver{&calls, {}});
    Recorder<Ping> destroyer;
    destroyer.onEvent = [&](const Ping&) { receiver.reset(); };
    // Connected first so that it runs first and frees the receiver before its turn. Declared after
    // destroyer, so the Connection ends before the Recorder it calls is destroyed.
    const Engine::Connection first = StaticBus<Ping>::Connect(destroyer.Handler());
    // Listen takes the channel from the handler's parameter type, here Ping. The Connection lives
    // inside the object it serves, so receiver.reset() ends the subscription too.
    receiver->connection = Listen<&Receiver::StaticBus_Ping>(*receiver);
    StaticBus<Ping>::Post(Ping{});   // AddressSanitizer reports the freed receiver if it is called
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(destroyer.calls, 1);
    // Only the destroyer's entry is left; the receiver's went with its Connection.
    EXPECT_EQ(StaticBus<Ping>::count(), 1u);
}

}  // namespace
}  // namespace Zintra::Framework
