/*
 * Converts between tick dates, clock time points, Unix seconds and calendar days. The types cover
 * different ranges, so ToTimePoint and TicksFromUnixSeconds compare with the limits before they
 * scale, when the multiplication could already overflow.
 */
#include "game/core/dates.h"

#include <limits>

namespace Game {

using std::chrono::duration_cast;
using std::chrono::floor;
using TimePoint = Platform::Clock::TimePoint;

// floor goes to the earlier tick before 1970 too, where duration_cast would go to the later one.
DateTime Dates::FromTimePoint(TimePoint time) { return floor<DateTicks>(time); }

TimePoint Dates::ToTimePoint(DateTime date) {
    using Duration = TimePoint::duration;
    // Compare in ticks: converting first would overflow the finer duration.
    constexpr auto lo = duration_cast<DateTicks>(Duration::min()) + DateTicks(1);
    // Dates at or beyond these limits, one tick inside the clock's range, give its first or last
    // moment.
    constexpr auto hi = duration_cast<DateTicks>(Duration::max()) - DateTicks(1);
    const DateTicks since = date.time_since_epoch();
    if (since <= lo) return TimePoint::min();
    if (since >= hi) return TimePoint::max();
    return TimePoint(duration_cast<Duration>(since));
}

int64_t Dates::TicksFromUnixSeconds(int64_t unixSeconds) {
    constexpr int64_t lowest = -UNIX_EPOCH_TICKS / TICKS_PER_SECOND;
    constexpr int64_t highest = (MAX_TICKS - UNIX_EPOCH_TICKS) / TICKS_PER_SECOND;
    if (unixSeconds <= lowest) return 0;
    // The division above drops a fraction, so `highest` itself still converts, to 9,999,999 ticks
    // below MAX_TICKS.
    if (unixSeconds > highest) return MAX_TICKS;
    return unixSeconds * TICKS_PER_SECOND + UNIX_EPOCH_TICKS;
}

int64_t Dates::UnixSecondsFromTicks(int64_t ticks) {
    const int64_t sinceUnix = ClampTicks(ticks) - UNIX_EPOCH_TICKS;
    int64_t seconds = sinceUnix / TICKS_PER_SECOND;
    // Division cuts towards zero: one tick before 1970 gives 0 with remainder -1, and becomes
    // second -1.
    if (sinceUnix % TICKS_PER_SECOND < 0) --seconds;
    return seconds;
}

DateTime Dates::FromCivil(int year, unsigned month, unsigned day, int hours, int minutes, int seconds) {
    using namespace std::chrono;
    // A day past the end of its month runs on into the next: 30 February 2024 gives 1 March.
    const sys_days days{std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)};
    return DateTime(duration_cast<DateTicks>(days.time_since_epoch()) +
                    duration_cast<DateTicks>(std::chrono::hours(hours) + std::chrono::minutes(minutes) +
                                             std::chrono::seconds(seconds)));
}

}  // namespace Game
