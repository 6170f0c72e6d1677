/*
 * Tests that a component's handlers are registered while it exists and gone afterwards, using real
 * scene objects and an application that steps frames. Badge handlers write to a global log, and a
 * hook on one of them destroys objects in the middle of a push. Registration happens as soon as a
 * component is added, while Engine::Destroy needs a Step before it takes effect, so the order of
 * these calls decides what a push reaches.
 */
#include "framework/legacy/event_component.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/time.h"

namespace Zintra::Framework {
namespace {

// Shared by all badges so that it shows the order of calls across components; SetUp empties it for
// each test.
std::vector<std::string> g_log;

struct EventBadgeTapped : AttributedEvent<EventBadgeTapped> {
    static constexpr EventAttribute ATTRIBUTE{"badge.tapped", false};
    int times = 0;
};

// Two tagged handlers, "ec.a" and "ec.b", plus the record handler.
class Badge : public EventComponent {
public:
    // Assigned after AddComponent returns, so it is still empty when RegisterEvents runs; the
    // handlers read it only when called.
    std::string tag;
    std::function<void(Badge&)> onA;

    void OnA() {
        g_log.push_back(tag + ".a");
        // Comes last in the handler because the hook may destroy this badge's object.
        if (onA) onA(*this);
    }
    void OnB(int value) { g_log.push_back(tag + ".b" + std::to_string(value)); }
    void OnTapped(const EventBadgeTapped& e) { g_log.push_back(tag + ".tapped" + std::to_string(e.times)); }

protected:
    // This order is also the order in which registeredEventNames returns the names.
    void RegisterEvents() override {
        On<&Badge::OnA>("ec.a");
        On<&Badge::OnB>("ec.b");
        On<&Badge::OnTapped>(EventBadgeTapped::ATTRIBUTE);
    }
};

// Registers the same name twice.
class Clumsy : public EventComponent {
public:
    void First() {}
    void Second() {}

protected:
    void RegisterEvents() override {
        On<&Clumsy::First>("ec.clumsy");
        On<&Clumsy::Second>("ec.clumsy");
    }
};

// Pushes "ec.a" from its Update, inside a frame like game code would.
class Pusher : public Engine::Component {
public:
    bool armed = false;

protected:
    void Update() override {
        if (!armed) return;
        // Disarmed before the push, so arming gives one push even if later frames follow.
        armed = false;
        EventManager::PushEvent("ec.a", {});
    }
};

class EventComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        Engine::Time::Reset();
        Engine::SceneManager::UnloadAll();
        Engine::SceneManager::ClearRegistry();
        Engine::SceneManager::Register("Main", 0, [](Engine::Scene&) {});
        // A scene has to be active before scene() is used, since it dereferences ActiveScene()
        // without a check.
        Engine::SceneManager::LoadScene("Main");
        app = std::make_unique<Engine::Application>(std::make_unique<Engine::NullBackend>());
    }
    void TearDown() override {
        app.reset();
        // Unloading destroys the components that are left, which removes their registrations; the
        // count below is only meaningful after that.
        Engine::SceneManager::UnloadAll();
        EXPECT_EQ(EventManager::CountReceivers("ec.a"), 0u) << "a destroyed component left a registration";
    }
    Engine::Scene& scene() { return *Engine::SceneManager::ActiveScene(); }
    Badge& AddBadge(const std::string& tag) {
        // AddComponent wakes the badge at once, so its handlers are registered on return and tests
        // can push without a Step.
        auto& badge = scene().CreateRoot(tag).AddComponent<Badge>();
        badge.tag = tag;
        return badge;
    }
    std::unique_ptr<Engine::Application> app;
};

TEST_F(EventComponentTest, PushCallsOnlyTheHandlerOfThatNameUntilTheComponentIsDestroyed) {
    Badge& badge = AddBadge("one");
    EXPECT_EQ(badge.registeredEventNames(), (std::vector<std::string>{"ec.a", "ec.b", "badge.tapped"}));

    EventManager::PushEvent("ec.a", {});
    EXPECT_EQ(g_log, (std::vector<std::string>{"one.a"}));

    Engine::Destroy(badge.gameObject());
    app->Step();
    EventManager::PushEvent("ec.a", {});
    EventManager::PushEvent("ec.b", {std::any(1)});
    EXPECT_EQ(g_log, (std::vector<std::string>{"one.a"}));
    EXPECT_EQ(EventManager::CountReceivers("ec.b"), 0u);
}

