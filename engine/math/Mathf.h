#pragma once
// Scalar and Vector3 helpers in the style of common game engines: clamping, interpolation,
// smoothing steps, angle wrapping and the engine's one rounding rule (half to even).
// Stateless free functions; safe from any thread. Single precision unless a double overload
// is given; no fused or fast-math arithmetic is relied on.

#include "engine/math/Vector.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

template <typename T> constexpr T Clamp(T value, T min, T max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

// t is clamped to [0, 1]; the Unclamped forms extrapolate.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

// True when a and b differ by less than a millionth of the larger magnitude (or are both ~0).
bool Approximately(float a, float b);
// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// Steps current toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);

// Critically damped spring step toward target. velocity is read and updated. smoothTime is
// about the time to reach the target (at least 1e-4); maxSpeed limits the speed; the result never
// passes the target. deltaTime <= 0 returns current and leaves velocity alone.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = Infinity);

// Round half to even: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2. NaN and infinities come back unchanged.
float RoundHalfEven(float value);
double RoundHalfEven(double value);
// value * 10^decimals rounded half to even, divided back (2.125 to two decimals -> 2.12).
// decimals must be 0..15; other counts return value unchanged.
float Round(float value, int decimals);
double Round(double value, int decimals);
// Half to even into an integer; NaN gives 0, values past the range give its minimum or maximum.
std::int32_t RoundToInt(float value);
std::int32_t RoundToInt(double value);
std::int64_t RoundToInt64(double value);
// Floor, ceiling and truncation toward zero into int32 with the same saturation.
std::int32_t FloorToInt(float value);
std::int32_t CeilToInt(float value);
std::int32_t TruncToInt(double value);
// A 64-bit whole number held inside int32: past the range gives its minimum or maximum. Sums and
// products of 32-bit values are taken in 64 bits and brought back through this.
constexpr std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(Clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
}

// The wait before retry number `attempt` (0 for the first) of a doubling back-off: first x 2^attempt,
// never above `max`; a negative attempt counts as 0.
float DoublingDelay(float first, std::int32_t attempt, float max);

// t wrapped into [0, length); length <= 0 (or a NaN) gives 0. Inline: endless spins wrap their
// angles every frame.
inline float Repeat(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bounced between 0 and length.
float PingPong(float t, float length);
// The shortest signed angle in degrees from current to target, in (-180, 180].
float DeltaAngle(float current, float target);

} // namespace engine::Mathf
