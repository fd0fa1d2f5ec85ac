/*
 * Checks date and duration arithmetic that rests on one signed 64-bit count of 100 ns ticks, with
 * zero at 0001-01-01 00:00. Calendar fields, Unix times, time points and formatted text are each
 * turned into ticks, or back, and compared with known values. A DateTime also carries a kind,
 * which equality and subtraction ignore, so tests that care about it check Kind() on its own. The
 * tests share no state, and the current time comes from a ManualWallClock, so the results do not
 * depend on the machine's clock or zone.
 */
#include "engine/text/DateTime.h"
#include "engine/core/WallClock.h"
#include "engine/text/FormatError.h"
#include "engine/text/TimeSpan.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace engine {
namespace {

TEST(DateTime, KnownTickValues) {
    struct Case {
        DateTime date;
        // Ticks since 0001-01-01, 10,000 to a millisecond and 10,000,000 to a second.
        std::int64_t ticks;
    };
    // The fields go down to whole milliseconds, so the last date they can build lies 9999 ticks
    // below MaxTicks: its final millisecond holds ticks 0 to 9999.
    const Case cases[] = {
        {DateTime(1, 1, 1), 0},
        {DateTime(1970, 1, 1), DateTime::UnixEpochTicks},
        {DateTime(2024, 3, 10, 13, 0, 0), 638456724000000000},
        {DateTime(2000, 2, 29, 23, 59, 59, 999), 630874655999990000},
        {DateTime(9999, 12, 31, 23, 59, 59, 999), DateTime::MaxTicks - 9999},
    };
    for (const Case& c : cases) {
        // ToBinary and FromBinary use the bare tick count, so the same number serves for all three
        // checks.
        EXPECT_EQ(c.date.Ticks(), c.ticks) << c.date.ToString();
        EXPECT_EQ(c.date.ToBinary(), c.ticks);
        EXPECT_EQ(DateTime::FromBinary(c.ticks), c.date);
    }
    // The binary form is Unix seconds * 10 000 000 + the epoch's ticks.
    const DateTime fromUnix = DateTime::FromUnixSeconds(1710075600.0);
    // Worked out: 17,100,756,000,000,000 + 621,355,968,000,000,000 = 638,456,724,000,000,000, the
    // literal checked next.
    EXPECT_EQ(fromUnix.ToBinary(), 1710075600LL * 10'000'000 + 621'355'968'000'000'000);
    EXPECT_EQ(fromUnix.ToBinary(), 638456724000000000);
}

// Splits a tick count into calendar fields and builds it again. The span includes the common years
// 1900, 2100, 2200 and 2300 and the leap year 2000.
TEST(DateTime, CalendarFieldsRoundTrip) {
    // Every 7th day over four centuries crosses all leap-year rules.
    for (std::int64_t day = DateTime(1896, 1, 1).Ticks() / TimeSpan::TicksPerDay;
         day < DateTime(2304, 1, 1).Ticks() / TimeSpan::TicksPerDay; day += 7) {
        // Adds 1.2345678 s, so the second and millisecond fields are not zero and a part below one
        // millisecond is left over.
        const DateTime date(day * TimeSpan::TicksPerDay + 12345678);
        const DateTime rebuilt(date.Year(), date.Month(), date.Day(), date.Hour(), date.Minute(),
                               date.Second(), date.Millisecond());
        // The fields cannot carry the last 5678 ticks (12345678 % 10000), so the expected value
        // drops them. ASSERT stops at the first wrong day instead of reporting thousands of them.
        ASSERT_EQ(rebuilt.Ticks(), date.Ticks() - date.Ticks() % TimeSpan::TicksPerMillisecond);
    }
    EXPECT_EQ(DateTime(2024, 3, 10).DayOfWeek(), 0); // a Sunday
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);     // a Monday
}

TEST(DateTime, RangeChecks) {
    // Valid ticks run from 0 to MaxTicks, both ends included. Bad fields are rejected and never
    // rolled over into the next month or day.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and has
    // one.
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
    // Arithmetic keeps to the same range as the constructors and throws instead of wrapping or
    // stopping at the end.
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 1).AddTicks(-1), std::out_of_range);
    // NaN compares false with any bound, so a plain "below minimum or above maximum" test would
    // let it through. 1e300 does not fit 64 bits, and casting it to an integer would be undefined
    // behaviour.
    EXPECT_THROW(DateTime(2000, 1, 1).AddSeconds(std::numeric_limits<double>::quiet_NaN()),
                 std::out_of_range);
    EXPECT_THROW(DateTime(2000, 1, 1).AddSeconds(1e300), std::out_of_range);
    // The milliseconds are scaled by 10,000 to get ticks, which would overflow 64 bits here, so
    // the check has to come before the multiplication.
    EXPECT_THROW(DateTime::FromUnixMilliseconds(std::numeric_limits<std::int64_t>::max()), std::out_of_range);
    // -62135596800 seconds is exactly tick 0, so one second less is the first whole second out of
    // range.
    EXPECT_THROW(DateTime::FromUnixSeconds(-62135596801.0), std::out_of_range);
    EXPECT_EQ(DateTime::FromUnixSeconds(-62135596800.0).Ticks(), 0);
}

