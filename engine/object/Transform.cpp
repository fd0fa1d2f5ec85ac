#include "engine/object/Transform.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/Prefetch.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace engine {
namespace {

constexpr float kDegrees = 57.29577951308232f;
constexpr float kRadians = 0.017453292519943295f;

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    if (wrapped >= 360.0f)
        wrapped = 0.0f;
    return wrapped;
}

// translate(p) * mat4_cast(q) * scale(s), written out: the products with the zeros and ones of
// the translation and scale matrices are exact, so the columns are the same values.
glm::mat4 LocalMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const glm::mat3 turn = glm::mat3_cast(rotation);
    if (scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f) // most objects: a product by 1 is exact
        return glm::mat4(glm::vec4(turn[0], 0.0f), glm::vec4(turn[1], 0.0f), glm::vec4(turn[2], 0.0f),
                         glm::vec4(position, 1.0f));
    return glm::mat4(glm::vec4(turn[0] * scale.x, 0.0f), glm::vec4(turn[1] * scale.y, 0.0f),
                     glm::vec4(turn[2] * scale.z, 0.0f), glm::vec4(position, 1.0f));
}

// parent * local for two matrices whose last row is (0, 0, 0, 1), summed in the order of the
// general product (the left-out terms are exact zeros), so the values are the same. With SSE each
// lane does the same single multiplications and additions in the same order as the plain code, so
// both give the same bits; the plain code is the reference elsewhere.
#if defined(__SSE__)
__m128 Load(const glm::vec4& column) {
    return _mm_loadu_ps(&column.x);
}
// (a * x + b * y) + c * z, lane by lane.
__m128 Combine(__m128 a, __m128 b, __m128 c, const glm::vec4& weights) {
    const __m128 ab =
        _mm_add_ps(_mm_mul_ps(a, _mm_set1_ps(weights.x)), _mm_mul_ps(b, _mm_set1_ps(weights.y)));
    return _mm_add_ps(ab, _mm_mul_ps(c, _mm_set1_ps(weights.z)));
}
#endif

glm::mat4 AffineProduct(const glm::mat4& parent, const glm::mat4& local) {
    glm::mat4 product;
#if defined(__SSE__)
    const __m128 p0 = Load(parent[0]), p1 = Load(parent[1]), p2 = Load(parent[2]);
    for (glm::length_t column = 0; column < 3; ++column)
        _mm_storeu_ps(&product[column].x, Combine(p0, p1, p2, local[column]));
    _mm_storeu_ps(&product[3].x, _mm_add_ps(Combine(p0, p1, p2, local[3]), Load(parent[3])));
#else
    for (glm::length_t column = 0; column < 3; ++column)
        product[column] =
            parent[0] * local[column][0] + parent[1] * local[column][1] + parent[2] * local[column][2];
    product[3] = parent[0] * local[3][0] + parent[1] * local[3][1] + parent[2] * local[3][2] + parent[3];
#endif
    return product;
}

// matrix * (point, 1), as glm sums it: (m0 x + m1 y) + (m2 z + m3 1).
Vector3 MapPoint(const glm::mat4& matrix, const Vector3& point) {
#if defined(__SSE__)
    const __m128 low = _mm_add_ps(_mm_mul_ps(Load(matrix[0]), _mm_set1_ps(point.x)),
                                  _mm_mul_ps(Load(matrix[1]), _mm_set1_ps(point.y)));
    const __m128 high = _mm_add_ps(_mm_mul_ps(Load(matrix[2]), _mm_set1_ps(point.z)),
                                   _mm_mul_ps(Load(matrix[3]), _mm_set1_ps(1.0f)));
    alignas(16) float mapped[4];
    _mm_store_ps(mapped, _mm_add_ps(low, high));
    return {mapped[0], mapped[1], mapped[2]};
#else
    return Vector3(matrix * glm::vec4(point, 1.0f));
#endif
}

} // namespace

std::size_t Transform::childCount() const {
    return gameObject().ChildCount();
}
Transform& Transform::GetChild(std::size_t index) const {
    return gameObject().GetChild(index).transform();
}

