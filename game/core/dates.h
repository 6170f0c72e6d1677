#pragma once
// Dates of the save data. The blocks store a moment as a 64-bit count of 100-nanosecond ticks
// since 0001-01-01 00:00 UTC (proleptic Gregorian calendar); the SDK stores whole seconds since
// 1970-01-01 UTC. In memory a moment is a DateTime: a system-clock time point with tick
// resolution, which reaches back to the year 1 (Platform::Clock::TimePoint counts nanoseconds
// and covers only the years 1678 … 2261).
//
// Tick counts are kept within 0 (0001-01-01) … MAX_TICKS (the last tick of 9999-12-31): a value
// outside, from a damaged file, is clamped instead of overflowing. Pure functions, any thread,
// except UtcNow…, which read Platform::Clock (main thread when the clock is virtual).
#include <chrono>
#include <cstdint>

#include "platform/core/clock.h"

namespace Game {

using DateTicks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, DateTicks>;

class Dates {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;
    // 1970-01-01 00:00 UTC.
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    // 9999-12-31 23:59:59.9999999 UTC.
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    static constexpr int64_t ClampTicks(int64_t ticks) { return ticks < 0 ? 0 : ticks > MAX_TICKS ? MAX_TICKS : ticks; }

    static constexpr DateTime FromTicks(int64_t ticks) { return DateTime(DateTicks(ClampTicks(ticks) - UNIX_EPOCH_TICKS)); }
    static constexpr int64_t ToTicks(DateTime date) {
        const int64_t sinceUnix = date.time_since_epoch().count();
        if (sinceUnix < -UNIX_EPOCH_TICKS) return 0;
        if (sinceUnix > MAX_TICKS - UNIX_EPOCH_TICKS) return MAX_TICKS;
        return sinceUnix + UNIX_EPOCH_TICKS;
    }

    // Rounds down to the tick.
    static DateTime FromTimePoint(Platform::Clock::TimePoint time);
    // Dates outside the range of Platform::Clock::TimePoint give its first or last moment.
    static Platform::Clock::TimePoint ToTimePoint(DateTime date);

    static int64_t TicksFromUnixSeconds(int64_t unixSeconds);
    // Whole seconds, rounded down (towards the past).
    static int64_t UnixSecondsFromTicks(int64_t ticks);

    // The date of a calendar day and time of day, UTC.
    static DateTime FromCivil(int year, unsigned month, unsigned day, int hours = 0, int minutes = 0, int seconds = 0);

    static DateTime UtcNow() { return FromTimePoint(Platform::Clock::UtcNow()); }
    static int64_t UtcNowTicks() { return ToTicks(UtcNow()); }

    // `to` − `from` in seconds (negative when `to` is earlier).
    static double SecondsBetween(DateTime from, DateTime to) {
        return std::chrono::duration<double>(to - from).count();
    }
};

}  // namespace Game