TEST(DateTime, UnixSecondsToTheMillisecondHalvesAwayFromZero) {
    struct Case {
        double seconds;
        DateTime expected;
    };
    const Case cases[] = {
        {0.0, DateTime(1970, 1, 1)},
        {1.0005, DateTime(1970, 1, 1, 0, 0, 1, 1)},
        {-1.0005, DateTime(1969, 12, 31, 23, 59, 58, 999)},
        {0.0004, DateTime(1970, 1, 1)},
        {86400.25, DateTime(1970, 1, 2, 0, 0, 0, 250)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::FromUnixSeconds(c.seconds).Ticks(), c.expected.Ticks()) << c.seconds;
    }
    // The kind defaults to Utc and is a label only; passing another one does not shift the ticks.
    EXPECT_EQ(DateTime::FromUnixSeconds(5.0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixSeconds(5.0, DateTimeKind::Unspecified).Kind(), DateTimeKind::Unspecified);

    EXPECT_EQ(DateTime(1970, 1, 1).AddMilliseconds(500).ToUnixSeconds(), 0.5);
    EXPECT_EQ(DateTime(2024, 3, 10, 13, 0, 0).ToUnixSeconds(), 1710075600.0);
    // The kind never changes the number.
    EXPECT_EQ(DateTime(2024, 3, 10, 0, 0, 0, 0, DateTimeKind::Local).ToUnixSeconds(),
              DateTime(2024, 3, 10, 0, 0, 0, 0, DateTimeKind::Utc).ToUnixSeconds());
}

TEST(DateTime, UnixMillisecondsBothWays) {
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1710075600123).ToUnixMilliseconds(), 1710075600123);
    // Times before the epoch are valid and have negative Unix values.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixMilliseconds(), -1);
    // Sub-millisecond ticks before the epoch round down, not toward zero.
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 1).ToUnixMilliseconds(), -1);
    // 9999 ticks are 0.9999 ms and round down to 0, while one tick before the epoch rounds down to
    // -1. Cutting toward zero would give 0 for both.
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks + 9999).ToUnixMilliseconds(), 0);
}

TEST(DateTime, TimePointConversion) {
    using namespace std::chrono;
    // 5 microseconds are 50 ticks. They must survive, since this conversion does not round to
    // milliseconds as FromUnixSeconds does.
    const system_clock::time_point point = sys_days{year{2024} / 3 / 10} + hours{13} + microseconds{5};
    const DateTime date = DateTime::FromTimePoint(point);
    EXPECT_EQ(date.Ticks(), 638456724000000000 + 50);
    EXPECT_EQ(date.Kind(), DateTimeKind::Utc);
}

// 2024 is a leap year, so one day after 28 February is the 29th and two days after is 1 March.
TEST(DateTime, AddDaysAndSubtraction) {
    const DateTime start(2024, 2, 28, 12, 0, 0);
    EXPECT_EQ(start.AddDays(1), DateTime(2024, 2, 29, 12, 0, 0));
    EXPECT_EQ(start.AddDays(2), DateTime(2024, 3, 1, 12, 0, 0));
    // Fractions of a day count: half a day back from noon is midnight of the same date.
    EXPECT_EQ(start.AddDays(-0.5), DateTime(2024, 2, 28));
    EXPECT_EQ(start.AddDays(1).Kind(), start.Kind());
    // From 06:30 on the 28th it is 17 h 30 min to midnight, and the 29th adds one full day.
    const TimeSpan span = DateTime(2024, 3, 1) - DateTime(2024, 2, 28, 6, 30, 0);
    EXPECT_EQ(span.Ticks(), (TimeSpan(1, 17, 30, 0)).Ticks());
    // Subtraction ignores the kind.
    const TimeSpan mixed = DateTime(2024, 1, 1, 1, 0, 0, 0, DateTimeKind::Local) -
                           DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    // The clock readings are subtracted as they stand, with no zone offset applied.
    EXPECT_EQ(mixed.TotalHours(), 1.0);
    // Equality compares ticks alone, so EXPECT_EQ on two dates proves nothing about their kinds.
    EXPECT_TRUE(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Local) ==
                DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
}

