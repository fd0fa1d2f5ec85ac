/*
 * Checks the scalar and vector math helpers against tables of worked values, with most weight on
 * the edges: ties in rounding, results that do not fit an integer, NaN, empty ranges and zero time
 * steps. Exact comparison is used where the result is representable or computed by the same
 * operations, and a tolerance where rounding may differ. The SmoothDamp tests carry a velocity
 * from call to call, since the function both reads and updates it.
 */
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace engine {
namespace {

// NaN equals nothing, itself included, so a NaN result has to be checked with isnan and not with
// EXPECT_EQ.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(Mathf, RoundHalfToEven) {
    struct Case {
        double value;
        double expected;
    };
    // Ties go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4. The comparison treats
    // -0.0 and 0.0 as equal, so the row for -0.4 does not settle the sign of the zero.
    const Case cases[] = {
        {2.5, 2},       {3.5, 4},
        {-2.5, -2},     {-3.5, -4},
        {0.5, 0},       {1.5, 2},
        {7.5, 8},       {2.4, 2},
        {2.6, 3},       {-0.4, 0},
        {-0.6, -1},     {0.0, 0},
        {1e300, 1e300}, {4503599627370495.5, 4503599627370496.0}, // largest half-integer double
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundHalfEven(c.value), c.expected) << c.value;
        // The float overload gets the same table. The cast itself turns 4503599627370495.5 into
        // the whole number 4503599627370496, so that row checks that a large whole float is left
        // as it is.
        EXPECT_EQ(Mathf::RoundHalfEven(static_cast<float>(c.value)), static_cast<float>(c.expected))
            << c.value;
    }
    EXPECT_TRUE(std::isnan(Mathf::RoundHalfEven(NaN)));
}

TEST(Mathf, RoundToDecimalsHalfToEven) {
    // 2.125 is exact in binary, so scaling gives a true tie, 212.5, which goes to the even 212.
    EXPECT_EQ(Mathf::Round(2.125, 2), 2.12);
    EXPECT_EQ(Mathf::Round(0.375, 2), 0.38); // 37.5 after scaling, up to even
    EXPECT_EQ(Mathf::Round(2.135, 2), 2.13); // 2.135 is stored as 2.13499...
    EXPECT_EQ(Mathf::Round(12.5, 0), 12.0);
    EXPECT_EQ(Mathf::Round(1.25f, 1), 1.2f);
    EXPECT_EQ(Mathf::Round(3.0, 2), 3.0);
    // A negative number of decimals returns the value unchanged; it does not round to tens.
    EXPECT_EQ(Mathf::Round(3.14159, -1), 3.14159);
}

TEST(Mathf, RoundToIntSaturates) {
    struct Case {
        float value;
        std::int32_t expected;
    };
    // 2147483520 is the largest float below 2^31 and still converts exactly. The next float is
    // 2^31 itself, one more than an int32 can hold, so it is clamped to the maximum. NaN has no
    // nearest integer and becomes 0.
    const Case cases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {-2.5f, -2},
        {-0.5f, 0},
        {2147483520.0f, 2147483520},
        {2147483648.0f, std::numeric_limits<std::int32_t>::max()},
        {-2147483648.0f, std::numeric_limits<std::int32_t>::min()},
        {-1e20f, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<std::int32_t>::max()},
        {NaN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(Mathf::RoundToInt(2147483647.4), 2147483647);
    // The tie rounds to the even 2147483648, which no longer fits, so the clamp has to come after
    // the rounding.
    EXPECT_EQ(Mathf::RoundToInt(2147483647.5), std::numeric_limits<std::int32_t>::max());
    // The int64 maximum is about 9.22e18, so this value is beyond it.
    EXPECT_EQ(Mathf::RoundToInt64(9.3e18), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Mathf::RoundToInt64(-4.5), -4);
    // Floor goes down and not toward zero, so -0.5 gives -1 where RoundToInt gives 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    EXPECT_EQ(Mathf::CeilToInt(NaN), 0);
}

TEST(Mathf, WholeNumbersAndTruncationsSaturateInto32Bits) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Also proves that the clamp works in a constant expression. The maximum is widened to 64 bits
    // before the addition, as adding 1 in 32 bits would overflow.
    static_assert(Mathf::ClampToInt32(std::int64_t{kMax} + 1) == kMax);
    const std::pair<std::int64_t, std::int32_t> wholes[] = {
        {0, 0},
        {-7, -7},
        {kMax, kMax},
        {kMin, kMin},
        {std::int64_t{kMax} + 1, kMax},
        {std::int64_t{kMin} - 1, kMin},
        {std::numeric_limits<std::int64_t>::max(), kMax},
        {std::numeric_limits<std::int64_t>::min(), kMin},
    };
    for (const auto& [value, expected] : wholes)
        EXPECT_EQ(Mathf::ClampToInt32(value), expected) << value;
    // The fraction is dropped toward zero, so -2.9 gives -2 and not -3; values beyond the range
    // saturate and NaN gives 0.
    const std::pair<double, std::int32_t> truncations[] = {
        {2.9, 2},    {-2.9, -2},   {2147483647.9, kMax},
        {3e9, kMax}, {-3e9, kMin}, {std::numeric_limits<double>::infinity(), kMax},
        {NaN, 0},
    };
    for (const auto& [value, expected] : truncations)
        EXPECT_EQ(Mathf::TruncToInt(value), expected) << value;
}

TEST(Mathf, ClampLerpInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    // Lerp holds its factor to 0..1, so a factor of 2 stops at the end value; the unclamped form
    // goes on to 10 + 2 * 10 = 30.
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f); // no division by zero
    EXPECT_EQ(Mathf::Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), 0.5f), Vector3(1, 2, 3));
}

