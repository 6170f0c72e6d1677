/*
 * Checks the date conversions against fixed tick counts, on both sides of 1970 and at the ends of
 * the ranges. The expected numbers are mostly written out instead of computed, so that an error
 * shared by two opposite conversions still shows. No test reads the current time.
 */
#include "game/core/dates.h"

#include <gtest/gtest.h>

#include <limits>

namespace Game {
namespace {

// The table covers the first day, the Unix epoch, the last day and the leap-year rules; its
// 23:59:59 row checks that the time of day is added to the date.
TEST(Dates, CalendarDaysHaveTheirTickCounts) {
    struct Case {
        int year;
        unsigned month, day;
        int h, m, s;
        int64_t ticks;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 621355968000000000},
        {2000, 2, 29, 0, 0, 0, 630873792000000000},   // leap day of a century divisible by 400
        {1900, 3, 1, 0, 0, 0, 599317056000000000},    // 1900 has no 29 February
        {2024, 2, 29, 0, 0, 0, 638447616000000000},
        {2024, 2, 29, 23, 59, 59, 638447616000000000 + 86399 * Dates::TICKS_PER_SECOND},
        {9999, 12, 31, 0, 0, 0, 3155378112000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const DateTime date = Dates::FromCivil(c.year, c.month, c.day, c.h, c.m, c.s);
        EXPECT_EQ(Dates::ToTicks(date), c.ticks);
        // Uses the same row backwards, so both directions are tied to the same number.
        EXPECT_EQ(Dates::FromTicks(c.ticks), date);
    }
    // The day after the leap day is 1 March, one day of ticks later.
    EXPECT_EQ(Dates::ToTicks(Dates::FromCivil(2024, 3, 1)) - Dates::ToTicks(Dates::FromCivil(2024, 2, 29)), Dates::TICKS_PER_DAY);
}

TEST(Dates, UnixSecondsConvertBothWaysAndRoundTowardsThePast) {
    EXPECT_EQ(Dates::TicksFromUnixSeconds(0), Dates::UNIX_EPOCH_TICKS);
    EXPECT_EQ(Dates::TicksFromUnixSeconds(1709164800), 638447616000000000);   // 2024-02-29
    EXPECT_EQ(Dates::UnixSecondsFromTicks(638447616000000000), 1709164800);
    // The last tick of the first second still belongs to second 0, while the single tick before
    // 1970 belongs to second -1.
    EXPECT_EQ(Dates::UnixSecondsFromTicks(Dates::UNIX_EPOCH_TICKS + 9'999'999), 0);
    EXPECT_EQ(Dates::UnixSecondsFromTicks(Dates::UNIX_EPOCH_TICKS - 1), -1);
    // The year 1 is the lower limit of both conversions, and it survives the way there and back
    // exactly.
    EXPECT_EQ(Dates::UnixSecondsFromTicks(0), -62135596800);
    EXPECT_EQ(Dates::TicksFromUnixSeconds(-62135596800), 0);
}

TEST(Dates, ClockTimePointsConvertBothWaysEvenWhereTheClockCannotReach) {
    // The added 1,234,567,891 ns are 12,345,678 whole ticks and 91 ns. The way to a DateTime drops
    // the 91 ns, so the way back ends that much earlier.
    const Platform::Clock::TimePoint leap =
        Platform::Clock::TimePoint(std::chrono::seconds(1709164800) + std::chrono::nanoseconds(1234567891));
    const DateTime date = Dates::FromTimePoint(leap);
    EXPECT_EQ(Dates::ToTicks(date), 638447616000000000 + 12345678) << "rounded down to the tick";
    EXPECT_EQ(Dates::ToTimePoint(date), leap - std::chrono::nanoseconds(91));

    // The year 1 lies before what a nanosecond time point holds: it gives the earliest one.
    EXPECT_EQ(Dates::ToTimePoint(Dates::FromTicks(0)), Platform::Clock::TimePoint::min());
    EXPECT_EQ(Dates::ToTimePoint(Dates::FromTicks(Dates::MAX_TICKS)), Platform::Clock::TimePoint::max());
    // The default time point is 1970. The comparison happens between DateTimes, where the year 1
    // still has its true place.
    EXPECT_LT(Dates::FromTicks(0), Dates::FromTimePoint(Platform::Clock::TimePoint{}));
}

TEST(Dates, TickCountsOutsideTheCalendarAreClamped) {
    EXPECT_EQ(Dates::ToTicks(Dates::FromTicks(-5)), 0);
    EXPECT_EQ(Dates::ToTicks(Dates::FromTicks(std::numeric_limits<int64_t>::min())), 0);
    EXPECT_EQ(Dates::ToTicks(Dates::FromTicks(std::numeric_limits<int64_t>::max())), Dates::MAX_TICKS);
    // The count is clamped before it is converted, so the largest integer lands on the same second
    // as MAX_TICKS.
    EXPECT_EQ(Dates::UnixSecondsFromTicks(std::numeric_limits<int64_t>::max()), Dates::UnixSecondsFromTicks(Dates::MAX_TICKS));
    EXPECT_EQ(Dates::TicksFromUnixSeconds(std::numeric_limits<int64_t>::max()), Dates::MAX_TICKS);
    EXPECT_EQ(Dates::TicksFromUnixSeconds(std::numeric_limits<int64_t>::min()), 0);
    // Built without FromTicks, so the value arrives unclamped and meets the lower limit in ToTicks
    // itself.
    EXPECT_EQ(Dates::ToTicks(DateTime(DateTicks(std::numeric_limits<int64_t>::min()))), 0);
}

TEST(Dates, SecondsBetweenIsSignedAndSpansTheWholeCalendar) {
    // 29 February 2024 lies between the two noons, which makes the distance two days.
    const DateTime a = Dates::FromCivil(2024, 2, 28, 12);
    const DateTime b = Dates::FromCivil(2024, 3, 1, 12);
    EXPECT_DOUBLE_EQ(Dates::SecondsBetween(a, b), 2 * 86400.0);
    EXPECT_DOUBLE_EQ(Dates::SecondsBetween(b, a), -2 * 86400.0);
    // A never-claimed daily reward (year 1) is far enough in the past for any duration.
    EXPECT_GT(Dates::SecondsBetween(Dates::FromTicks(0), b), 6.3e10);
}

}  // namespace
}  // namespace Game
