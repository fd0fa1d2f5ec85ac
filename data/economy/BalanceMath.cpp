/*
 * Implements the balance arithmetic done in double, sorting out NaN and limit cases before a value
 * is returned.
 */
#include "data/economy/BalanceMath.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace DudirIvazidazi::Managers {

void LogSumLimit(const char* owner, const char* what) {
    engine::Log::Warning(std::string(owner) + ": the " + what + " sum passes the limit; kept at the limit");
}

SaturatedSum<double> SaturatingAdd(double a, double b) {
    const double sum = a + b;
    if (std::isnan(sum))
        return {a, true};
    if (std::isinf(sum))
        return {sum > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max(), true};
    return {sum, false};
}

std::int64_t LevelMoneyCut(std::int64_t level, float percent) {
    // Negating the comparison also sends a NaN percent here, which a test for percent <= 0 would
    // let through.
    if (level <= 0 || !(percent > 0.0f))
        return 0;
    if (percent >= 100.0f)
        return level;
    // Below 100 % the exact product is below the level, so only rounding can reach it.
    const double product = static_cast<double>(level) * static_cast<double>(percent) / 100.0;
    // Level 5 at 50 % gives 2.5, rounded to 2; level 250 at 10 % gives 25.
    const std::int64_t cut = engine::Mathf::RoundToInt64(product);
    if (cut < 0)
        return 0;
    return cut > level ? level : cut;
}

} // namespace DudirIvazidazi::Managers
