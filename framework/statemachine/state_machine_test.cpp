/*
 * Checks the state machine by recording what its actions do. The fixture holds one machine over
 * Door and a log of strings; each action appends a line, so comparing the whole log proves both
 * which actions ran and in what order. Further tests nest a second machine, register an object as
 * a state and turn labels into text. Tests that need a change to fail use a label that is never
 * registered.
 */
#include "framework/statemachine/state_machine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Zintra::Framework {
namespace {

enum class Door { Open, Closed, Locked, Unknown };
// Lives beside Door so that argument-dependent lookup finds it from StateLabelText.
std::string_view LabelName(Door d) {
    switch (d) {
        case Door::Open: return "Open";
        case Door::Closed: return "Closed";
        case Door::Locked: return "Locked";
        // Leaves the switch for the shared return, which also answers for a value outside the
        // enumerators.
        case Door::Unknown: break;
    }
    return "Unknown";
}

// The explicit values differ from the positions 0 and 1, so the text "7" can only come from the
// underlying integer.
enum class Step { Warmup = 3, Run = 7 };   // no LabelName: shown as its number

// A machine over Door whose actions write "<label>-<action>" into a log.
struct DoorFixture : ::testing::Test {
    StateMachine<Door> machine;
    std::vector<std::string> log;

    // Copies the text into the action but writes through the fixture, so every action adds to the
    // same log.
    StateMachine<Door>::Action Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    void AddFull(Door d) {
        const std::string n(LabelName(d));
        machine.AddState(d, Note(n + "-enter"), Note(n + "-update"), Note(n + "-leave"));
    }
};

TEST_F(DoorFixture, ChangingRunsLeaveOfTheOldStateThenEnterOfTheNew) {
    machine.AddState(Door::Open, Note("Open-enter"), {}, Note("Open-leave"));
    machine.AddState(Door::Closed, Note("Closed-enter"));

    machine.setCurrentState(Door::Open);
    machine.setCurrentState(Door::Closed);

    EXPECT_EQ(log, (std::vector<std::string>{"Open-enter", "Open-leave", "Closed-enter"}));
    EXPECT_EQ(machine.currentState(), Door::Closed);
    EXPECT_EQ(machine.previousState(), Door::Open);
}

TEST_F(DoorFixture, ChangingToTheStateInForceLeavesAndEntersItAgain) {
    AddFull(Door::Open);
    int changes = 0;
    machine.OnStateChanged.AddListener(this, "count", [&] { ++changes; });

    machine.setCurrentState(Door::Open);
    machine.setCurrentState(Door::Open);

    EXPECT_EQ(log, (std::vector<std::string>{"Open-enter", "Open-leave", "Open-enter"}));
    EXPECT_EQ(changes, 2);
    // The state being left is stored as the previous one even when it is also the one entered, so
    // both read Open.
    EXPECT_EQ(machine.previousState(), Door::Open);
}

TEST_F(DoorFixture, PreviousStateReadsTheCurrentOneBeforeAnySecondChange) {
    AddFull(Door::Locked);
    machine.setCurrentState(Door::Locked);
    // The first change leaves nothing, so no previous state is stored and the call falls back to
    // the current one.
    EXPECT_EQ(machine.previousState(), Door::Locked);
}

TEST_F(DoorFixture, OnStateChangedIsRaisedAfterTheEnteringAction) {
    machine.AddState(Door::Open, Note("Open-enter"));
    // The listener reads the machine itself, which shows that the new state is already in force
    // when the event is raised.
    machine.OnStateChanged.AddListener(this, "log", [&] { log.push_back("changed to " + machine.ToString()); });
    machine.setCurrentState(Door::Open);
    EXPECT_EQ(log, (std::vector<std::string>{"Open-enter", "changed to Open"}));
}

TEST_F(DoorFixture, UnknownLabelThrowsAfterTheOldStateWasLeft) {
    AddFull(Door::Open);
    machine.setCurrentState(Door::Open);
    int changes = 0;
    machine.OnStateChanged.AddListener(this, "count", [&] { ++changes; });

    // The leaving action runs before the label is looked up. The throw then comes before the
    // current state is replaced and before the event, which explains the four checks below.
    EXPECT_THROW(machine.ChangeState(Door::Unknown), std::logic_error);

    EXPECT_EQ(log, (std::vector<std::string>{"Open-enter", "Open-leave"}));
    EXPECT_EQ(machine.previousState(), Door::Open);
    EXPECT_EQ(machine.currentState(), Door::Open);   // left, but still the state in force
    EXPECT_EQ(changes, 0);
}

TEST_F(DoorFixture, ReadingTheStateBeforeTheFirstChangeIsAnError) {
    AddFull(Door::Open);
    EXPECT_FALSE(machine.hasCurrentState());
    EXPECT_THROW(machine.currentState(), std::logic_error);
    // With no previous state this falls back to currentState(), and that is what throws.
    EXPECT_THROW(machine.previousState(), std::logic_error);
    EXPECT_EQ(machine.ToString(), "");
    machine.Update();   // nothing to run
    EXPECT_TRUE(log.empty());
}

TEST_F(DoorFixture, UpdateRunsOnlyTheCurrentStatesUpdateAction) {
    AddFull(Door::Open);
    machine.AddState(Door::Closed, Note("Closed-enter"));   // no update action
    machine.setCurrentState(Door::Open);
    machine.Update();
    machine.Update();
    machine.setCurrentState(Door::Closed);
    // Closed has an empty update action, so this call must add nothing to the log.
    machine.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"Open-enter", "Open-update", "Open-update", "Open-leave", "Closed-enter"}));
}

