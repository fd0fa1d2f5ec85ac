/*
 * Converts between a tick count, calendar fields, Unix times and text. A value holds ticks of 100
 * ns counted from 0001-01-01 and a kind; year, month and day are worked out from the ticks on each
 * call. ToString and TryParseExact both read their format through NextToken, so they support the
 * same fields. The Add methods that take a double round to whole milliseconds in AddRounded and
 * end in AddTicks, which checks the range. Arithmetic out of range throws, while zone shifts stop
 * at the limits.
 */
#include "engine/text/DateTime.h"

#include "engine/core/WallClock.h"
#include "engine/text/FormatError.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Links the two day counts used here: ticks count from 0001-01-01, the civil functions below from
// 1970-01-01.
constexpr std::int64_t DaysFrom0001To1970 = 719'162;

[[noreturn]] void OutOfRange(const char* what) {
    throw std::out_of_range(std::string("DateTime: ") + what);
}

bool IsLeapYear(int year) {
    // So 2000 is a leap year and 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be known to lie in 1 to 12, as it indexes the table.
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Years are counted from March here, which puts the leap day at the very end of a year.
    // January and February therefore belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // An era is 400 years, or 146097 days, after which the calendar repeats. Subtracting 399 makes
    // the division round down for negative years, so yoe stays in 0 to 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yoe = year - era * 400;
    // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
    // for May.
    const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year becomes 1969, so era is 4, yoe 369, doy 306 and doe 135080; 584388 +
    // 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, with the same March-based years and eras.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters only on the final day
    // of an era, doe 146096, where the result would otherwise be 400 instead of 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March. For day 0, doy is 306 and mp is 10, which the lines below turn
    // into day 1 of month 1, and the year goes up by one to 1970.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - DaysFrom0001To1970);
}

// One field of a custom format: its letter and run length, or a literal character.
struct Token {
    char letter = 0; // 0 for a literal
    std::size_t count = 0;
    char literal = 0;
};

bool IsFieldLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 'f' ||
           c == 't';
}

// Reads the next token at `i` and advances it; raises FormatError for field lengths not supported.
Token NextToken(std::string_view format, std::size_t& i) {
    const char c = format[i];
    // A backslash makes the next character a literal, so a field letter can appear as plain text.
    if (c == '\\') {
        if (i + 1 >= format.size()) {
            throw FormatError("date format ends with '\\'");
        }
        i += 2;
        return Token{.literal = format[i - 1]};
    }
    if (!IsFieldLetter(c)) {
        ++i;
        return Token{.literal = c};
    }
    std::size_t count = 0;
    while (i < format.size() && format[i] == c) {
        ++i;
        ++count;
    }
    // Year, millisecond and designator each have one allowed length; the other fields take one or
    // two letters. Thus "dd" passes and "ddd" throws.
    const bool supported = (c == 'y' && count == 4) || (c == 'f' && count == 3) || (c == 't' && count == 2) ||
                           (c != 'y' && c != 'f' && c != 't' && count <= 2);
    if (!supported) {
        throw FormatError("unsupported date format field \"" + std::string(count, c) + "\"");
    }
    return Token{.letter = c, .count = count};
}

// Pads with zeros but never cuts: 7 with two digits gives "07", and 12 with one gives "12".
void AppendNumber(std::string& out, int value, std::size_t minDigits) {
    std::string digits = std::to_string(value);
    if (digits.size() < minDigits) {
        out.append(minDigits - digits.size(), '0');
    }
    out += digits;
}

// Reads exactly `count` digits, or one or two when count is 1.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
    // A single-letter field is greedy: "d" reads both digits of "17" but also accepts "7", whereas
    // "dd" refuses "7". On failure pos and value may already have changed, so callers must give
    // up.
    const std::size_t maxDigits = count == 1 ? 2 : count;
    std::size_t read = 0;
    value = 0;
    while (read < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++read;
    }
    return count == 1 ? read >= 1 : read == count;
}

