#pragma once
// Balance arithmetic shared by the money, currency and energy managers: additions that saturate at
// the type's limits instead of wrapping, the level-money cut, and the energy clamp. Pure functions
// of their arguments; any thread.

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

// The 32-bit view of a 64-bit balance: the value, or the nearest 32-bit bound outside that range.
constexpr std::int32_t SaturateTo32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// a + b for balances kept as doubles: an infinite sum stops at the largest finite value of its
// sign; a sum that is not a number (a NaN operand, or opposite infinities) keeps a unchanged.
SaturatedSum<double> SaturatingAdd(double a, double b);

// The amount that cutting `percent` per cent off `level` removes: level × percent / 100 in double
// precision, rounded half to even, kept within [0, level]. 100 % (or more) always removes all of
// it; a level at or below 0, a negative percent or one that is not a number removes nothing.
std::int64_t LevelMoneyCut(std::int64_t level, float percent);

} // namespace DudirIvazidazi::Managers
