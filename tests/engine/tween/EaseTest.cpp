/*
 * Compares EaseValue with a table of reference points, one row for each Ease enumerator. The
 * parameterized tests run once per row and check the curve's inner points, its exact ends and the
 * clamping of time. A separate test ties the table to the enum, so an ease without a row makes the
 * suite fail instead of going untested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Reference values of the classic curves at t = 0.1, 0.25, 0.5, 0.75, 0.9, worked out in double
// precision from the textbook formulas (Back overshoot 1.70158, Elastic period 0.3).
struct EaseCase {
    Ease ease;
    // Curve values in the order of kTimes; the two arrays are matched by index.
    float expected[5];
};

// 0.5 is where the InOut curves pass from their first half to their second.
constexpr float kTimes[5] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};

// Rows must follow the order of the enum, which EveryEaseIsInTheTable checks by index. For most
// families InOut at 0.25 is half of In at 0.5, as with Quad: 0.25 / 2 = 0.125. Back and Elastic
// break this pattern (-0.0877 / 2 is not -0.0997), so their InOut rows cannot be derived from the
// In rows.
constexpr EaseCase kCases[] = {
    {Ease::Linear, {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}},
    {Ease::InSine, {0.0123116594f, 0.0761204675f, 0.292893219f, 0.617316568f, 0.843565535f}},
    {Ease::OutSine, {0.156434465f, 0.382683432f, 0.707106781f, 0.923879533f, 0.987688341f}},
    {Ease::InOutSine, {0.0244717419f, 0.146446609f, 0.5f, 0.853553391f, 0.975528258f}},
    {Ease::InQuad, {0.01f, 0.0625f, 0.25f, 0.5625f, 0.81f}},
    {Ease::OutQuad, {0.19f, 0.4375f, 0.75f, 0.9375f, 0.99f}},
    {Ease::InOutQuad, {0.02f, 0.125f, 0.5f, 0.875f, 0.98f}},
    {Ease::InCubic, {0.001f, 0.015625f, 0.125f, 0.421875f, 0.729f}},
    {Ease::OutCubic, {0.271f, 0.578125f, 0.875f, 0.984375f, 0.999f}},
    {Ease::InOutCubic, {0.004f, 0.0625f, 0.5f, 0.9375f, 0.996f}},
    {Ease::InQuart, {0.0001f, 0.00390625f, 0.0625f, 0.31640625f, 0.6561f}},
    {Ease::OutQuart, {0.3439f, 0.68359375f, 0.9375f, 0.99609375f, 0.9999f}},
    {Ease::InOutQuart, {0.0008f, 0.03125f, 0.5f, 0.96875f, 0.9992f}},
    {Ease::InQuint, {1e-05f, 0.0009765625f, 0.03125f, 0.237304688f, 0.59049f}},
    {Ease::OutQuint, {0.40951f, 0.762695312f, 0.96875f, 0.999023438f, 0.99999f}},
    {Ease::InOutQuint, {0.00016f, 0.015625f, 0.5f, 0.984375f, 0.99984f}},
    {Ease::InExpo, {0.001953125f, 0.00552427173f, 0.03125f, 0.176776695f, 0.5f}},
    {Ease::OutExpo, {0.5f, 0.823223305f, 0.96875f, 0.994475728f, 0.998046875f}},
    {Ease::InOutExpo, {0.001953125f, 0.015625f, 0.5f, 0.984375f, 0.998046875f}},
    {Ease::InCirc, {0.00501256289f, 0.0317541634f, 0.133974596f, 0.338562172f, 0.564110106f}},
    {Ease::OutCirc, {0.435889894f, 0.661437828f, 0.866025404f, 0.968245837f, 0.994987437f}},
    {Ease::InOutCirc, {0.0101020514f, 0.0669872981f, 0.5f, 0.933012702f, 0.989897949f}},
    {Ease::InBack, {-0.01431422f, -0.0641365625f, -0.0876975f, 0.182590312f, 0.59117202f}},
    {Ease::OutBack, {0.40882798f, 0.817409688f, 1.0876975f, 1.06413656f, 1.01431422f}},
    {Ease::InOutBack, {-0.037518552f, -0.0996818437f, 0.5f, 1.09968184f, 1.03751855f}},
    {Ease::InElastic, {0.001953125f, -0.00552427173f, -0.015625f, 0.0883883476f, -0.25f}},
    {Ease::OutElastic, {1.25f, 0.911611652f, 1.015625f, 1.00552427f, 0.998046875f}},
    {Ease::InOutElastic, {0.000339156597f, 0.0119694444f, 0.5f, 0.988030556f, 0.999660843f}},
    {Ease::InBounce, {0.011875f, 0.02734375f, 0.234375f, 0.52734375f, 0.924375f}},
    {Ease::OutBounce, {0.075625f, 0.47265625f, 0.765625f, 0.97265625f, 0.988125f}},
    {Ease::InOutBounce, {0.03f, 0.1171875f, 0.5f, 0.8828125f, 0.97f}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EaseCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* out) {
    *out << EaseName(c.ease);
}

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

// The tolerance is absolute and leaves room for single-precision rounding in the powers and sines.
TEST_P(EaseCurve, MatchesTheReferenceCurve) {
    const EaseCase& c = GetParam();
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(EaseValue(c.ease, kTimes[i]), c.expected[i], 2e-6f) << "t = " << kTimes[i];
}

// The ends are compared exactly, because a tween must stop on its target. The bare formula for
// InExpo gives 2^-10 at time 0, about 0.00098, so the ends cannot be left to the formulas alone.
TEST_P(EaseCurve, StartsAtZeroEndsAtOneAndClampsTime) {
    const Ease ease = GetParam().ease;
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 2.0f), 1.0f);
    // NaN fails every ordered comparison and would slip through a simple clamp; it has to count as
    // the start.
    EXPECT_EQ(EaseValue(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseCurve, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EaseCase>& testInfo) {
                             // The ease's name becomes part of the test name, so it must be unique
                             // and made of letters, digits or underscores.
                             return std::string(EaseName(testInfo.param.ease));
                         });

TEST(Ease, EveryEaseIsInTheTable) {
    // The last enumerator bounds the enum: a new ease needs a row above.
    const auto last = static_cast<int>(Ease::InOutBounce);
    // ASSERT, not EXPECT: with fewer rows than enumerators the loop below would read past the end
    // of the table.
    ASSERT_EQ(std::size(kCases), static_cast<std::size_t>(last + 1));
    for (int i = 0; i <= last; ++i)
        EXPECT_EQ(kCases[i].ease, static_cast<Ease>(i));
}

TEST(Ease, NamesAreTheEnumeratorsAndAnUnlistedValueIsMarked) {
    EXPECT_EQ(EaseName(Ease::Linear), "Linear");
    EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
    EXPECT_EQ(EaseName(Ease::InOutBounce), "InOutBounce");
    // 200 is no enumerator, so the lookup must give the marker and not read outside its names.
    EXPECT_EQ(EaseName(static_cast<Ease>(200)), "?");
}

TEST(Ease, DefaultIsOutQuad) {
    // A changed default shows up only here, since the curve tests name their ease explicitly.
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

} // namespace
} // namespace engine
