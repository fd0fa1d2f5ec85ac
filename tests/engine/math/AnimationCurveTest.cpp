// Keyframe curves: Hermite between keys, the end values held outside them, keys kept in order.

#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

namespace {

TEST(AnimationCurve, EvaluatesBetweenKeysAndHoldsTheEndsOutside) {
    // The arguments go time, value, time, value: from 2 at time 0 to 4 at time 1, so 0.25 gives 2
    // + 0.25 * 2 = 2.5.
    const engine::AnimationCurve line = engine::AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 4.0f);
    // Flat at both keys: a quarter of the way along gives 3 * 0.25^2 - 2 * 0.25^3 = 0.15625. A NaN
    // time, tried on the line, yields the first key's value.
    const engine::AnimationCurve eased = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f);
    const struct {
        const engine::AnimationCurve* curve;
        float time;
        float value;
    } cases[] = {{&line, -1.0f, 2.0f},     {&line, 0.0f, 2.0f},
                 {&line, 0.25f, 2.5f},     {&line, 1.0f, 4.0f},
                 {&line, 3.0f, 4.0f},      {&eased, 1.0f, 0.5f},
                 {&eased, 0.5f, 0.15625f}, {&line, std::numeric_limits<float>::quiet_NaN(), 2.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.curve->Evaluate(c.time), c.value) << c.time;
    EXPECT_FLOAT_EQ(engine::AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, KeysStayInTimeOrder) {
    // Given in reverse, so the constructor has to sort; AddKey then has to insert between the two.
    engine::AnimationCurve curve({{1.0f, 10.0f}, {0.0f, 0.0f}});
    curve.AddKey({0.5f, 5.0f});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.keys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
}

} // namespace
