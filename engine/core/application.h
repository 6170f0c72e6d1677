#pragma once
// The frame loop. A Backend is the window or the headless surface: it reads platform events
// and draws. One frame, in order:
//   main-thread queue drained, eventPoll (HTTP, sockets), backend events, eventBeginFrame
//   (input takes this frame's events), time advanced, fixed steps (FixedUpdate, eventAfterFixedUpdate, fixed
//   routines), pending Start calls, Update, routines, eventAfterUpdate (tweens), LateUpdate,
//   eventAfterLateUpdate (late tweens, layout), eventRender and the backend's draw,
//   end-of-frame routines, eventEndOfFrame, deferred destructions, scene loads.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace Engine {

class Application;

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool IsHeadless() const = 0;
    // Reads pending platform events, telling `app` of quit, focus and pause.
    virtual void PollEvents(Application& app) = 0;
    // Draws the frame (after eventRender) and presents it.
    virtual void Render() = 0;
    // Waits for the next frame in a window and answers the real seconds since the last one;
    // headless answers its fixed step without waiting.
    virtual double NextFrameSeconds() = 0;
};

// A backend without display or drawing: a fixed frame step (seconds).
class NullBackend final : public Backend {
public:
    explicit NullBackend(double frameStep = 1.0 / 60.0) : _step(frameStep) {}
    bool IsHeadless() const override { return true; }
    void PollEvents(Application&) override {}
    void Render() override {}
    double NextFrameSeconds() override { return _step; }
private:
    double _step;
};

class Application {
public:
    explicit Application(std::unique_ptr<Backend> backend);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application, or nullptr.
    static Application* Current();
    // Numbers the applications of this process from 1 (a test may run several in turn), so
    // state that belongs to one run (a singleton's "quitting" mark) can tell runs apart.
    uint64_t runId() const { return _runId; }

    Backend& backend() { return *_backend; }
    bool headless() const { return _backend->IsHeadless(); }

    // One frame that took `realSeconds`.
    void Frame(double realSeconds);
    // One frame of the backend's own length.
    void Step() { Frame(_backend->NextFrameSeconds()); }
    // Window loop: frames until quit; answers the exit code.
    int Run();

    // Application notifications (from the backend, or the driver's `app` command).
    void Pause(bool paused);
    void Focus(bool hasFocus);
    // OnApplicationQuit to everyone, then every scene is torn down. Idempotent.
    void Quit();
    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    bool hasQuit() const { return _hasQuit; }
    bool isPaused() const { return _paused; }

    // Failures of the work an application notification set off (a save that could not be
    // written during a pause or a quit), reported by that work so that whoever delivered the
    // notification (the driver, the exit code of a quit) can answer them instead of success.
    static void ReportNotificationFailure(std::string what);
    // The failures reported since the last call, oldest first; clears them.
    static std::vector<std::string> TakeNotificationFailures();

    static inline Event<> eventPoll;
    static inline Event<> eventBeginFrame;
    static inline Event<> eventAfterFixedUpdate;
    static inline Event<> eventAfterUpdate;
    static inline Event<> eventAfterLateUpdate;
    static inline Event<> eventRender;
    static inline Event<> eventEndOfFrame;

private:
    std::unique_ptr<Backend> _backend;
    bool _quitRequested = false;
    bool _hasQuit = false;
    bool _paused = false;
    double _clockCarry = 0;
    uint64_t _runId = 0;   // microseconds of the virtual wall clock not yet applied
};

}  // namespace Engine
