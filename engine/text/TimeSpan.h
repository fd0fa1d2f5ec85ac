#pragma once
// A signed time interval in 100 ns ticks. Components (Days, Hours, ...) are truncated toward zero
// and carry the interval's sign; totals are fractional. Plain value type; safe from any thread.
// Building from a double raises std::overflow_error when the result leaves the 64-bit tick range
// or the value is NaN.

#include <compare>
#include <cstdint>

namespace engine {

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}
    // Whole components; the result may not leave the tick range (not checked, as in constexpr use).
    constexpr TimeSpan(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                       std::int64_t milliseconds = 0)
        : m_ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                  seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan FromWholeMilliseconds(std::int64_t ms) {
        return TimeSpan(ms * TicksPerMillisecond);
    }
    // value * unit, truncated toward zero to a whole tick.
    static TimeSpan FromDays(double value) { return FromUnits(value, TicksPerDay); }
    static TimeSpan FromHours(double value) { return FromUnits(value, TicksPerHour); }
    static TimeSpan FromMinutes(double value) { return FromUnits(value, TicksPerMinute); }
    static TimeSpan FromSeconds(double value) { return FromUnits(value, TicksPerSecond); }
    static TimeSpan FromMilliseconds(double value) { return FromUnits(value, TicksPerMillisecond); }

    constexpr std::int64_t Ticks() const { return m_ticks; }
    constexpr std::int32_t Days() const { return static_cast<std::int32_t>(m_ticks / TicksPerDay); }
    constexpr std::int32_t Hours() const { return static_cast<std::int32_t>((m_ticks / TicksPerHour) % 24); }
    constexpr std::int32_t Minutes() const {
        return static_cast<std::int32_t>((m_ticks / TicksPerMinute) % 60);
    }
    constexpr std::int32_t Seconds() const {
        return static_cast<std::int32_t>((m_ticks / TicksPerSecond) % 60);
    }
    constexpr std::int32_t Milliseconds() const {
        return static_cast<std::int32_t>((m_ticks / TicksPerMillisecond) % 1000);
    }

    constexpr double TotalDays() const {
        return static_cast<double>(m_ticks) / static_cast<double>(TicksPerDay);
    }
    constexpr double TotalHours() const {
        return static_cast<double>(m_ticks) / static_cast<double>(TicksPerHour);
    }
    constexpr double TotalMinutes() const {
        return static_cast<double>(m_ticks) / static_cast<double>(TicksPerMinute);
    }
    constexpr double TotalSeconds() const {
        return static_cast<double>(m_ticks) / static_cast<double>(TicksPerSecond);
    }
    constexpr double TotalMilliseconds() const {
        return static_cast<double>(m_ticks) / static_cast<double>(TicksPerMillisecond);
    }

    constexpr TimeSpan operator-() const { return TimeSpan(-m_ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(m_ticks + other.m_ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(m_ticks - other.m_ticks); }
    constexpr TimeSpan Duration() const { return TimeSpan(m_ticks < 0 ? -m_ticks : m_ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    static TimeSpan FromUnits(double value, std::int64_t ticksPerUnit);

    std::int64_t m_ticks = 0;
};

} // namespace engine