TEST_F(EventComponentTest, RecordPushedByAComponentReachesHandlersOfItsName) {
    Badge& first = AddBadge("first");
    AddBadge("second");
    EventBadgeTapped tapped;
    tapped.times = 2;
    // The sender is a receiver like the others: "first" gets its own record, then "second" does,
    // in registration order.
    first.PushEvent(tapped);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first.tapped2", "second.tapped2"}));
}

TEST_F(EventComponentTest, HandlerThatDestroysItsOwnComponentDoesNotDisturbThePush) {
    Badge& first = AddBadge("first");
    AddBadge("second");
    // Destroy only marks the object here, so the running handler and the rest of the push still
    // work with a live component.
    first.onA = [](Badge& self) { Engine::Destroy(self.gameObject()); };
    auto& pusher = scene().CreateRoot("pusher").AddComponent<Pusher>();
    app->Step();   // Start

    pusher.armed = true;
    app->Step();   // the push runs inside Update; the destruction waits for the end of the frame
    EXPECT_EQ(g_log, (std::vector<std::string>{"first.a", "second.a"}));

    g_log.clear();
    EventManager::PushEvent("ec.a", {});
    EXPECT_EQ(g_log, (std::vector<std::string>{"second.a"}));
}

TEST_F(EventComponentTest, AReceiverFreedDuringAPushIsSkippedByThatPush) {
    Badge& first = AddBadge("first");
    Badge& second = AddBadge("second");
    Engine::Ref<Engine::GameObject> secondObject(second.gameObject());
    // Frees the second badge while the push still holds it in its snapshot. Its wrapped handler
    // finds the weak flag expired and returns before touching the freed object.
    first.onA = [&](Badge&) { Engine::DestroyImmediate(*secondObject); };

    EventManager::PushEvent("ec.a", {});
    EXPECT_EQ(g_log, (std::vector<std::string>{"first.a"}));
    EXPECT_FALSE(secondObject);
}

TEST_F(EventComponentTest, ACopyRegistersItselfWhenItWakes) {
    Badge& original = AddBadge("orig");
    // The copy constructor carries over no registrations, so the copy registers under its own
    // address when it wakes. It is renamed to tell its log entries from the original's.
    Engine::GameObject& copy = Engine::Instantiate(original.gameObject());
    copy.GetComponent<Badge>()->tag = "copy";

    EventManager::PushEvent("ec.b", {std::any(5)});
    EXPECT_EQ(g_log, (std::vector<std::string>{"orig.b5", "copy.b5"}));
}

TEST_F(EventComponentTest, RegisteringOneNameTwiceIsAnError) {
    auto& holder = scene().CreateRoot("clumsy");
    // The exception leaves RegisterEvents at the second On, before that handler is noted in the
    // component. The first stays both registered and noted, so destroying the holder can remove
    // it.
    EXPECT_THROW(holder.AddComponent<Clumsy>(), std::logic_error);
    EXPECT_EQ(EventManager::CountReceivers("ec.clumsy"), 1u);   // the first one stands
    Engine::DestroyImmediate(holder);
    EXPECT_EQ(EventManager::CountReceivers("ec.clumsy"), 0u);
}

TEST_F(EventComponentTest, HandlerWithTheWrongParametersReportsTheMismatchToThePusher) {
    AddBadge("one");
    // The stored string cannot be read as an int, and all arguments are checked before the method
    // is called, so nothing is logged.
    EXPECT_THROW(EventManager::PushEvent("ec.b", {std::any(std::string("not a number"))}), std::invalid_argument);
    EXPECT_TRUE(g_log.empty());
}

}  // namespace
}  // namespace Zintra::Framework
