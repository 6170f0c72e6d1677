#pragma once
// Routines: C++20 coroutines that wait in game time, real time, frames or conditions.
//
//   Engine::Routine Blink(Image& img) {
//       co_await Engine::Seconds(0.5f);        // game time; never passes while timeScale is 0
//       co_await Engine::RealSeconds(0.5f);    // real time
//       co_await Engine::NextFrame();          // after the next frame's Update
//       co_await Engine::EndOfFrame();         // after this frame was drawn
//       co_await Engine::FixedStep();          // after the next fixed step
//       co_await Engine::Until([&] { return done; });
//       co_await OtherRoutine();               // runs nested; resumes when it ends
//   }
//   RoutineHandle h = component.StartRoutine(Blink(img));
//
// A routine runs at once up to its first suspension. It is hosted by a component and stopped
// (never resumed again) when the host's object is deactivated or the host is destroyed. An
// exception escaping a routine is logged and ends that routine. Main thread only.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>
#include <utility>

#include "engine/core/object.h"

namespace Engine {

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class RoutineWait { None, Frames, GameSeconds, RealSeconds, EndOfFrame, FixedStep, Until };

class RoutineScheduler;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Entry;   // scheduler bookkeeping of a running root routine

    struct promise_type {
        Entry* entry = nullptr;                 // root entry; shared by nested routines
        std::coroutine_handle<> continuation;   // the routine awaiting this one, if nested
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { if (_h) _h.destroy(); }

    bool valid() const { return static_cast<bool>(_h); }
    bool done() const { return !_h || _h.done(); }

    // Awaiting a routine from another routine runs it nested.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
        }
    };
    Awaiter operator co_await() & noexcept { return {_h}; }
    Awaiter operator co_await() && noexcept { return {_h}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : _h(h) {}
    Handle _h;
};

struct Routine::Entry {
    uint64_t id = 0;
    ObjectId host;
    Routine root;
    std::coroutine_handle<> leaf;   // innermost suspended routine
    RoutineWait wait = RoutineWait::None;
    int64_t frame = 0;              // Frames: resume in a frame >= this
    double deadline = 0;            // GameSeconds / RealSeconds
    std::function<bool()> until;    // Until: resume once it answers true
    bool running = false;
    bool stopped = false;
};

// What a suspension waits for; created by the helper functions below.
struct WaitFor {
    RoutineWait kind;
    double amount = 0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline WaitFor Seconds(float seconds) { return {RoutineWait::GameSeconds, seconds, {}}; }
inline WaitFor RealSeconds(float seconds) { return {RoutineWait::RealSeconds, seconds, {}}; }
inline WaitFor NextFrame() { return {RoutineWait::Frames, 1, {}}; }
inline WaitFor Frames(int count) { return {RoutineWait::Frames, static_cast<double>(count < 1 ? 1 : count), {}}; }
inline WaitFor EndOfFrame() { return {RoutineWait::EndOfFrame, 0, {}}; }
inline WaitFor FixedStep() { return {RoutineWait::FixedStep, 0, {}}; }
inline WaitFor Until(std::function<bool()> condition) { return {RoutineWait::Until, 0, std::move(condition)}; }
inline WaitFor While(std::function<bool()> condition) {
    return {RoutineWait::Until, 0, [c = std::move(condition)] { return !c(); }};
}

// Runs all routines; the frame loop calls the Tick functions at their points in the frame.
class RoutineScheduler {
public:
    static RoutineScheduler& Main();

    RoutineHandle Start(ObjectId host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopHost(ObjectId host);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    void TickUpdate();        // after every Update: frames, seconds, conditions
    void TickFixed();         // after every fixed step
    void TickEndOfFrame();    // after the frame was drawn
    void StopAll();           // shutdown and tests

private:
    void Resume(size_t index);
    void Tick(bool (*due)(const Routine::Entry&));
    void Sweep();
    std::vector<std::unique_ptr<Routine::Entry>> _entries;
    uint64_t _nextId = 1;
    int _depth = 0;
};

}  // namespace Engine
