#pragma once
// A calendar date and time: 100 ns ticks since 0001-01-01 00:00:00 plus a kind tag (unspecified,
// UTC, local). Every operation that would leave 0001-01-01 .. 9999-12-31 23:59:59.9999999 raises
// std::out_of_range. Comparison and subtraction look at the ticks only, never at the kind.
// Plain value type; safe from any thread. Texts are in the invariant culture ("AM"/"PM").

#include "engine/text/TimeSpan.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WallClock;

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UnixEpoch(DateTimeKind kind = DateTimeKind::Unspecified) {
        return DateTime(UnixEpochTicks, kind);
    }
    // Seconds from 1970-01-01, taken to the nearest millisecond with halves away from zero.
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds, DateTimeKind kind = DateTimeKind::Utc);
    // A system-clock reading, floored to a whole tick.
    static DateTime FromTimePoint(std::chrono::system_clock::time_point time,
                                  DateTimeKind kind = DateTimeKind::Utc);
    // The 64-bit binary form is the tick count itself (the kind is not encoded):
    // Unix seconds * 10 000 000 + UnixEpochTicks. FromBinary gives an unspecified kind.
    std::int64_t ToBinary() const { return m_ticks; }
    static DateTime FromBinary(std::int64_t value) { return DateTime(value); }

    // "Now" as the engine's wall clock reads it, as a UTC or a local date-time.
    static DateTime UtcNow(const WallClock& clock);
    static DateTime Now(const WallClock& clock);

    std::int64_t Ticks() const { return m_ticks; }
    DateTimeKind Kind() const { return m_kind; }
    DateTime WithKind(DateTimeKind kind) const { return DateTime(m_ticks, kind); }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    // 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerDay + 1) % 7); }
    DateTime Date() const { return DateTime(m_ticks - m_ticks % TimeSpan::TicksPerDay, m_kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }

    // Zone conversion by an offset (local time minus UTC, as WallClock::LocalOffset reports it).
    // ToLocalTime treats an unspecified kind as UTC and leaves a local value as it is;
    // ToUniversalTime treats an unspecified kind as local and leaves a UTC value as it is.
    // A result beyond the range stops at its first or last tick.
    DateTime ToLocalTime(std::chrono::minutes offset) const;
    DateTime ToUniversalTime(std::chrono::minutes offset) const;
    // The same calendar day at hour:minute:second, keeping the kind. Hours are 0..23, minutes
    // and seconds 0..59; anything else raises std::out_of_range.
    DateTime AtTimeOfDay(int hour, int minute, int second) const;

    // Seconds since 1970-01-01 with the fraction kept (ticks / 10 000 000).
    double ToUnixSeconds() const;
    // Whole milliseconds since 1970-01-01, rounded down.
    std::int64_t ToUnixMilliseconds() const;

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    // The amount is taken to the nearest whole millisecond, halves away from zero, then added.
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;

    TimeSpan operator-(const DateTime& other) const { return TimeSpan(m_ticks - other.m_ticks); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    bool operator==(const DateTime& other) const { return m_ticks == other.m_ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return m_ticks <=> other.m_ticks; }

    // Custom formats with these fields; every other character is literal, '\' quotes the next one:
    //   yyyy year (4 digits)  M/MM month  d/dd day  H/HH hour 0-23  h/hh hour 1-12
    //   m/mm minute  s/ss second  fff milliseconds  tt "AM"/"PM"
    // The one-letter fields print without leading zeros and parse one or two digits.
    std::string ToString(std::string_view format) const;
    // "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const { return ToString("MM/dd/yyyy HH:mm:ss"); }
    // The text must match the format exactly (no extra white space); "AM"/"PM" in any case.
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format,
                                                 DateTimeKind kind = DateTimeKind::Unspecified);
    // As TryParseExact, raising FormatError on a mismatch.
    static DateTime ParseExact(std::string_view text, std::string_view format,
                               DateTimeKind kind = DateTimeKind::Unspecified);

private:
    DateTime AddRounded(double value, double millisecondsPerUnit) const;
    DateTime Shifted(std::int64_t ticks, DateTimeKind kind) const;

    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

} // namespace engine