TEST(DateTime, FormatsAndExactParse) {
    const DateTime afternoon(2024, 3, 10, 13, 5, 9);
    // "h" is the 12-hour clock without padding, so 13 becomes 1 with PM. Hour 0 prints as 12 AM
    // and hour 12 as 12 PM.
    EXPECT_EQ(afternoon.ToString("yyyy/M/d h:mm tt"), "2024/3/10 1:05 PM");
    EXPECT_EQ(afternoon.ToString("MM/dd/yyyy HH:mm:ss"), "03/10/2024 13:05:09");
    EXPECT_EQ(afternoon.ToString(), "03/10/2024 13:05:09");
    EXPECT_EQ(DateTime(2024, 12, 1, 0, 7, 0).ToString("yyyy/M/d h:mm tt"), "2024/12/1 12:07 AM");
    EXPECT_EQ(DateTime(2024, 12, 1, 12, 0, 0).ToString("yyyy/M/d h:mm tt"), "2024/12/1 12:00 PM");
    // The backslash makes T a literal. The year is padded to four digits and "fff" pads 60 ms to
    // 060.
    EXPECT_EQ(DateTime(5, 1, 2, 3, 4, 5, 60).ToString("yyyy-MM-dd\\THH:mm:ss.fff"),
              "0005-01-02T03:04:05.060");
    // A year specifier of two letters is refused with an error instead of being copied to the
    // output.
    EXPECT_THROW((void)afternoon.ToString("yy"), FormatError);

    struct ParseCase {
        const char* text;
        bool ok;
        // Left at its default in the failing rows, where it is not compared.
        DateTime expected;
    };
    const char* layout = "yyyy/M/d h:mm tt";
    // "M", "d" and "h" take one or two digits, while "mm" needs two and "yyyy" four. The AM/PM
    // mark ignores case. Spaces at either end, impossible dates such as 30 February and hour 13
    // with PM make the parse fail.
    const ParseCase cases[] = {
        {"2024/3/10 1:05 PM", true, DateTime(2024, 3, 10, 13, 5, 0)},
        {"2024/03/10 01:05 pm", true, DateTime(2024, 3, 10, 13, 5, 0)},
        {"2024/12/1 12:07 AM", true, DateTime(2024, 12, 1, 0, 7, 0)},
        {"2024/12/1 12:07 PM", true, DateTime(2024, 12, 1, 12, 7, 0)},
        {"2024/3/10 1:05", false, {}},
        {" 2024/3/10 1:05 PM", false, {}},
        {"2024/3/10 1:05 PM ", false, {}},
        {"2024/2/30 1:05 PM", false, {}},
        {"2024/3/10 13:05 PM", false, {}},
        {"2024/3/10 1:5 PM", false, {}},
        {"24/3/10 1:05 PM", false, {}},
        {"0000/1/1 1:00 AM", false, {}},
        {"2024/3/10 1:05 XM", false, {}},
        {"", false, {}},
    };
    for (const ParseCase& c : cases) {
        const std::optional<DateTime> parsed = DateTime::TryParseExact(c.text, layout);
        EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
        // Reads the value only if there is one, so a wrong failure is reported above and does not
        // dereference an empty optional.
        if (parsed && c.ok) {
            EXPECT_EQ(parsed->Ticks(), c.expected.Ticks()) << c.text;
        }
    }
    EXPECT_THROW(DateTime::ParseExact("nonsense", layout), FormatError);
    EXPECT_EQ(DateTime::ParseExact("03/10/2024 13:05:09", "MM/dd/yyyy HH:mm:ss"), afternoon);
    // "MM" demands two digits, so the single "3" fails here although "M" would accept it.
    EXPECT_FALSE(DateTime::TryParseExact("3/10/2024 13:05:09", "MM/dd/yyyy HH:mm:ss"));
}

TEST(DateTime, ZoneConversionFollowsTheKind) {
    using std::chrono::minutes;
    // The offset is how far local time is ahead of UTC: it is added on the way to local and
    // subtracted on the way back.
    const minutes plusTwo{120};
    const DateTime utc(2024, 3, 10, 23, 30, 0, 0, DateTimeKind::Utc);

    const DateTime local = utc.ToLocalTime(plusTwo);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2024, 3, 11, 1, 30)); // across midnight
    EXPECT_EQ(local.ToLocalTime(plusTwo), local);   // already local: unchanged
    EXPECT_EQ(local.ToUniversalTime(plusTwo), utc);
    // The kind is what prevents a second shift, so converting a value twice gives the same result
    // as converting it once.
    EXPECT_EQ(utc.ToUniversalTime(plusTwo), utc); // already UTC: unchanged

    // An unspecified value is UTC for ToLocalTime and local for ToUniversalTime.
    const DateTime plain(2024, 3, 10, 12, 0);
    EXPECT_EQ(plain.ToLocalTime(plusTwo), DateTime(2024, 3, 10, 14, 0));
    EXPECT_EQ(plain.ToUniversalTime(plusTwo), DateTime(2024, 3, 10, 10, 0));
    // A zone behind UTC has a negative offset: -330 minutes is 5 h 30 min, which takes 12:00 to
    // 06:30.
    EXPECT_EQ(plain.ToLocalTime(minutes{-330}), DateTime(2024, 3, 10, 6, 30));

    // Shifts past the ends of the range stop there.
    EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Utc).ToLocalTime(plusTwo).Ticks(),
              DateTime::MaxTicks);
    // Two hours before tick 0 would be negative. Here the result is clamped to 0, whereas
    // AddTicks(-1) on the same date throws.
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime(plusTwo).Ticks(), 0);
}

