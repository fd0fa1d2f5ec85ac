#pragma once
// CollisionShape: a collider's shape in world space, as a core (a point, a segment or an
// oriented box) grown by a radius: a sphere is a point plus radius, a capsule a segment plus
// radius, a box has radius 0. Values only; the geometry functions are pure and thread-safe.

#include "engine/math/Vector.h"
#include "engine/physics/Bounds.h"

namespace engine {

struct CollisionShape {
    enum class Core : unsigned char { Point, Segment, Box };
    Core core = Core::Point;
    // Point: a. Segment: a to b. Box: centre a, orientation rotation, half sizes halfExtents.
    Vector3 a{0.0f};
    Vector3 b{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 halfExtents{0.0f};
    float radius = 0.0f;

    static CollisionShape Sphere(const Vector3& center, float radius);
    static CollisionShape Capsule(const Vector3& end0, const Vector3& end1, float radius);
    static CollisionShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);

    // The world axis-aligned box around the shape.
    Bounds WorldBounds() const;
    // The nearest point of the shape (surface or inside) to point; a point inside is returned as is.
    Vector3 ClosestPoint(const Vector3& point) const;
};

// True when the two shapes touch or overlap.
bool ShapesOverlap(const CollisionShape& first, const CollisionShape& second);

} // namespace engine
