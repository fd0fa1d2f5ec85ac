/*
 * Converts dates to and from an offset from one fixed starting point, and turns time spans into
 * short texts. All date conversions go through TimeStartingPoint, so both directions agree on the
 * origin. TimeConverter builds on them to keep a text and a number of seconds, each derivable from
 * the other.
 */
#include "core/time/TimeService.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/loop/Engine.h"
#include "engine/text/Format.h"

namespace Services::Time {

using engine::DateTime;
using engine::TimeSpan;

double TimeService::ConvertDateTimeToDouble(const DateTime& time) {
    return TimeSpanFromStartingPoint(time).TotalSeconds();
}

DateTime TimeService::ConvertSecondsToDateTime(double seconds) {
    return TimeStartingPoint().AddSeconds(seconds);
}

DateTime TimeService::ConvertMillisecondsToDateTime(std::int64_t milliseconds) {
    // Bounds the input on both sides so that the multiplication into ticks below cannot overflow;
    // a date that is still out of range is left to AddTicks.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / TimeSpan::TicksPerMillisecond;
    if (milliseconds > limit || milliseconds < -limit)
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    return TimeStartingPoint().AddTicks(milliseconds * TimeSpan::TicksPerMillisecond);
}

TimeSpan TimeService::TimeSpanFromStartingPoint(const DateTime& time) {
    return time - TimeStartingPoint();
}

std::string TimeService::GetSimpleTimeString(const TimeSpan& span) {
    // The totals choose the form and the parts fill it in: 25 hours total more than one day and
    // give "1d 1h", while 90 seconds give "1m 30s".
    if (span.TotalDays() >= 1)
        return engine::Format("{0}d {1}h", span.Days(), span.Hours());
    if (span.TotalHours() >= 1)
        return engine::Format("{0}h {1}m", span.Hours(), span.Minutes());
    if (span.TotalMinutes() >= 1)
        return engine::Format("{0}m {1}s", span.Minutes(), span.Seconds());
    return engine::Format("{0}s", span.Seconds());
}

std::string TimeService::GetTimeString(const TimeSpan& span) {
    if (span.TotalDays() >= 1)
        return engine::Format("{0}d {1}h  {2}m", span.Days(), span.Hours(), span.Minutes());
    if (span.TotalHours() >= 1)
        return engine::Format("{0}h {1}m {2}s", span.Hours(), span.Minutes(), span.Seconds());
    if (span.TotalMinutes() >= 1)
        return engine::Format("{0}m {1}s", span.Minutes(), span.Seconds());
    return engine::Format("{0}s", span.Seconds());
}

void TimeConverter::FromStringToDouble() {
    const DateTime parsed = DateTime::TryParseExact(date, FormatDate).value_or(DateTime());
    // A text that does not parse therefore gives -62135596800, the seconds from 1970 back to
    // 0001-01-01.
    time = std::trunc(TimeService::ConvertDateTimeToDouble(parsed));
}

void TimeConverter::FromDoubleToString() {
    // The format has no seconds, so a round trip loses them: 90 becomes "1970/1/1 12:01 AM", which
    // converts back to 60.
    date = TimeService::ConvertSecondsToDateTime(time).ToString(FormatDate);
}

void TimeConverter::GetUtcNow(const engine::Engine& engine) {
    date = DateTime::FromTimePoint(engine.Clock().UtcNow()).ToString(FormatDate);
    time = std::trunc(TimeService::ConvertDateTimeToDouble(DateTime::FromTimePoint(engine.Clock().UtcNow())));
}

} // namespace Services::Time