const Transform::WorldCache& Transform::ComputeWorld() const {
    const glm::mat4 local = LocalMatrix(m_localPosition, m_localRotation, m_localScale);
    if (const Transform* up = parent()) {
        const WorldCache& above = up->World();
        up->m_kept.children = true;
        m_world.matrix = AffineProduct(above.matrix, local);
        m_world.rotation = glm::normalize(above.rotation * m_localRotation);
        m_world.scale = above.scale * m_localScale;
    } else {
        m_world.matrix = local;
        m_world.rotation = m_localRotation;
        m_world.scale = m_localScale;
    }
    m_kept.world = true;
    m_kept.inverse = false;
    return m_world;
}

void Transform::MarkWorldChanged() {
    // A transform without a kept matrix has none below it either, so the walk stops there.
    if (!m_kept.world)
        return;
    m_kept.world = false;
    ++m_worldStamp;
    if (m_watcher.watcher)
        m_watcher.watcher->OnWorldChanged(*this);
    if (!m_kept.children)
        return; // no child computed world values since they were last dropped
    m_kept.children = false;
    const GameObject& object = gameObject();
    for (std::size_t i = 0, count = object.ChildCount(); i < count; ++i)
        object.GetChild(i).transform().MarkWorldChanged();
}

void Transform::PrefetchChildLinks(int step) const {
    if (!m_kept.world || !m_kept.children)
        return;
    const OwnedList<GameObject>& children = gameObject().m_children;
    switch (step) {
    case 0:
        PrefetchLines(&children, sizeof(children));
        break;
    case 1:
        if (!children.empty())
            PrefetchLines(children.data(), children.size() * sizeof(children[0]));
        break;
    case 2:
        for (const auto& child : children)
            PrefetchLines(&child->m_transform, sizeof(child->m_transform));
        break;
    default:
        for (const auto& child : children)
            if (const Transform* below = child->m_transform)
                PrefetchLines(below->PlacementBytes(), below->PlacementByteCount());
        break;
    }
}

void Transform::MarkLayoutMoved() {
    m_layout.moved = true;
    for (Transform* up = parent(); up && !up->m_layout.movedBelow; up = up->parent())
        up->m_layout.movedBelow = true;
}

