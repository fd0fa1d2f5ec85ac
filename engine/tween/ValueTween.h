#pragma once
// ValueTween<T>: a tween record that moves one value of type T through a getter and a setter.
// TweenTraits<T> says how a value of T blends: the change from start to end, the value part way,
// and how an incremental loop moves the start on. Supported: float, double, int32, Vector2,
// Vector3, Quaternion (along the shorter arc), Color, and Euler angles (EulerTraits). Main thread only.

#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <class T> struct TweenTraits;

// Values with + and * by a float: floats, vectors.
template <class T> struct LinearTweenTraits {
    using Change = T;
    static Change Diff(const T& start, const T& end) { return end - start; }
    static T At(const T& start, const Change& change, float eased) { return start + change * eased; }
    static T Advance(const T& start, const Change& change, std::int64_t times) {
        return start + change * static_cast<float>(times);
    }
};
template <> struct TweenTraits<float> : LinearTweenTraits<float> {};
template <> struct TweenTraits<Vector2> : LinearTweenTraits<Vector2> {};
template <> struct TweenTraits<Vector3> : LinearTweenTraits<Vector3> {};

template <> struct TweenTraits<double> {
    using Change = double;
    static Change Diff(double start, double end) { return end - start; }
    static double At(double start, double change, float eased) {
        return start + change * static_cast<double>(eased);
    }
    static double Advance(double start, double change, std::int64_t times) {
        return start + change * static_cast<double>(times);
    }
};

// Whole numbers go to the nearest value on the way (half to even, the engine's rounding rule).
template <> struct TweenTraits<std::int32_t> {
    using Change = double;
    static Change Diff(std::int32_t start, std::int32_t end) {
        return static_cast<double>(end) - static_cast<double>(start);
    }
    static std::int32_t At(std::int32_t start, double change, float eased) {
        return Mathf::RoundToInt(static_cast<double>(start) + change * static_cast<double>(eased));
    }
    static std::int32_t Advance(std::int32_t start, double change, std::int64_t times) {
        return Mathf::RoundToInt(static_cast<double>(start) + change * static_cast<double>(times));
    }
};

template <> struct TweenTraits<Color> {
    using Change = Color;
    static Change Diff(const Color& start, const Color& end) {
        return {end.r - start.r, end.g - start.g, end.b - start.b, end.a - start.a};
    }
    static Color At(const Color& start, const Color& change, float eased) {
        return {start.r + change.r * eased, start.g + change.g * eased, start.b + change.b * eased,
                start.a + change.a * eased};
    }
    static Color Advance(const Color& start, const Color& change, std::int64_t times) {
        return At(start, change, static_cast<float>(times));
    }
};

// Rotations turn along the shorter arc; eases that overshoot carry on along the same circle.
template <> struct TweenTraits<Quaternion> {
    using Change = Quaternion; // the turn that takes start to end, applied after start
    static Change Diff(const Quaternion& start, const Quaternion& end) {
        Quaternion change = glm::inverse(start) * end;
        if (change.w < 0.0f)
            change = -change;
        return change;
    }
    static Quaternion At(const Quaternion& start, const Quaternion& change, float eased) {
        return glm::normalize(start * glm::slerp(Quaternion(1.0f, 0.0f, 0.0f, 0.0f), change, eased));
    }
    static Quaternion Advance(Quaternion start, const Quaternion& change, std::int64_t times) {
        for (std::int64_t i = 0; i < times; ++i)
            start = glm::normalize(start * change);
        return start;
    }
};

// How a tween to Euler angles turns: each angle the shorter way round (at most 180 degrees), or
// by the plain difference of the angles, which may be a whole turn or more.
enum class RotateMode : std::uint8_t { Shortest, Beyond360 };

template <RotateMode Mode> struct EulerTraits {
    using Change = Vector3;
    static Change Diff(const Vector3& start, const Vector3& end) {
        if constexpr (Mode == RotateMode::Shortest)
            return {Mathf::DeltaAngle(start.x, end.x), Mathf::DeltaAngle(start.y, end.y),
                    Mathf::DeltaAngle(start.z, end.z)};
        else
            return end - start;
    }
    static Vector3 At(const Vector3& start, const Vector3& change, float eased) {
        return start + change * eased;
    }
    // Kept within one turn so that an endless spin does not lose precision.
    static Vector3 Advance(const Vector3& start, const Vector3& change, std::int64_t times) {
        const Vector3 moved = start + change * static_cast<float>(times);
        return {Mathf::Repeat(moved.x, 360.0f), Mathf::Repeat(moved.y, 360.0f),
                Mathf::Repeat(moved.z, 360.0f)};
    }
};

namespace detail {

// The getter of a tween that was given its start.
struct NoGetter {};

// Getter and Setter are the caller's callables, stored as they are (no std::function), so a step
// costs one virtual call into a body that calls them directly.
template <class T, class Traits, class Getter, class Setter> class ValueTween final : public TweenCore {
public:
    // To the end from whatever the getter reads when the tween starts moving.
    ValueTween(Getter getter, Setter setter, const T& end)
        : m_start(end), m_setter(std::move(setter)), m_end(end), m_getter(std::move(getter)) {}
    // From a given start to the end.
    ValueTween(Setter setter, const T& start, const T& end)
        : m_start(start), m_setter(std::move(setter)), m_end(end), m_hasStart(true) {}

protected:
    void CaptureStart() override {
        if constexpr (!std::is_same_v<Getter, NoGetter>)
            if (!m_hasStart)
                m_start = m_getter();
        m_change = Traits::Diff(m_start, m_end);
    }
    void ApplyEased(float eased) override { m_setter(Traits::At(m_start, m_change, eased)); }
    void ApplyLegEnd(bool atStart) override {
        if (atStart)
            m_setter(m_start);
        else if (m_increments == 0)
            m_setter(m_end);
        else
            m_setter(Traits::At(m_start, m_change, 1.0f));
    }
    void AddChange(std::int64_t times) override {
        m_start = Traits::Advance(m_start, m_change, times);
        m_increments += times;
    }

private:
    // What a step reads comes first.
    T m_start;
    typename Traits::Change m_change{};
    Setter m_setter;
    T m_end;
    std::int64_t m_increments = 0;
    bool m_hasStart = false;
    [[no_unique_address]] Getter m_getter{};
};

} // namespace detail
} // namespace engine
