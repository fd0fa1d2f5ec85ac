#include "engine/text/TimeSpan.h"

#include <cmath>
#include <stdexcept>

namespace engine {

TimeSpan TimeSpan::FromUnits(double value, std::int64_t ticksPerUnit) {
    const double ticks = value * static_cast<double>(ticksPerUnit);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double Limit = 9223372036854775808.0;
    if (std::isnan(ticks) || !(ticks < Limit) || !(ticks >= -Limit)) {
        throw std::overflow_error("time span out of range");
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

} // namespace engine
