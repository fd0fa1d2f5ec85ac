/*
 * Builds tweens that move one part of a Transform's placement. The public functions choose a pair
 * of small lambdas, one reading the value and one writing it, and pass them to Make, which wraps
 * them in a ValueTween record, ties that record to the transform and hands it to the TweenSystem
 * of the transform's engine. The Euler forms first go through Euler and MakeEuler, which turn the
 * rotate mode and the space into a traits type and a lambda pair. The start value is read later,
 * through the getter, when the tween starts moving.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// The lambdas hold a raw pointer: the record is bound to the transform's life and never calls
// them once the transform is destroyed.
template <class T, class Traits = TweenTraits<T>, class Get, class SetValue>
Tween Make(Transform& transform, Get get, SetValue set, const T& end, float duration) {
    // Both wrappers capture by value, since they live on in the record after this call returns.
    Transform* target = &transform;
    auto getter = [target, get] { return get(*target); };
    auto setter = [target, set](const T& value) { set(*target, value); };
    TweenSystem& tweens = TweenSystem::Of(transform.gameObject().engine());
    // The lambda types are part of the record type, so the accessors are called directly, without
    // a std::function between.
    auto core = tweens.MakeRecord<detail::ValueTween<T, Traits, decltype(getter), decltype(setter)>>(
        std::move(getter), std::move(setter), end);
    // Binding and hints are set before Add, because the move below gives the record away.
    core->SetTarget(transform);
    core->hotTarget = transform.PlacementBytes();
    core->hotTargetSize = transform.PlacementByteCount();
    core->hotTransform = &transform;
    return tweens.Add(std::move(core), duration);
}

// The enumerators double as subscripts (X 0, Y 1, Z 2), so reordering Axis would move the wrong
// coordinate.
int Index(Axis axis) {
    return static_cast<int>(axis);
}

// Local and world need separate returns: their lambdas have different types and so make different
// records.
template <class Traits>
Tween MakeEuler(Transform& transform, bool local, const Vector3& end, float duration) {
    if (local)
        return Make<Vector3, Traits>(
            transform, [](Transform& t) { return t.localEulerAngles(); },
            [](Transform& t, const Vector3& degrees) { t.SetLocalEulerAngles(degrees); }, end, duration);
    return Make<Vector3, Traits>(
        transform, [](Transform& t) { return t.eulerAngles(); },
        [](Transform& t, const Vector3& degrees) { t.SetEulerAngles(degrees); }, end, duration);
}

// Traits are a compile-time choice, so the runtime mode is branched on here; whatever is not
// Beyond360 takes the shortest way.
Tween Euler(Transform& transform, bool local, const Vector3& end, float duration, RotateMode mode) {
    if (mode == RotateMode::Beyond360)
        return MakeEuler<EulerTraits<RotateMode::Beyond360>>(transform, local, end, duration);
    return MakeEuler<EulerTraits<RotateMode::Shortest>>(transform, local, end, duration);
}

} // namespace

Tween TweenPosition(Transform& transform, const Vector3& end, float duration) {
    return Make<Vector3>(
        transform, [](Transform& t) { return t.position(); },
        [](Transform& t, const Vector3& value) { t.SetPosition(value); }, end, duration);
}

Tween TweenPosition(Transform& transform, Axis axis, float end, float duration) {
    const int i = Index(axis);
    return Make<float>(
        transform, [i](Transform& t) { return t.position()[i]; },
        [i](Transform& t, float value) {
            // The whole position is read again at each step and one coordinate replaced, so tweens
            // on X and Y of one transform can run together without undoing each other.
            Vector3 position = t.position();
            position[i] = value;
            t.SetPosition(position);
        },
        end, duration);
}

Tween TweenLocalPosition(Transform& transform, const Vector3& end, float duration) {
    return Make<Vector3>(
        transform, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, const Vector3& value) { t.SetLocalPosition(value); }, end, duration);
}

Tween TweenLocalPosition(Transform& transform, Axis axis, float end, float duration) {
    const int i = Index(axis);
    return Make<float>(
        transform, [i](Transform& t) { return t.localPosition()[i]; },
        [i](Transform& t, float value) {
            // Same read, replace and write as for the world position, but in the parent's space.
            Vector3 position = t.localPosition();
            position[i] = value;
            t.SetLocalPosition(position);
        },
        end, duration);
}

Tween TweenLocalScale(Transform& transform, const Vector3& end, float duration) {
    return Make<Vector3>(
        transform, [](Transform& t) { return t.localScale(); },
        [](Transform& t, const Vector3& value) { t.SetLocalScale(value); }, end, duration);
}

// Delegates to the vector overload, so the three axes each run from their own start to the same
// end.
Tween TweenLocalScale(Transform& transform, float uniformEnd, float duration) {
    return TweenLocalScale(transform, Vector3(uniformEnd), duration);
}

Tween TweenRotation(Transform& transform, const Quaternion& end, float duration) {
    return Make<Quaternion>(
        transform, [](Transform& t) { return t.rotation(); },
        [](Transform& t, const Quaternion& value) { t.SetRotation(value); }, end, duration);
}

Tween TweenLocalRotation(Transform& transform, const Quaternion& end, float duration) {
    return Make<Quaternion>(
        transform, [](Transform& t) { return t.localRotation(); },
        [](Transform& t, const Quaternion& value) { t.SetLocalRotation(value); }, end, duration);
}

Tween TweenEulerAngles(Transform& transform, const Vector3& end, float duration, RotateMode mode) {
    return Euler(transform, false, end, duration, mode);
}

Tween TweenLocalEulerAngles(Transform& transform, const Vector3& end, float duration, RotateMode mode) {
    return Euler(transform, true, end, duration, mode);
}

} // namespace engine
