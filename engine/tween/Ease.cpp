/*
 * Turns a progress value t into an eased value by evaluating the closed formula of the chosen
 * curve. EaseValue settles both ends first, so the formulas and their helpers only see t strictly
 * between 0 and 1. Many Out curves are the In curve turned around, 1 - In(1 - t), and the InOut
 * curves switch formula at t = 0.5. EaseName looks names up in the table built at the end.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/text/EnumNames.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;

float Power(float t, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i)
        result *= t;
    return result;
}

float InPower(float t, int exponent) {
    return Power(t, exponent);
}
float OutPower(float t, int exponent) {
    return 1.0f - Power(1.0f - t, exponent);
}
float InOutPower(float t, int exponent) {
    if (t < 0.5f)
        return Power(2.0f, exponent - 1) * Power(t, exponent);
    return 1.0f - Power(-2.0f * t + 2.0f, exponent) / 2.0f;
}

// The elastic phase shift for the amplitude and period: a quarter period at amplitude 1.
float ElasticShift(float period) {
    if (kElasticAmplitude <= 1.0f)
        return period / 4.0f;
    // With this shift the sine is -1 / amplitude at the wave's origin, so multiplied by the
    // amplitude it is exactly -1 there and the curves meet their end values. The argument of asin
    // is below 1 on this path.
    return period / kTwoPi * std::asin(1.0f / kElasticAmplitude);
}
// Raises amplitudes below 1 to 1, matching the quarter-period branch of ElasticShift; the two must
// change together.
float ElasticAmplitude() {
    return kElasticAmplitude < 1.0f ? 1.0f : kElasticAmplitude;
}

// Four parabolas with the same steepness. Since n is d squared, the first reaches 1 at t = 1 / d.
// Each later one is centred on the middle of its interval and lifted so that both edges touch 1:
// the second is 0.5 / d from centre to edge, giving 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float EaseValue(Ease ease, float t) {
    // Written as a negated comparison so that NaN lands here too. Fixing the ends matters because
    // some formulas miss them: InExpo at 0 would give 2^-10, not 0.
    if (!(t > 0.0f))
        return 0.0f; // also NaN
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack: {
        constexpr float c1 = kBackOvershoot;
        // Gives 1 at t = 1 for any c1. With a positive c1 it is negative until t = c1 / (c1 + 1),
        // so callers must accept results outside 0..1.
        return (c1 + 1.0f) * t * t * t - c1 * t * t;
    }
    case Ease::OutBack: {
        constexpr float c1 = kBackOvershoot;
        const float u = t - 1.0f;
        return 1.0f + (c1 + 1.0f) * u * u * u + c1 * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c2 = kBackOvershoot * 1.525f;
        if (t < 0.5f)
            return (4.0f * t * t * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f;
        const float u = 2.0f * t - 2.0f;
        // Both halves give 0.5 at the middle: here u is -1 and c2 cancels out, leaving (-1 + 2) /
        // 2.
        return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) / 2.0f;
    }
    case Ease::InElastic: {
        const float p = kElasticPeriod;
        const float u = t - 1.0f;
        return -(ElasticAmplitude() * std::exp2(10.0f * u) * std::sin((u - ElasticShift(p)) * kTwoPi / p));
    }
    case Ease::OutElastic: {
        const float p = kElasticPeriod;
        return ElasticAmplitude() * std::exp2(-10.0f * t) * std::sin((t - ElasticShift(p)) * kTwoPi / p) +
               1.0f;
    }
    case Ease::InOutElastic: {
        const float p = kElasticPeriod * 1.5f;
        // Spreads t over -1..1, so the wave grows up to u = 0 and decays after it; both branches
        // give 0.5 there.
        const float u = 2.0f * t - 1.0f;
        const float wave = std::sin((u - ElasticShift(p)) * kTwoPi / p);
        if (u < 0.0f)
            return -0.5f * ElasticAmplitude() * std::exp2(10.0f * u) * wave;
        return 0.5f * ElasticAmplitude() * std::exp2(-10.0f * u) * wave + 1.0f;
    }
    case Ease::InBounce:
        // The bounce is defined once, in its Out form; In mirrors it, and InOut runs each form at
        // double speed and half height.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that matches no case, which then eases linearly.
    return t;
}

// The names are listed once, in declaration order; kept here so that Ease.h stays light.
ENGINE_ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
                  InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
                  InOutExpo, InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic,
                  InOutElastic, InBounce, OutBounce, InOutBounce)

std::string_view EaseName(Ease ease) {
    // A linear search by value, so a value missing from the table yields "?" rather than an error.
    for (const EnumName<Ease>& entry : EnumNames(ease))
        if (entry.value == ease)
            return entry.name;
    return "?";
}

} // namespace engine