TEST(DateTime, NowFromTheWallClock) {
    // 2024-03-10 13:00:00 UTC, in a zone one hour ahead.
    ManualWallClock clock(std::chrono::system_clock::time_point(std::chrono::seconds(1'710'075'600)),
                          std::chrono::minutes(60));
    const DateTime utc = DateTime::UtcNow(clock);
    EXPECT_EQ(utc.ToBinary(), 638'456'724'000'000'000);
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    const DateTime local = DateTime::Now(clock);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // Now gives 14:00 and UtcNow 13:00. Because subtraction ignores the kind, the difference is
    // the zone offset itself.
    EXPECT_EQ(local - utc, TimeSpan::FromHours(1));
}

TEST(DateTime, AtTimeOfDayKeepsTheDayAndKind) {
    const DateTime morning(2024, 3, 10, 8, 15, 40, 250, DateTimeKind::Local);
    const DateTime evening = morning.AtTimeOfDay(21, 5, 9);
    // The 250 ms of the morning value are gone: the new time replaces the whole time of day, not
    // just the three given fields.
    EXPECT_EQ(evening, DateTime(2024, 3, 10, 21, 5, 9));
    EXPECT_EQ(evening.Kind(), DateTimeKind::Local);
    EXPECT_EQ(morning.AtTimeOfDay(0, 0, 0), morning.Date());
    // Only the first entry names std::tuple, which fixes the element type for the braced ones.
    // 24:00:00 is refused and does not mean midnight of the next day.
    for (const auto& [h, m, s] : {std::tuple{24, 0, 0}, {-1, 0, 0}, {0, 60, 0}, {0, 0, 60}})
        EXPECT_THROW(morning.AtTimeOfDay(h, m, s), std::out_of_range) << h << ":" << m << ":" << s;
}

// Each component is what remains after the larger units are taken out, and it carries the sign of
// the span. -90 s is -1 min and -30 s, not -2 min and +30 s; -0.0015 s is -1.5 ms and gives -1.
TEST(TimeSpan, ComponentsTruncateTowardZeroWithSign) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, milliseconds;
    };
    const Case cases[] = {
        {TimeSpan(1, 23, 59, 59, 900), 1, 23, 59, 59, 900},
        {TimeSpan::FromSeconds(-90), 0, 0, -1, -30, 0},
        {TimeSpan::FromSeconds(-0.0015), 0, 0, 0, 0, -1},
        {TimeSpan(-2, -3, -4, -5), -2, -3, -4, -5, 0},
        {TimeSpan(0), 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    }
}

TEST(TimeSpan, TotalsAndConstruction) {
    // The Total functions express the whole span in one unit with a fraction, unlike the
    // components above: 36 hours are 1.5 days.
    const TimeSpan span = TimeSpan::FromHours(36);
    EXPECT_EQ(span.TotalDays(), 1.5);
    EXPECT_EQ(span.TotalMinutes(), 2160.0);
    EXPECT_EQ(TimeSpan::FromSeconds(-90).TotalMinutes(), -1.5);
    EXPECT_EQ(TimeSpan::FromWholeMilliseconds(1500).TotalSeconds(), 1.5);
    EXPECT_EQ(TimeSpan::FromSeconds(1e-8).Ticks(), 0); // truncated to whole ticks
    // -2.5 ticks become -2: the fraction is cut toward zero, neither rounded nor floored.
    EXPECT_EQ(TimeSpan::FromSeconds(-2.5e-7).Ticks(), -2);
    EXPECT_EQ((TimeSpan::FromSeconds(-5)).Duration(), TimeSpan::FromSeconds(5));
    EXPECT_LT(TimeSpan::FromSeconds(1), TimeSpan::FromSeconds(2));
    // A span too large for 64-bit ticks raises overflow_error, as does NaN, while DateTime reports
    // its range errors as out_of_range.
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
}

} // namespace
} // namespace engine
