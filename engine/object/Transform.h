#pragma once
// Transform: position, rotation and scale of a GameObject, relative to its parent. Every object
// has exactly one, as its first component, and it cannot be removed. World values are computed
// from the parent chain when read. Euler angles are in degrees, applied Z, then X, then Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace engine {

class Transform final : public ComponentOf<Transform> {
public:
    Transform() = default;
    Transform(const Transform&) = default;

    Transform* parent() const;
    // Reparents, keeping the world position, rotation and scale when worldPositionStays is true,
    // else the local ones. nullptr makes the object a root of its current scene. Activity hooks
    // run when the move changes whether the object is active in the hierarchy.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;

    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position) { m_localPosition = position; }
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation) { m_localRotation = glm::normalize(rotation); }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale) { m_localScale = scale; }
    Vector3 localEulerAngles() const { return ToEuler(m_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { m_localRotation = FromEuler(degrees); }

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(FromEuler(degrees)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3Forward; }
    Vector3 right() const { return rotation() * Vector3Right; }
    Vector3 up() const { return rotation() * Vector3Up; }

    glm::mat4 localToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

    // Moves in world space.
    void Translate(const Vector3& offset) { SetPosition(position() + offset); }
    // Turns by Euler degrees about the local axes.
    void Rotate(const Vector3& degrees) { SetLocalRotation(m_localRotation * FromEuler(degrees)); }
    // Turns so that forward points at the target, with up as close to worldUp as it can be.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3Up);

    static Quaternion FromEuler(const Vector3& degrees);
    // Angles in [0, 360).
    static Vector3 ToEuler(const Quaternion& rotation);

private:
    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_localScale{1.0f};
};

} // namespace engine
