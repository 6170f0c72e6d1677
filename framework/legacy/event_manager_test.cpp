/*
 * Checks the process-wide event registry through small receivers that can append their calls to a
 * log vector owned by the test. A handler goes in through AddEvent and Bind, a push by name or by
 * record runs it, and the log is compared with an exact list, so missing, extra and misordered
 * calls all fail. Scoped guards take registrations out again when a test ends. The last test
 * covers the separate table of record types that Init builds.
 */
#include "framework/legacy/event_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zintra::Framework {
namespace {

// The base reads ATTRIBUTE from the type passed to it, so this record answers messageName() with
// "gift_opened" and log() with true.
struct EventGiftOpened : AttributedEvent<EventGiftOpened> {
    static constexpr EventAttribute ATTRIBUTE{"gift_opened", true};
    int coins = 0;
};
// Declares no ATTRIBUTE, which must still compile and leave the name empty and logging off.
struct EventUntagged : AttributedEvent<EventUntagged> {};
struct EventOther : AttributedEvent<EventOther> {
    static constexpr EventAttribute ATTRIBUTE{"other", false};
};
struct EventImpostor : AttributedEvent<EventImpostor> {   // reuses EventGiftOpened's name
    static constexpr EventAttribute ATTRIBUTE{"gift_opened", false};
};

// A receiver whose handlers log what they got.
struct Receiver {
    Receiver() = default;
    Receiver(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}

    std::string name;
    // May stay null: Record then skips logging, so a default receiver can serve as just an address
    // to register under.
    std::vector<std::string>* log = nullptr;
    std::function<void()> onCall;

    void OnPlain() { Record("plain"); }
    void OnPair(int count, const std::string& text) { Record(std::to_string(count) + text); }
    void OnGift(const EventGiftOpened& e) { Record("gift" + std::to_string(e.coins)); }
    void OnOther(const EventOther&) { Record("other"); }

