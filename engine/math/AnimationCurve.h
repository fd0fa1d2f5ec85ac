#pragma once
// AnimationCurve: a keyframe curve, evaluated by cubic Hermite interpolation between keys with
// their in and out tangents. Before the first key it holds the first value, after the last key
// the last value; a curve without keys reads 0. Keys are kept sorted by time. A value; safe to
// read from any thread.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1): both tangents are the slope.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents: eases in and out between the two values.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    const std::vector<Keyframe>& keys() const { return m_keys; }
    void AddKey(const Keyframe& key);
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> m_keys;
};

} // namespace engine
