/*
 * Runs the frame loop on top of a Backend and tears everything down at the end. A frame takes
 * queued work and input first, then advances time, updates, draws, and finally carries out
 * destructions and scene changes. A requested quit is acted on at two points, after input and at
 * the end of the frame, both with the World no longer marked as running a frame. Teardown happens
 * once, guarded by _hasQuit.
 */
#include "engine/core/application.h"

#include <cmath>
#include <utility>

#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "platform/core/clock.h"
#include "platform/core/main_thread_queue.h"

namespace Engine {
namespace {
Application* s_current = nullptr;
}

Application::Application(std::unique_ptr<Backend> backend) : _backend(std::move(backend)) {
    static uint64_t s_runs = 0;
    _runId = ++s_runs;
    s_current = this;
}

Application::~Application() {
    // Comes before s_current is cleared, so quit handlers can still reach this application through
    // Current().
    Quit();
    // A newer application may have taken the place already and must keep it.
    if (s_current == this) s_current = nullptr;
}

Application* Application::Current() { return s_current; }

void Application::Frame(double realSeconds) {
    if (_hasQuit) return;
    World::setFrameRunning(true);
    Platform::MainThreadQueue::Main().Drain();
    eventPoll.Invoke();
    _backend->PollEvents(*this);
    eventBeginFrame.Invoke();
    if (_quitRequested) {
        World::setFrameRunning(false);
        Quit();
        return;
    }
    // The virtual wall clock of a headless run moves with the frames.
    // Whole microseconds are carried over so that 60 frames of 1/60 s make exactly 1 s.
    if (Platform::Clock::IsVirtual()) {
        // At 1/60 s a frame is 16666.67 microseconds: the clock moves 16667, then 16666, then
        // 16667, which makes 50000 in three frames. The carry goes negative after rounding up.
        _clockCarry += realSeconds * 1e6;
        const auto whole = static_cast<int64_t>(std::llround(_clockCarry));
        _clockCarry -= static_cast<double>(whole);
        Platform::Clock::Advance(std::chrono::microseconds(whole));
    }

    const int fixedSteps = Time::BeginFrame(realSeconds);
    auto& routines = RoutineScheduler::Main();
    for (int i = 0; i < fixedSteps; ++i) {
        World::FixedUpdate();
        eventAfterFixedUpdate.Invoke();
        routines.TickFixed();
        Time::AdvanceFixed();
    }
    World::RunPendingStarts();
    World::Update();
    routines.TickUpdate();
    eventAfterUpdate.Invoke();
    World::LateUpdate();
    eventAfterLateUpdate.Invoke();
    eventRender.Invoke();
    _backend->Render();
    routines.TickEndOfFrame();
    eventEndOfFrame.Invoke();
    World::ProcessDestroys();
    SceneManager::Tick();
    World::setFrameRunning(false);
    if (_quitRequested) Quit();
}

int Application::Run() {
    while (!_hasQuit) Step();
    return 0;
}

namespace {
std::vector<std::string>& NotificationFailures() {
    static std::vector<std::string> s_failures;
    return s_failures;
}
}  // namespace

void Application::ReportNotificationFailure(std::string what) { NotificationFailures().push_back(std::move(what)); }

std::vector<std::string> Application::TakeNotificationFailures() { return std::exchange(NotificationFailures(), {}); }

void Application::Pause(bool paused) {
    if (_hasQuit) return;
    _paused = paused;
    World::ApplicationPause(paused);
}

void Application::Focus(bool hasFocus) {
    if (_hasQuit) return;
    World::ApplicationFocus(hasFocus);
}

void Application::Quit() {
    if (_hasQuit) return;
    // Set before the handlers run, so a handler that calls Quit again returns at once.
    _hasQuit = true;
    _quitRequested = true;
    // Components hear of the quit while their scenes are still loaded.
    World::ApplicationQuit();
    SceneManager::UnloadAll();
    RoutineScheduler::Main().StopAll();
}

}  // namespace Engine