    // Logs before running onCall, so a call whose hook throws or changes the registrations still
    // leaves its entry. OnPair with 2 and "x" on receiver "c" gives "c:2x".
    void Record(const std::string& what) {
        if (log) log->push_back(name + ":" + what);
        if (onCall) onCall();
    }
};

// Registrations are process-wide; every test uses its own names and removes what it added.
struct Scoped {
    std::string eventName;
    const void* receiver;
    // Declare the guard after its receiver: locals are destroyed in reverse order, so the
    // registration goes before the object its handler is bound to. It may also name a pair not yet
    // added or already removed, since removing an unknown one does not throw.
    ~Scoped() { EventManager::RemoveEvent(eventName, receiver); }
};

TEST(BaseEvent, CopiesNameAndLogFromItsOwnAttribute) {
    EventGiftOpened tagged;
    EXPECT_EQ(tagged.messageName(), "gift_opened");
    EXPECT_TRUE(tagged.log());

    EventUntagged untagged;
    EXPECT_EQ(untagged.messageName(), "");
    EXPECT_FALSE(untagged.log());
}

TEST(EventManager, PushCallsOnlyTheHandlersOfThatName) {
    std::vector<std::string> log;
    Receiver r{"r", &log};
    EventManager::AddEvent("only.a", &r, EventManager::Bind<&Receiver::OnPlain>(r));
    EventManager::AddEvent("only.b", &r, EventManager::Bind<&Receiver::OnPair>(r));
    Scoped sa{"only.a", &r}, sb{"only.b", &r};

    EventManager::PushEvent("only.a", {});
    EXPECT_EQ(log, (std::vector<std::string>{"r:plain"}));

    EventManager::RemoveEvent("only.a", &r);
    EventManager::PushEvent("only.a", {});
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(EventManager::CountReceivers("only.b"), 1u);
}

TEST(EventManager, PushingANameNobodyRegisteredDoesNothing) {
    EXPECT_NO_THROW(EventManager::PushEvent("nobody.home", {std::any(1)}));
    Receiver r;
    EXPECT_NO_THROW(EventManager::RemoveEvent("nobody.home", &r));
}

TEST(EventManager, CallsReceiversInRegistrationOrderWithTheData) {
    std::vector<std::string> log;
    Receiver a{"a", &log}, b{"b", &log}, c{"c", &log};
    // The order c, a, b differs from both the declaration and the name order, so a registry that
    // sorted by either would fail here.
    for (Receiver* r : {&c, &a, &b}) EventManager::AddEvent("order", r, EventManager::Bind<&Receiver::OnPair>(*r));
    Scoped s1{"order", &a}, s2{"order", &b}, s3{"order", &c};

    EventManager::PushEvent("order", {std::any(2), std::any(std::string("x"))});

    EXPECT_EQ(log, (std::vector<std::string>{"c:2x", "a:2x", "b:2x"}));
}

TEST(EventManager, ASecondRegistrationOfTheSameReceiverUnderTheSameNameIsAnError) {
    Receiver r, other;
    EventManager::AddEvent("twice", &r, EventManager::Bind<&Receiver::OnPlain>(r));
    Scoped s1{"twice", &r}, s2{"twice", &other}, s3{"twice.elsewhere", &r};

    // A different handler does not help: name and receiver together identify a registration. The
    // refused call also leaves the count below at 2, for r and other.
    EXPECT_THROW(EventManager::AddEvent("twice", &r, EventManager::Bind<&Receiver::OnPair>(r)), std::logic_error);
    EXPECT_NO_THROW(EventManager::AddEvent("twice", &other, EventManager::Bind<&Receiver::OnPlain>(other)));
    EXPECT_NO_THROW(EventManager::AddEvent("twice.elsewhere", &r, EventManager::Bind<&Receiver::OnPlain>(r)));
    EXPECT_EQ(EventManager::CountReceivers("twice"), 2u);
}

TEST(EventManager, ChangesDuringAPushApplyFromTheNextPush) {
    std::vector<std::string> log;
    Receiver first{"first", &log}, second{"second", &log}, late{"late", &log};
    // Runs inside the push while second is still waiting its turn. The push must go on with the
    // receivers it began with, so second is called although already removed, and late is not.
    first.onCall = [&] {
        EventManager::RemoveEvent("snapshot", &second);
        EventManager::RemoveEvent("snapshot", &first);
        EventManager::AddEvent("snapshot", &late, EventManager::Bind<&Receiver::OnPlain>(late));
    };
    EventManager::AddEvent("snapshot", &first, EventManager::Bind<&Receiver::OnPlain>(first));
    EventManager::AddEvent("snapshot", &second, EventManager::Bind<&Receiver::OnPlain>(second));
    Scoped s{"snapshot", &late};

    EventManager::PushEvent("snapshot", {});
    EXPECT_EQ(log, (std::vector<std::string>{"first:plain", "second:plain"}));
    log.clear();
    EventManager::PushEvent("snapshot", {});
    EXPECT_EQ(log, (std::vector<std::string>{"late:plain"}));
}

TEST(EventManager, HandlerErrorEndsThePushAndReachesThePusher) {
    std::vector<std::string> log;
    Receiver thrower{"thrower", &log}, after{"after", &log};
    thrower.onCall = [] { throw std::runtime_error("broken handler"); };
    EventManager::AddEvent("throws", &thrower, EventManager::Bind<&Receiver::OnPlain>(thrower));
    EventManager::AddEvent("throws", &after, EventManager::Bind<&Receiver::OnPlain>(after));
    Scoped s1{"throws", &thrower}, s2{"throws", &after};

    EXPECT_THROW(EventManager::PushEvent("throws", {}), std::runtime_error);
    // The entry shows that the handler ran up to its throw; the absent "after:plain" shows that
    // the receiver behind it was not called.
    EXPECT_EQ(log, (std::vector<std::string>{"thrower:plain"}));
}

TEST(EventManager, DataThatDoesNotMatchTheHandlerParametersIsAnError) {
    std::vector<std::string> log;
    Receiver r{"r", &log};
    EventManager::AddEvent("pair", &r, EventManager::Bind<&Receiver::OnPair>(r));
    Scoped s{"pair", &r};

    struct Case {
        const char* what;
        std::vector<std::any> datas;
        bool matches;
    };
    // OnPair takes exactly an int and a std::string. std::any keeps the type it was given, so
    // std::any("x") holds a const char* and std::any(1L) a long, and neither is converted to fit.
    const Case cases[] = {
        {"no data", {}, false},
        {"too few", {std::any(1)}, false},
        {"too many", {std::any(1), std::any(std::string("x")), std::any(2)}, false},
        {"text as a C string", {std::any(1), std::any("x")}, false},
        {"swapped", {std::any(std::string("x")), std::any(1)}, false},
        {"long for int", {std::any(1L), std::any(std::string("x"))}, false},
        {"exact types", {std::any(4), std::any(std::string("y"))}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        if (c.matches) {
            EXPECT_NO_THROW(EventManager::PushEvent("pair", c.datas));
            EXPECT_EQ(log, (std::vector<std::string>{"r:4y"}));
        } else {
            EXPECT_THROW(EventManager::PushEvent("pair", c.datas), std::invalid_argument);
            // The mismatch must be found before the handler body runs, so nothing is logged.
            EXPECT_TRUE(log.empty());
        }
    }
}

TEST(EventManager, PushingARecordUsesItsNameAndPassesTheRecord) {
    std::vector<std::string> log;
    Receiver gifts{"gifts", &log}, wrongType{"wrong", &log};
    EventManager::AddEvent("gift_opened", &gifts, EventManager::Bind<&Receiver::OnGift>(gifts));
    Scoped s1{"gift_opened", &gifts}, s2{"gift_opened", &wrongType};

    EventGiftOpened gift;
    gift.coins = 30;
    // The name comes from messageName() and the record itself is the handler's argument, so coins
    // 30 arrives as "gift30".
    EventManager::PushEvent(gift);
    EXPECT_EQ(log, (std::vector<std::string>{"gifts:gift30"}));

    // A handler expecting another record type does not match the pushed record.
    EventManager::AddEvent("gift_opened", &wrongType, EventManager::Bind<&Receiver::OnOther>(wrongType));
    EXPECT_THROW(EventManager::PushEvent(gift), std::invalid_argument);
}

TEST(EventManager, InitMapsEachRecordNameToItsTypeAndRejectsANameUsedTwice) {
    EventManager::RegisterEventType<EventGiftOpened>();
    EventManager::RegisterEventType<EventOther>();
    EventManager::RegisterEventType<EventGiftOpened>();   // the same type again is no conflict
    EventManager::Init();
    ASSERT_EQ(EventManager::eventMap().count("gift_opened"), 1u);
    EXPECT_EQ(EventManager::eventMap().at("gift_opened"), std::type_index(typeid(EventGiftOpened)));
    EXPECT_EQ(EventManager::eventMap().at("other"), std::type_index(typeid(EventOther)));

    // Added only after the Init above has succeeded, so the second type under "gift_opened" is
    // what makes the next call throw.
    EventManager::RegisterEventType<EventImpostor>();
    EXPECT_THROW(EventManager::Init(), std::logic_error);
}

}  // namespace
}  // namespace Zintra::Framework