TEST_F(DoorFixture, RegisteringALabelAgainReplacesItsActions) {
    AddFull(Door::Open);
    AddFull(Door::Closed);
    machine.setCurrentState(Door::Open);
    // Replaces only the table entry. The machine still holds the old state object, so the next
    // change writes "Open-leave" and not "new-leave".
    machine.AddState(Door::Open, Note("new-enter"), {}, Note("new-leave"));

    machine.setCurrentState(Door::Closed);   // the running state leaves with its old action
    machine.setCurrentState(Door::Open);
    // By now Open was entered again through the table, so this change leaves it with the new
    // action.
    machine.setCurrentState(Door::Closed);

    EXPECT_EQ(log, (std::vector<std::string>{"Open-enter", "Open-leave", "Closed-enter", "Closed-leave", "new-enter",
                                             "new-leave", "Closed-enter"}));
}

TEST_F(DoorFixture, StateWithoutActionsCanBeEnteredAndLeft) {
    machine.AddState(Door::Locked);
    AddFull(Door::Open);
    machine.setCurrentState(Door::Locked);
    machine.Update();
    machine.setCurrentState(Door::Open);
    EXPECT_EQ(log, (std::vector<std::string>{"Open-enter"}));
}

TEST_F(DoorFixture, SubMachineStartsInItsStartStateAndIsDrivenByUpdate) {
    StateMachine<Step> sub;
    std::vector<std::string>& l = log;
    sub.AddState(Step::Warmup, [&] { l.push_back("warmup-enter"); }, [&] { l.push_back("warmup-update"); },
                 [&] { l.push_back("warmup-leave"); });
    sub.AddState(Step::Run, [&] { l.push_back("run-enter"); });

    // Entering Open will change the sub-machine to Warmup, and updating Open will update the
    // sub-machine.
    machine.AddState(Door::Open, sub, Step::Warmup);
    AddFull(Door::Closed);

    machine.setCurrentState(Door::Open);
    EXPECT_EQ(sub.currentState(), Step::Warmup);
    machine.Update();
    // Changed directly, without the outer machine knowing: Warmup is left and Run entered while
    // Open stays in force.
    sub.setCurrentState(Step::Run);
    machine.setCurrentState(Door::Closed);   // leaving does not stop the sub-machine
    // The sub-machine still stands in Run, so it goes from Run to Warmup. Run has no leaving
    // action, hence only "warmup-enter" follows "Closed-leave" in the log.
    machine.setCurrentState(Door::Open);      // entering again restarts it

    EXPECT_EQ(log, (std::vector<std::string>{"warmup-enter", "warmup-update", "warmup-leave", "run-enter", "Closed-enter",
                                             "Closed-leave", "warmup-enter"}));
}

// Writes to the fixture's log through a pointer, so its entries fall in order among those of the
// ordinary states.
struct Turnstile : IStateMachine {
    std::vector<std::string>* log;
    explicit Turnstile(std::vector<std::string>* log) : log(log) {}
    void Init() override { log->push_back("init"); }
    void OnStart() override { log->push_back("start"); }
    void OnUpdate() override { log->push_back("update"); }
    void OnStop() override { log->push_back("stop"); }
};

TEST_F(DoorFixture, ObjectStateIsInitialisedOnRegistrationAndForwardsItsActions) {
    Turnstile turnstile(&log);
    machine.AddState(Door::Locked, turnstile);
    // Only Init has run: registering an object does not enter it.
    EXPECT_EQ(log, (std::vector<std::string>{"init"}));

    AddFull(Door::Open);
    machine.setCurrentState(Door::Locked);
    machine.Update();
    machine.setCurrentState(Door::Open);
    EXPECT_EQ(log, (std::vector<std::string>{"init", "start", "update", "stop", "Open-enter"}));
}

TEST(StateLabelText, NamesLabelsByTheirNameFunctionOrValue) {
    EXPECT_EQ(StateLabelText(Door::Locked), "Locked");
    // Step has no name function and is no string, so the enum branch applies: Run = 7 gives "7".
    EXPECT_EQ(StateLabelText(Step::Run), "7");
    EXPECT_EQ(StateLabelText(42), "42");
    EXPECT_EQ(StateLabelText(std::string("menu")), "menu");

    StateMachine<std::string> byName;
    byName.AddState("menu");
    byName.setCurrentState("menu");
    EXPECT_EQ(byName.ToString(), "menu");
    try {
        byName.ChangeState("missing");
        // Reached only when no exception was thrown.
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
    }
}

}  // namespace
}  // namespace Zintra::Framework
