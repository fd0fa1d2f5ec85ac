/*
 * Checks the balance arithmetic at its rounding points and at the ends of the number ranges.
 * LevelMoneyCut takes a percentage of a level's money, and SaturatingAdd adds 64-bit, 32-bit or
 * double amounts and returns the sum with a flag that tells whether it had to be limited. The
 * integer cases are table rows run through a loop, which prints the operands so that a failure
 * names its row. The tests share only the limit constants and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "data/economy/BalanceMath.h"

using namespace DudirIvazidazi::Managers;

namespace {

constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

struct CutCase {
    std::int64_t level;
    float percent;
    std::int64_t cut;
};

// Rounding half up would turn 2.5 into 3; half to even gives 2, while 3.5 still gives 4. The
// percentage acts as if held between 0 and 100, so 150 and infinity take the whole level, and -5
// and NaN take nothing. A negative level also gives 0.
TEST(LevelMoneyCut, RoundsHalfToEvenAndStaysWithinTheLevel) {
    const CutCase cases[] = {
        {3, 50.0f, 2},  // 1.5 -> 2
        {10, 25.0f, 2}, // 2.5 -> 2
        {7, 50.0f, 4},  // 3.5 -> 4
        {5, 50.0f, 2},  // 2.5 -> 2
        {1, 50.0f, 0},  // 0.5 -> 0
        {1000, 10.0f, 100},
        {999, 33.0f, 330}, // 329.67
        {0, 50.0f, 0},
        {0, 100.0f, 0},
        {5368718, 100.0f, 5368718},
        {5368719, 100.0f, 5368719}, // float32 would leave 1 behind
        {123456789012345, 100.0f, 123456789012345},
        {kMax64, 100.0f, kMax64},
        {kMax64 - 1, 100.0f, kMax64 - 1},
        {10, 150.0f, 10},
        {10, -5.0f, 0},
        {10, 0.0f, 0},
        {10, std::numeric_limits<float>::quiet_NaN(), 0},
        {10, std::numeric_limits<float>::infinity(), 10},
        {-5, 50.0f, 0},
    };
    for (const CutCase& c : cases)
        EXPECT_EQ(LevelMoneyCut(c.level, c.percent), c.cut) << c.level << " at " << c.percent << " %";
}

// Only the bounds are checked here. As a double, kMax64 rounds up to 2^63, one past the largest
// int64, so a cut calculated there could leave the range.
TEST(LevelMoneyCut, NeverExceedsTheLevelNearTheTopOfTheRange) {
    for (const float percent : {99.0f, 99.999f, 50.0f}) {
        const std::int64_t cut = LevelMoneyCut(kMax64, percent);
        EXPECT_GE(cut, 0);
        EXPECT_LE(cut, kMax64);
    }
}

TEST(SaturatingAdd, StopsAtTheLimitsInsteadOfWrapping) {
    struct Case64 {
        std::int64_t a, b, sum;
        bool saturated;
    };
    // The flag means that the limit was passed, not reached: kMax64 - 1 plus 1 lands on the limit
    // and stays unflagged, while kMax64 plus 1 is flagged with the same value.
    const Case64 cases64[] = {
        {1, 2, 3, false},
        {5, -7, -2, false},
        {kMax64, 1, kMax64, true},
        {kMax64 - 1, 1, kMax64, false},
        {kMax64, kMax64, kMax64, true},
        {kMin64, -1, kMin64, true},
        {0, kMin64, kMin64, false},
        {kMax64, kMin64, -1, false},
    };
    for (const Case64& c : cases64) {
        const auto result = SaturatingAdd(c.a, c.b);
        EXPECT_EQ(result.value, c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(result.saturated, c.saturated) << c.a << " + " << c.b;
    }
    struct Case32 {
        std::int32_t a, b, sum;
        bool saturated;
    };
    const Case32 cases32[] = {
        {kMax32, 1, kMax32, true},
        {kMin32, -1, kMin32, true},
        {kMax32 - 10, 10, kMax32, false},
        {100, -50, 50, false},
    };
    for (const Case32& c : cases32) {
        const auto result = SaturatingAdd(c.a, c.b);
        EXPECT_EQ(result.value, c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(result.saturated, c.saturated) << c.a << " + " << c.b;
    }
}

TEST(SaturatingAdd, DoublesStayFiniteAndANaNKeepsTheBalance) {
    const double big = std::numeric_limits<double>::max();
    // Compared with the same double sum, which is not exactly 0.3.
    EXPECT_EQ(SaturatingAdd(0.1, 0.2).value, 0.1 + 0.2);
    EXPECT_FALSE(SaturatingAdd(0.1, 0.2).saturated);

    const auto up = SaturatingAdd(big, big);
    EXPECT_EQ(up.value, big);
    EXPECT_TRUE(up.saturated);
    const auto down = SaturatingAdd(-big, -big);
    EXPECT_EQ(down.value, -big);
    EXPECT_TRUE(down.saturated);

    // The first operand is the balance. A NaN amount leaves it at 2.5 but still raises the flag,
    // so the caller can tell that the addition was not carried out.
    const auto nan = SaturatingAdd(2.5, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(nan.value, 2.5);
    EXPECT_TRUE(nan.saturated);
    const auto inf = SaturatingAdd(2.5, std::numeric_limits<double>::infinity());
    EXPECT_EQ(inf.value, big);
    EXPECT_TRUE(inf.saturated);
}

} // namespace
