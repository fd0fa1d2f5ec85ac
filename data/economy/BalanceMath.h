#pragma once
// Balance arithmetic shared by the money, currency and energy managers: additions that saturate at
// the type's limits instead of wrapping, the level-money cut, and the energy clamp. Functions of
// their arguments (SumOrLimit also logs a sum that stopped at a limit); any thread.

#include <cstdint>
#include <limits>
#include <type_traits>

namespace DudirIvazidazi::Managers {

// The result of a saturating addition and whether it had to stop at a limit.
template <class T> struct SaturatedSum {
    T value{};
    bool saturated = false;
};

// a + b, stopping at the type's minimum or maximum instead of wrapping around.
template <class T>
requires std::is_integral_v<T> && std::is_signed_v<T>
constexpr SaturatedSum<T> SaturatingAdd(T a, T b) {
    T result{};
    if (!__builtin_add_overflow(a, b, &result))
        return {result, false};
    return {b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min(), true};
}

// a + b for balances kept as doubles: an infinite sum stops at the largest finite value of its
// sign; a sum that is not a number (a NaN operand, or opposite infinities) keeps a unchanged.
SaturatedSum<double> SaturatingAdd(double a, double b);

// The warning for a balance of the manager named `owner` that stopped at a limit; it names the
// balance (`what`) and quotes no value.
void LogSumLimit(const char* owner, const char* what);

// balance + amount without wrapping, for the manager named `owner`; a sum that stops at a limit is
// logged with LogSumLimit.
template <class T> T SumOrLimit(T balance, T amount, const char* owner, const char* what) {
    const SaturatedSum<T> sum = SaturatingAdd(balance, amount);
    if (sum.saturated)
        LogSumLimit(owner, what);
    return sum.value;
}

// The amount that cutting `percent` per cent off `level` removes: level × percent / 100 in double
// precision, rounded half to even, kept within [0, level]. 100 % (or more) always removes all of
// it; a level at or below 0, a negative percent or one that is not a number removes nothing.
std::int64_t LevelMoneyCut(std::int64_t level, float percent);

} // namespace DudirIvazidazi::Managers