TEST(Mathf, ApproximatelySignMoveTowards) {
    // The sum rounds to the float right after 1. The tolerance grows with the operands: a gap of
    // 0.5 passes at a million, while 0.0001 is too much at 1.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    // Zero counts as positive; the result is never 0 for it.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // Only 1 is left to go, so a step of 3 lands on the target and does not pass it.
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 4.0f), -4.0f);
    // The target is 5 away (3, 4, 0), so a step of 2.5 covers half of each component.
    EXPECT_EQ(Mathf::MoveTowards(Vector3Zero, Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2.0f, 0.0f));
    EXPECT_EQ(Mathf::MoveTowards(Vector3Zero, Vector3(3, 4, 0), 10.0f), Vector3(3, 4, 0));
}

TEST(Mathf, RepeatPingPongDeltaAngle) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    // The result stays within the length even for negative input: -1 wraps to 3 - 1 = 2, unlike
    // fmod, which would keep the sign.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f); // no modulo by zero
    // The value climbs to 2 and comes back down, so 3.5 lies at 4 - 3.5 = 0.5.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.0f, 2.0f), 1.0f);
    // The short way round crosses 360, giving +20 and not -340. A half turn comes out as +180, and
    // 540 wraps to the same.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
}

TEST(Mathf, SmoothDampFirstStepMatchesFormula) {
    // omega = 2 / 0.3, x = omega * dt, exp = 1 / (1 + x + 0.48 x^2 + 0.235 x^3)
    const float dt = 1.0f / 60.0f;
    const float omega = 2.0f / 0.3f;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Current minus target, so it is negative while the value has to rise.
    const float change = 0.0f - 10.0f;
    const float temp = (omega * change) * dt;
    const float expectedVelocity = (0.0f - omega * temp) * exp;
    const float expected = 10.0f + (change + temp) * exp;
    float velocity = 0.0f;
    // Compared exactly, so the formula above must keep the same order of operations as the
    // function; regrouping the terms could change the last bit.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f, dt), expected);
    EXPECT_EQ(velocity, expectedVelocity);

    Vector3 velocity3 = Vector3Zero;
    const Vector3 step = Mathf::SmoothDamp(Vector3Zero, Vector3(10, 0, 0), velocity3, 0.3f, dt);
    EXPECT_FLOAT_EQ(step.x, expected);
    EXPECT_FLOAT_EQ(velocity3.x, expectedVelocity);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    Vector3 position = Vector3Zero;
    Vector3 velocity3 = Vector3Zero;
    const Vector3 goal(3.0f, -4.0f, 12.0f);
    for (int frame = 0; frame < 600; ++frame) {
        value = Mathf::SmoothDamp(value, 5.0f, velocity, 0.1f, 0.05f);
        position = Mathf::SmoothDamp(position, goal, velocity3, 0.3f, 1.0f / 30.0f);
        ASSERT_LE(value, 5.0f);
        // The dot product turns negative once the position lies beyond the goal along its
        // direction; the small slack is for rounding.
        ASSERT_GE(Dot(goal - position, goal), -1e-3f); // never past the goal
    }
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    EXPECT_NEAR(Distance(position, goal), 0.0f, 1e-3f);
    // Fast motion toward the target stops on it instead of passing it.
    velocity = 100.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.3f, 0.1f), 1.0f);
    // The velocity is cleared along with the stop, so the next call does not carry the old speed
    // past the target.
    EXPECT_EQ(velocity, 0.0f);
    velocity3 = Vector3(0, 0, 100);
    EXPECT_EQ(Mathf::SmoothDamp(Vector3Zero, Vector3Forward, velocity3, 0.3f, 0.1f), Vector3Forward);
    EXPECT_EQ(velocity3, Vector3Zero);
}

TEST(Mathf, SmoothDampSpeedLimitAndZeroStep) {
    float velocity = 0.0f;
    // The limit allows a change of 10 * 1.0 = 10, far less than the 1000 asked for.
    const float first = Mathf::SmoothDamp(0.0f, 1000.0f, velocity, 1.0f, 0.1f, 10.0f);
    // With the change clamped to maxSpeed * smoothTime the step is that of a target 10 away.
    float reference = 0.0f;
    EXPECT_EQ(first, Mathf::SmoothDamp(0.0f, 10.0f, reference, 1.0f, 0.1f));
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(4.0f, 4.0f, velocity, 0.3f, 0.0f), 4.0f);
    EXPECT_EQ(velocity, 2.0f); // a zero step divides by nothing and changes nothing
    Vector3 velocity3(1, 1, 1);
    EXPECT_EQ(Mathf::SmoothDamp(Vector3One, Vector3Zero, velocity3, 0.3f, 0.0f), Vector3One);
    EXPECT_FALSE(std::isnan(velocity3.x));
}

TEST(Vector3Helpers, BasicsAndAxes) {
    EXPECT_EQ(Distance(Vector3(1, 2, 3), Vector3(4, 6, 3)), 5.0f);
    EXPECT_EQ(Magnitude(Vector3(0, 3, 4)), 5.0f);
    EXPECT_EQ(Normalized(Vector3(0, 0, 5)), Vector3Forward);
    EXPECT_EQ(Normalized(Vector3Zero), Vector3Zero);
    // A vector this short has no dependable direction and is treated like the zero vector.
    EXPECT_EQ(Normalized(Vector3(1e-7f, 0, 0)), Vector3Zero);
    EXPECT_EQ(Dot(Vector3Up, Vector3Right), 0.0f);
    // Left-handed with +Y up and +Z forward, as in common game engines: up x forward = right.
    EXPECT_EQ(Cross(Vector3Up, Vector3Forward), Vector3Right);
    EXPECT_EQ(Vector3One, Vector3(1, 1, 1));
}

} // namespace
} // namespace engine
