#pragma once
// The wall clock. Real by default; a headless run makes it virtual so that a test can move it
// (a day in one command) and so that runs repeat exactly. Main thread only for Set/Advance.
#include <chrono>
#include <cstdint>

namespace Platform {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Current UTC time: the system clock, or the virtual clock once SetVirtual was called.
    static TimePoint UtcNow();
    // Whole seconds since 1970-01-01 UTC.
    static int64_t UnixSeconds();

    // Switches to a virtual clock that reads `start` until advanced.
    static void SetVirtual(TimePoint start);
    // Moves the virtual clock (any sign); on the real clock it adds a lasting offset instead.
    static void Advance(std::chrono::microseconds delta);
    static bool IsVirtual();
    // Back to the real system clock without offset (tests).
    static void Reset();
};

}  // namespace Platform
