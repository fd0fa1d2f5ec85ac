#pragma once
// TimeService: conversions between dates and seconds or milliseconds counted from
// TimeStartingPoint (1970-01-01 00:00:00, kind unspecified), and the short countdown texts of
// time spans. TimeConverter: the developers' date <-> seconds converter. Stateless conversions,
// safe from any thread; texts in the invariant culture. Dates out of range raise std::out_of_range.

#include <cstdint>
#include <string>

#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

namespace engine {
class Engine;
}

namespace Services::Time {

class TimeService {
public:
    TimeService() = delete;

    static engine::DateTime TimeStartingPoint() {
        return engine::DateTime::UnixEpoch(engine::DateTimeKind::Unspecified);
    }

    // Seconds from the starting point, fraction kept; the kind tag is ignored.
    static double ConvertDateTimeToDouble(const engine::DateTime& time);
    // The starting point plus the seconds, to the nearest millisecond (halves away from zero).
    static engine::DateTime ConvertSecondsToDateTime(double seconds);
    static engine::DateTime ConvertMillisecondsToDateTime(std::int64_t milliseconds);
    static engine::TimeSpan TimeSpanFromStartingPoint(const engine::DateTime& time);

    // "{0}d {1}h", "{0}h {1}m", "{0}m {1}s" or "{0}s": the first branch whose total is at least 1.
    static std::string GetSimpleTimeString(const engine::TimeSpan& timeSpan);
    // "{0}d {1}h  {2}m", "{0}h {1}m {2}s", "{0}m {1}s" or "{0}s".
    static std::string GetTimeString(const engine::TimeSpan& timeSpan);
};

class TimeConverter {
public:
    static constexpr const char* FormatDate = "yyyy/M/d h:mm tt";

    std::string date;
    double time = 0.0;

    // time = whole seconds from the starting point to date (0001-01-01 when date does not parse).
    void FromStringToDouble();
    void FromDoubleToString();
    // date and time from the engine's UTC clock.
    void GetUtcNow(const engine::Engine& engine);
};

} // namespace Services::Time
