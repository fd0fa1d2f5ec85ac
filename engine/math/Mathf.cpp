#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine::Mathf {
namespace {

template <typename T> T RoundEven(T value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const T floor = std::floor(value);
    const T diff = value - floor; // exact for binary floating point
    if (diff > T(0.5)) {
        return floor + T(1);
    }
    if (diff < T(0.5)) {
        return floor;
    }
    return std::fmod(floor, T(2)) == T(0) ? floor : floor + T(1);
}

template <typename Int, typename T> Int Saturate(T rounded) {
    if (std::isnan(rounded)) {
        return 0;
    }
    // The limits of Int as T: -2^(n-1) exactly, and 2^(n-1), the first value past the maximum.
    const T low = static_cast<T>(std::numeric_limits<Int>::min());
    const T high = -low;
    if (rounded < low) {
        return std::numeric_limits<Int>::min();
    }
    if (rounded >= high) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(rounded);
}

template <typename T> T RoundDecimals(T value, int decimals) {
    if (decimals < 0 || decimals > 15 || !std::isfinite(value)) {
        return value;
    }
    T power = 1;
    for (int i = 0; i < decimals; ++i) {
        power *= T(10);
    }
    return RoundEven(value * power) / power;
}

} // namespace

float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

bool Approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = SqrMagnitude(toTarget);
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    const float distance = std::sqrt(sqrDistance);
    return current + toTarget / distance * maxDistanceDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - targetIn;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrLength = SqrMagnitude(change);
    if (sqrLength > maxChange * maxChange) {
        change = change / std::sqrt(sqrLength) * maxChange;
    }
    const Vector3 target = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    if (Dot(targetIn - current, output - targetIn) > 0.0f) {
        output = targetIn;
        velocity = (output - targetIn) / deltaTime;
    }
    return output;
}

float RoundHalfEven(float value) {
    return RoundEven(value);
}
double RoundHalfEven(double value) {
    return RoundEven(value);
}
float Round(float value, int decimals) {
    return RoundDecimals(value, decimals);
}
double Round(double value, int decimals) {
    return RoundDecimals(value, decimals);
}
std::int32_t RoundToInt(float value) {
    return Saturate<std::int32_t>(RoundEven(value));
}
std::int32_t RoundToInt(double value) {
    return Saturate<std::int32_t>(RoundEven(value));
}
std::int64_t RoundToInt64(double value) {
    return Saturate<std::int64_t>(RoundEven(value));
}
std::int32_t FloorToInt(float value) {
    return Saturate<std::int32_t>(std::floor(value));
}
std::int32_t CeilToInt(float value) {
    return Saturate<std::int32_t>(std::ceil(value));
}
std::int32_t TruncToInt(double value) {
    return Saturate<std::int32_t>(std::trunc(value));
}

float DoublingDelay(float first, std::int32_t attempt, float max) {
    // 2^31 already passes any float limit a caller gives; the exponent stays small for ldexp.
    return std::min(std::ldexp(first, std::clamp(attempt, 0, 31)), max);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

} // namespace engine::Mathf