Vector3 Transform::position() const {
    const Transform* up = parent();
    return up ? up->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* up = parent();
    m_localPosition = up ? up->InverseTransformPoint(world) : world;
    MarkWorldChanged();
    if (!m_layout.moved)
        MarkLayoutMoved();
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* up = parent();
    m_localRotation = glm::normalize(up ? glm::inverse(up->rotation()) * world : world);
    MarkWorldChanged();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return MapPoint(localToWorldMatrix(), local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const WorldCache& kept = World();
    if (!m_kept.inverse) {
        m_inverse = glm::inverse(kept.matrix);
        m_kept.inverse = true;
    }
    return MapPoint(m_inverse, world);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 direction = target - position();
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    direction = glm::normalize(direction);
    Vector3 upHint = worldUp;
    if (std::abs(glm::dot(direction, glm::normalize(upHint))) > 0.9999f)
        upHint = std::abs(direction.z) < 0.9f ? Vector3Forward : Vector3Right;
    SetRotation(glm::quatLookAtLH(direction, upHint));
}

// normalize(angleAxis(y, up) * angleAxis(x, right) * angleAxis(z, forward)), written out with the
// three sines and cosines taken first. The zero components of the three turns are kept as the
// signed zeros angleAxis gives them (0 * sine) and every product is summed in the order of the
// general quaternion product, so the result has the same bits, zero signs included.
//
// A turn about one axis alone (the other two angles exactly +0, as most spins are) reduces to one
// sine and cosine: with the zeros worked through the product, the other components come out +0
// and the axis component is the sine, a zero sine as +0 (hence the "+ 0.0f").
Quaternion Transform::FromEuler(const Vector3& degrees) {
    const auto isPositiveZero = [](float angle) { return std::bit_cast<std::uint32_t>(angle) == 0u; };
    const bool noX = isPositiveZero(degrees.x), noY = isPositiveZero(degrees.y),
               noZ = isPositiveZero(degrees.z);
    if (noX && noY) {
        const float half = degrees.z * kRadians * 0.5f;
        return glm::normalize(Quaternion(std::cos(half), 0.0f, 0.0f, std::sin(half) + 0.0f));
    }
    if (noX && noZ) {
        const float half = degrees.y * kRadians * 0.5f;
        return glm::normalize(Quaternion(std::cos(half), 0.0f, std::sin(half) + 0.0f, 0.0f));
    }
    if (noY && noZ) {
        const float half = degrees.x * kRadians * 0.5f;
        return glm::normalize(Quaternion(std::cos(half), std::sin(half) + 0.0f, 0.0f, 0.0f));
    }
    const float halfX = degrees.x * kRadians * 0.5f;
    const float halfY = degrees.y * kRadians * 0.5f;
    const float halfZ = degrees.z * kRadians * 0.5f;
    const float sx = std::sin(halfX), cx = std::cos(halfX);
    const float sy = std::sin(halfY), cy = std::cos(halfY);
    const float sz = std::sin(halfZ), cz = std::cos(halfZ);
    const float zx = 0.0f * sx, zy = 0.0f * sy, zz = 0.0f * sz;
    // p = Ry * Rx with Ry = (cy; zy, sy, zy) and Rx = (cx; sx, zx, zx), as (w; x, y, z).
    const float pw = cy * cx - zy * sx - sy * zx - zy * zx;
    const float px = cy * sx + zy * cx + sy * zx - zy * zx;
    const float py = cy * zx + sy * cx + zy * sx - zy * zx;
    const float pz = cy * zx + zy * cx + zy * zx - sy * sx;
    // p * Rz with Rz = (cz; zz, zz, sz).
    return glm::normalize(
        Quaternion(pw * cz - px * zz - py * zz - pz * sz, pw * zz + px * cz + py * sz - pz * zz,
                   pw * zz + py * cz + pz * zz - px * sz, pw * sz + pz * cz + px * zz - py * zz));
}

Vector3 Transform::ToEuler(const Quaternion& rotation) {
    // rotation = Ry * Rx * Rz; read the angles back from its matrix (column-major m[col][row]).
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    float sinX = -m[2][1];
    float x, y, z;
    if (std::abs(sinX) > 0.99999f) {
        x = std::copysign(90.0f, sinX);
        y = std::atan2(-m[0][2], m[0][0]) * kDegrees;
        z = 0.0f;
    } else {
        x = std::asin(sinX) * kDegrees;
        y = std::atan2(m[2][0], m[2][2]) * kDegrees;
        z = std::atan2(m[0][1], m[1][1]) * kDegrees;
    }
    return {WrapDegrees(x), WrapDegrees(y), WrapDegrees(z)};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& object = gameObject();
    Engine& owner = object.engine();
    for (Transform* at = newParent; at; at = at->parent()) {
        if (at == this) {
            Log::Error("Cannot make " + object.name() + " a child of itself or of its own descendant.");
            return;
        }
    }
    if (newParent == parent())
        return;
    Scene* scene = object.scene();
    if (!scene && !newParent) {
        Log::Error("A template child cannot become a root: " + object.name());
        return;
    }
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    std::unique_ptr<GameObject> detached = owner.Detach(object);
    if (!detached)
        return;
    if (newParent) {
        detached->LinkParent(&newParent->gameObject());
        newParent->gameObject().m_children.push_back(std::move(detached));
    } else {
        owner.AttachRoot(std::move(detached), *scene);
    }
    MarkWorldChanged();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3One;
        SetLocalScale(Vector3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                              parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y,
                              parentScale.z != 0.0f ? worldScale.z / parentScale.z : worldScale.z));
    }
    owner.MarkListsDirty();
    owner.RefreshActivity(object);
}

} // namespace engine
