#pragma once
// Tweens of a Transform's placement: world or local position (whole or one axis), local scale,
// rotation as a quaternion or as Euler angles. Each starts from the value it finds when it
// starts moving, has the transform as its target (so the system's by-target calls reach it) and
// ends silently when the transform's object is destroyed. Main thread only.

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Transform;

// Which coordinate a one-axis tween moves; the other two stay whatever else sets them.
enum class Axis : std::uint8_t { X, Y, Z };

Tween TweenPosition(Transform& transform, const Vector3& end, float duration);
Tween TweenPosition(Transform& transform, Axis axis, float end, float duration);
Tween TweenLocalPosition(Transform& transform, const Vector3& end, float duration);
Tween TweenLocalPosition(Transform& transform, Axis axis, float end, float duration);
Tween TweenLocalScale(Transform& transform, const Vector3& end, float duration);
Tween TweenLocalScale(Transform& transform, float uniformEnd, float duration);
Tween TweenRotation(Transform& transform, const Quaternion& end, float duration);
Tween TweenLocalRotation(Transform& transform, const Quaternion& end, float duration);
// Euler angles in degrees; see RotateMode for the way round.
Tween TweenEulerAngles(Transform& transform, const Vector3& end, float duration,
                       RotateMode mode = RotateMode::Shortest);
Tween TweenLocalEulerAngles(Transform& transform, const Vector3& end, float duration,
                            RotateMode mode = RotateMode::Shortest);

} // namespace engine