bool ReadDesignator(std::string_view text, std::size_t& pos, bool& pm) {
    if (pos + 2 > text.size()) {
        return false;
    }
    // Upper or lower case is accepted, and pos moves only on a match.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    const char first = upper(text[pos]);
    if ((first != 'A' && first != 'P') || upper(text[pos + 1]) != 'M') {
        return false;
    }
    pm = first == 'P';
    pos += 2;
    return true;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {
    if (ticks < MinTicks || ticks > MaxTicks) {
        OutOfRange("ticks out of range");
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : m_kind(kind) {
    // The month is tested before DaysInMonth is called, because that function indexes a table with
    // it.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        OutOfRange("year, month or day out of range");
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        OutOfRange("hour, minute, second or millisecond out of range");
    }
    const std::int64_t days = DaysFromCivil(year, month, day) + DaysFrom0001To1970;
    m_ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
              minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
              millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    // Goes through AddSeconds, so the result is rounded to a millisecond: 1.2346 becomes 1.235
    // seconds after the epoch.
    return UnixEpoch(kind).AddSeconds(seconds);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds, DateTimeKind kind) {
    // The limits are in milliseconds so that the input is checked before the multiplication, which
    // could overflow.
    constexpr std::int64_t MaxMs = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t MinMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    if (milliseconds < MinMs || milliseconds > MaxMs) {
        OutOfRange("milliseconds out of range");
    }
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, kind);
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point time, DateTimeKind kind) {
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // Rounds down rather than toward zero, so 50 ns before the epoch becomes tick -1 and not 0.
    const auto since = std::chrono::floor<Tick>(time.time_since_epoch()).count();
    if (since < MinTicks - UnixEpochTicks || since > MaxTicks - UnixEpochTicks) {
        OutOfRange("time point out of range");
    }
    return DateTime(UnixEpochTicks + since, kind);
}

int DateTime::Year() const {
    return CivilOf(m_ticks).year;
}
int DateTime::Month() const {
    return CivilOf(m_ticks).month;
}
int DateTime::Day() const {
    return CivilOf(m_ticks).day;
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(m_ticks - UnixEpochTicks) / static_cast<double>(TimeSpan::TicksPerSecond);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    // Each side is divided before subtracting, so times before the epoch round down too: half a
    // millisecond before it gives -1, where dividing the difference would give 0.
    return m_ticks / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares with the room left on each side, since adding first could overflow.
    if (ticks > MaxTicks - m_ticks || ticks < MinTicks - m_ticks) {
        OutOfRange("result out of range");
    }
    return DateTime(m_ticks + ticks, m_kind);
}

DateTime DateTime::AddRounded(double value, double millisecondsPerUnit) const {
    const double milliseconds = value * millisecondsPerUnit;
    // Keeps the cast to an integer and the multiplication by ticks below within range; NaN and
    // infinity are refused as well.
    constexpr double Limit = static_cast<double>(MaxTicks / TimeSpan::TicksPerMillisecond);
    if (std::isnan(milliseconds) || !(std::fabs(milliseconds) <= Limit)) {
        OutOfRange("added amount out of range");
    }
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    const double rounded = milliseconds >= 0 ? std::floor(milliseconds + 0.5) : std::ceil(milliseconds - 0.5);
    return AddTicks(static_cast<std::int64_t>(rounded) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddDays(double days) const {
    return AddRounded(days, 86'400'000.0);
}
DateTime DateTime::AddHours(double hours) const {
    return AddRounded(hours, 3'600'000.0);
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddRounded(minutes, 60'000.0);
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddRounded(seconds, 1000.0);
}
DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddRounded(milliseconds, 1.0);
}

std::string DateTime::ToString(std::string_view format) const {
    const Civil civil = CivilOf(m_ticks);
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const Token token = NextToken(format, i);
        const std::size_t width = token.count;
        switch (token.letter) {
        case 0:
            out += token.literal;
            break;
        case 'y':
            AppendNumber(out, civil.year, 4);
            break;
        case 'M':
            AppendNumber(out, civil.month, width);
            break;
        case 'd':
            AppendNumber(out, civil.day, width);
            break;
        case 'H':
            AppendNumber(out, Hour(), width);
            break;
        case 'h':
            // Hours 0 and 12 both print as 12, and 13 prints as 1.
            AppendNumber(out, Hour() % 12 == 0 ? 12 : Hour() % 12, width);
            break;
        case 'm':
            AppendNumber(out, Minute(), width);
            break;
        case 's':
            AppendNumber(out, Second(), width);
            break;
        case 'f':
            AppendNumber(out, Millisecond(), 3);
            break;
        case 't':
            out += Hour() < 12 ? "AM" : "PM";
            break;
        default:
            break;
        }
    }
    return out;
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format,
                                                DateTimeKind kind) {
    // Fields absent from the format keep these defaults, so "HH:mm" alone gives a time on
    // 0001-01-01.
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool twelveHour = false;
    std::optional<bool> pm;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < format.size();) {
        // Text that does not match gives nullopt, but an unsupported format still throws
        // FormatError once parsing reaches the bad field.
        const Token token = NextToken(format, i);
        bool ok = true;
        switch (token.letter) {
        case 0:
            ok = pos < text.size() && text[pos] == token.literal;
            pos += ok ? 1 : 0;
            break;
        case 'y':
            ok = ReadDigits(text, pos, 4, year);
            break;
        case 'M':
            ok = ReadDigits(text, pos, token.count, month);
            break;
        case 'd':
            ok = ReadDigits(text, pos, token.count, day);
            break;
        case 'H':
            ok = ReadDigits(text, pos, token.count, hour);
            break;
        case 'h':
            ok = ReadDigits(text, pos, token.count, hour) && hour <= 12;
            twelveHour = true;
            break;
        case 'm':
            ok = ReadDigits(text, pos, token.count, minute);
            break;
        case 's':
            ok = ReadDigits(text, pos, token.count, second);
            break;
        case 'f':
            ok = ReadDigits(text, pos, 3, millisecond);
            break;
        case 't': {
            bool isPm = false;
            ok = ReadDesignator(text, pos, isPm);
            pm = isPm;
            break;
        }
        default:
            ok = false;
            break;
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    // Text left over after the format is used up counts as a mismatch.
    if (pos != text.size()) {
        return std::nullopt;
    }
    if (twelveHour) {
        // Turns 12 into 0 before adding the afternoon half: 12 AM is 0, 12 PM is 12 and 3 PM is
        // 15. Without a designator the hour is taken as AM.
        hour = hour % 12 + (pm.value_or(false) ? 12 : 0);
    }
    // Checks what the digit counts do not already limit, so the constructor below does not throw.
    // The month test must precede DaysInMonth here too.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return std::nullopt;
    }
    return DateTime(year, month, day, hour, minute, second, millisecond, kind);
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format, DateTimeKind kind) {
    std::optional<DateTime> parsed = TryParseExact(text, format, kind);
    if (!parsed) {
        throw FormatError("\"" + std::string(text) + "\" does not match the date format \"" +
                          std::string(format) + "\"");
    }
    return *parsed;
}

DateTime DateTime::UtcNow(const WallClock& clock) {
    return FromTimePoint(clock.UtcNow(), DateTimeKind::Utc);
}

DateTime DateTime::Now(const WallClock& clock) {
    // Marked Utc first, because ToLocalTime returns a Local value unshifted.
    return FromTimePoint(clock.UtcNow(), DateTimeKind::Utc).ToLocalTime(clock.LocalOffset());
}

// A shift by a zone offset stops at the ends of the range instead of failing.
DateTime DateTime::Shifted(std::int64_t ticks, DateTimeKind kind) const {
    // Tests the room left before adding, to avoid overflow. A value stopped at a limit does not
    // convert back to the original.
    const std::int64_t shifted = ticks > MaxTicks - m_ticks   ? MaxTicks
                                 : ticks < MinTicks - m_ticks ? MinTicks
                                                              : m_ticks + ticks;
    return DateTime(shifted, kind);
}

DateTime DateTime::ToLocalTime(std::chrono::minutes offset) const {
    if (m_kind == DateTimeKind::Local)
        return *this;
    // The offset is local time minus UTC: with +120 minutes, 10:00 becomes 12:00. ToUniversalTime
    // subtracts it again.
    return Shifted(offset.count() * TimeSpan::TicksPerMinute, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime(std::chrono::minutes offset) const {
    if (m_kind == DateTimeKind::Utc)
        return *this;
    return Shifted(-offset.count() * TimeSpan::TicksPerMinute, DateTimeKind::Utc);
}

DateTime DateTime::AtTimeOfDay(int hour, int minute, int second) const {
    // These limits keep the amount added below one day.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        OutOfRange("time of day out of range");
    return Date().AddTicks(hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                           second * TimeSpan::TicksPerSecond);
}

} // namespace engine
