/*
 * Drives routines through application frames on a null backend and checks when they resume, end or
 * are stopped. The routines write to logs, flags and counters taken by reference, so a counter
 * shows one run at the start plus one per frame in which the routine was due. The scheduler, clock
 * and scenes are process-wide, so the fixture resets them around each test.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

class Host : public Component {};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        SceneManager::UnloadAll();
        SceneManager::ClearRegistry();
        SceneManager::Register("Main", 0, [](Scene&) {});
        SceneManager::LoadScene("Main");
        app = std::make_unique<Application>(std::make_unique<NullBackend>());
        host = &SceneManager::ActiveScene()->CreateRoot("Host").AddComponent<Host>();
    }
    void TearDown() override {
        app.reset();
        SceneManager::UnloadAll();
        // Routines left by a test may refer to locals that are gone by now; they are freed here
        // without being resumed, so none reaches the next test.
        RoutineScheduler::Main().StopAll();
    }
    // With the default dt, n frames advance the clock by n tenths of a second at time scale 1.
    // Inside the tests this name hides Engine::Frames.
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) app->Frame(dt);
    }
    std::unique_ptr<Application> app;
    Host* host = nullptr;
    std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("frame");
    co_await Seconds(0.25f);
    log.push_back("seconds");
    co_await EndOfFrame();
    log.push_back("end");
}

TEST_F(Routines, RunsAtOnceUpToTheFirstSuspensionThenFollowsItsWaits) {
    host->StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame"}));
    Frames(2);   // 0.2 s of the 0.25 s wait
    EXPECT_EQ(log.size(), 2u);
    Frames(1);   // 0.3 s: resumed, then the end-of-frame wait passes in the same frame
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame", "seconds", "end"}));
    EXPECT_EQ(RoutineScheduler::Main().Count(), 0u);
}

Routine WaitGame(bool& game) {
    co_await Seconds(0.5f);
    game = true;
}
Routine WaitReal(bool& real) {
    co_await RealSeconds(0.5f);
    real = true;
}

TEST_F(Routines, GameSecondsStopAtTimeScaleZeroWhileRealSecondsGoOn) {
    bool game = false, real = false;
    host->StartRoutine(WaitGame(game));
    host->StartRoutine(WaitReal(real));
    Time::setTimeScale(0);
    // Two seconds of real time pass the 0.5 s wait, while the game deadline stays 0.5 s away.
    Frames(20);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::setTimeScale(1);
    Frames(6);
    EXPECT_TRUE(game);
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child.begin");
    co_await NextFrame();
    log.push_back("child.end");
}
Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent.begin");
    co_await Child(log);
    log.push_back("parent.end");
}

TEST_F(Routines, AwaitingARoutineRunsItNested) {
    host->StartRoutine(Parent(log));
    // One frame gives both ends: the child's final suspension hands control straight to the
    // parent, with no further tick.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent.begin", "child.begin", "child.end", "parent.end"}));
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(Routines, StopWhenTheHostIsDestroyedOrDeactivated) {
    int a = 0, b = 0;
    host->StartRoutine(Forever(a));
    GameObject& other = SceneManager::ActiveScene()->CreateRoot("Other");
    other.AddComponent<Host>().StartRoutine(Forever(b));
    Frames(2);
    // One tick from the start and one for each of the two frames.
    EXPECT_EQ(a, 3);
    Destroy(host->gameObject());
    other.SetActive(false);
    Frames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(RoutineScheduler::Main().Count(), 0u);
    other.SetActive(true);
    Frames(2);
    EXPECT_EQ(b, 3);   // a stopped routine never comes back
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(Routines, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    int ticks = 0;
    Platform::LogCapture capture;
    host->StartRoutine(Throws());
    host->StartRoutine(Forever(ticks));
    // The throw comes in the first frame; the second shows that the other routine still runs.
    Frames(2);
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(RoutineScheduler::Main().Count(), 1u);
}

TEST_F(Routines, StopByHandleAndUntilConditions) {
    int ticks = 0;
    RoutineHandle h = host->StartRoutine(Forever(ticks));
    bool flag = false, passed = false;
    // The flags are parameters, not captures: captures live in the lambda object, which is gone
    // after this statement, while reference parameters are kept in the coroutine frame.
    host->StartRoutine([](bool& flag, bool& passed) -> Routine {
        co_await Until([&] { return flag; });
        passed = true;
    }(flag, passed));
    Frames(2);
    host->StopRoutine(h);
    Frames(2);
    // The start and the first two frames make three; the two frames after the stop add none.
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(passed);
    flag = true;
    Frames(1);
    EXPECT_TRUE(passed);
}

}  // namespace
}  // namespace Engine
