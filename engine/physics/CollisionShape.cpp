/*
 * Builds spheres, capsules and boxes as world-space shapes and answers overlap, nearest-point and
 * bounds queries on them. ShapesOverlap picks the test by core: two boxes go to the
 * separating-axis test, a box and a segment to SegmentMeetsBox, and other pairs compare their core
 * distance with the sum of the radii. Distances between cores stay squared all the way, so a limit
 * passed down must be squared too. Box rotations are expected to be unit quaternions.
 */
#include "engine/physics/CollisionShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Shared by checks in different units: squared lengths, the parallel test, the cosines in
// BoxesOverlap and the squared reach in ShapesOverlap. Changing it shifts all of them.
constexpr float kEpsilon = 1e-6f;

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& point) {
    const Vector3 ab = b - a;
    const float lengthSquared = Dot(ab, ab);
    // A segment no longer than 1e-6 counts as its first end, which keeps the division below away
    // from zero.
    if (lengthSquared <= kEpsilon * kEpsilon)
        return a;
    // For a = (0,0,0), b = (4,0,0) and point (6,1,0) this is 24 / 16 = 1.5, clamped to 1, so the
    // answer is b.
    const float t = std::clamp(Dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

Vector3 ClosestOnBox(const CollisionShape& box, const Vector3& point) {
    // In the box's own axes the nearest point is a plain clamp per axis. A point inside is not
    // changed by it, so its distance comes out as zero up to rounding.
    const Vector3 local = glm::inverse(box.rotation) * (point - box.a);
    const Vector3 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
    return box.a + box.rotation * clamped;
}

float SquaredDistanceToBox(const CollisionShape& box, const Vector3& point) {
    return SqrMagnitude(point - ClosestOnBox(box, point));
}

// Squared distance between segments p1q1 and p2q2 (closest points of two segments).
float SegmentSegmentSquared(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon)
        return SqrMagnitude(r);
    // The first segment is a point here: s stays 0 and p1 is projected onto the second.
    if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float bb = Dot(d1, d2);
            // Near zero for parallel segments, where many pairs are equally close; s = 0 is then
            // as good a start as another.
            const float denominator = a * e - bb * bb;
            s = denominator > kEpsilon ? std::clamp((bb * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (bb * s + f) / e;
            // The nearest point on the second line lies beyond an end: t is pinned to that end and
            // s solved again for it, as the old s belonged to another point.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((bb - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return SqrMagnitude((p1 + d1 * s) - (p2 + d2 * t));
}

// The distance from a point moving along a segment to a convex box is convex in the segment
// parameter, so a ternary search finds its minimum. atA and atB: the squared distances of the ends.
float SegmentBoxSquared(const Vector3& a, const Vector3& b, const CollisionShape& box, float atA, float atB) {
    float low = 0.0f, high = 1.0f;
    // Each round keeps two thirds of the range, so 40 rounds leave about 1e-7 of it, near float
    // precision. On a tie the minimum lies between m1 and m2, so either third may go.
    for (int i = 0; i < 40; ++i) {
        const float third = (high - low) / 3.0f;
        const float m1 = low + third, m2 = high - third;
        if (SquaredDistanceToBox(box, a + (b - a) * m1) <= SquaredDistanceToBox(box, a + (b - a) * m2))
            high = m2;
        else
            low = m1;
    }
    const float t = (low + high) * 0.5f;
    // The ends are included because the midpoint only approaches them; SegmentMeetsBox also relies
    // on the result never exceeding either.
    return std::min({SquaredDistanceToBox(box, a + (b - a) * t), atA, atB});
}

float SegmentBoxSquared(const Vector3& a, const Vector3& b, const CollisionShape& box) {
    return SegmentBoxSquared(a, b, box, SquaredDistanceToBox(box, a), SquaredDistanceToBox(box, b));
}

// True when the segment is surely farther than sqrt(limit) from the box: along one of the box's
// axes the segment lies wholly beyond the box by more than that, with room left for the rounding
// of the search (the projection on an axis is never longer than the distance itself).
bool SegmentClearOfBox(const Vector3& a, const Vector3& b, const CollisionShape& box, float limit) {
    const Quaternion toLocal = glm::inverse(box.rotation);
    const Vector3 localA = toLocal * (a - box.a);
    const Vector3 localB = toLocal * (b - box.a);
    float gap = 0.0f;
    float size = 0.0f;
    for (glm::length_t axis = 0; axis < 3; ++axis) {
        const float low = std::min(localA[axis], localB[axis]);
        const float high = std::max(localA[axis], localB[axis]);
        const float half = box.halfExtents[axis];
        // Positive only when the segment lies wholly past one face: with half = 1 and low = 3 the
        // gap is 2.
        gap = std::max({gap, low - half, -half - high});
        size = std::max({size, std::abs(a[axis]), std::abs(b[axis]), std::abs(box.a[axis]), half});
    }
    // The margin grows with the coordinates, as float rounding does: at 1000 it is 0.001 + 0.01 =
    // 0.011.
    const float clear = gap - (1e-3f + size * 1e-5f);
    // The sign is checked first because squaring a negative value would make it look like a real
    // distance.
    return clear > 0.0f && clear * clear > limit;
}

// Whether the segment comes within sqrt(limit) of the box, as the full search would answer: an
// end within reach or a segment surely out of reach settles it without the search.
bool SegmentMeetsBox(const Vector3& a, const Vector3& b, const CollisionShape& box, float limit) {
    const float atA = SquaredDistanceToBox(box, a);
    const float atB = SquaredDistanceToBox(box, b);
    if (atA <= limit || atB <= limit)
        return true; // the search's answer is at most either end's
    if (SegmentClearOfBox(a, b, box, limit))
        return false;
    return SegmentBoxSquared(a, b, box, atA, atB) <= limit;
}

// Separating-axis test of two oriented boxes (15 axes).
bool BoxesOverlap(const CollisionShape& first, const CollisionShape& second) {
    const glm::mat3 ra = glm::mat3_cast(first.rotation);
    const glm::mat3 rb = glm::mat3_cast(second.rotation);
    const Vector3& ea = first.halfExtents;
    const Vector3& eb = second.halfExtents;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Dot(ra[i], rb[j]);
            // For near-parallel edges the cross axis almost vanishes and both sides of its test
            // approach zero; the added epsilon stops rounding from reporting a false separation.
            absR[i][j] = std::abs(r[i][j]) + kEpsilon;
        }
    const Vector3 offset = second.a - first.a;
    const float t[3] = {Dot(offset, ra[0]), Dot(offset, ra[1]), Dot(offset, ra[2])};
    for (int i = 0; i < 3; ++i) {
        // Half the length of the second box's shadow on axis i of the first. For aligned boxes
        // with half sizes of 1, only an offset beyond about 2 separates them.
        const float radiusB = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + radiusB)
            return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float radiusA = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        // t holds the offset in the first box's axes, so column j of r turns it into the offset
        // along the second's axis j.
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > radiusA + eb[j])
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is the cross product of edge i and edge j. It needs no normalising, since
            // its length scales both sides of the comparison alike.
            const float radiusA = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float radiusB = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > radiusA + radiusB)
                return false;
        }
    }
    return true;
}

// Squared distance between the cores of two shapes of which at most one is a box.
float CoreDistanceSquared(const CollisionShape& first, const CollisionShape& second) {
    using Core = CollisionShape::Core;
    if (first.core == Core::Box)
        return second.core == Core::Point ? SquaredDistanceToBox(first, second.a)
                                          : SegmentBoxSquared(second.a, second.b, first);
    // Swapped once so that the branch above finds the box first.
    if (second.core == Core::Box)
        return CoreDistanceSquared(second, first);
    if (first.core == Core::Point && second.core == Core::Point)
        return SqrMagnitude(first.a - second.a);
    if (first.core == Core::Point)
        return SqrMagnitude(first.a - ClosestOnSegment(second.a, second.b, first.a));
    if (second.core == Core::Point)
        return SqrMagnitude(second.a - ClosestOnSegment(first.a, first.b, second.a));
    return SegmentSegmentSquared(first.a, first.b, second.a, second.b);
}

} // namespace

CollisionShape CollisionShape::Sphere(const Vector3& center, float sphereRadius) {
    CollisionShape shape;
    shape.core = Core::Point;
    shape.a = shape.b = center;
    shape.radius = std::max(0.0f, sphereRadius);
    return shape;
}

CollisionShape CollisionShape::Capsule(const Vector3& end0, const Vector3& end1, float capsuleRadius) {
    CollisionShape shape;
    shape.core = Core::Segment;
    shape.a = end0;
    shape.b = end1;
    shape.radius = std::max(0.0f, capsuleRadius);
    return shape;
}

CollisionShape CollisionShape::Box(const Vector3& center, const Quaternion& boxRotation,
                                   const Vector3& boxHalfExtents) {
    CollisionShape shape;
    shape.core = Core::Box;
    shape.a = shape.b = center;
    shape.rotation = boxRotation;
    // Negative half sizes would give ClosestOnBox a clamp with its lower limit above the upper
    // one. The radius keeps its default of 0.
    shape.halfExtents = glm::abs(boxHalfExtents);
    return shape;
}

Bounds CollisionShape::WorldBounds() const {
    switch (core) {
    case Core::Point:
        return Bounds(a, Vector3(radius * 2.0f));
    case Core::Segment: {
        const Vector3 grow(radius);
        return Bounds::FromMinMax(glm::min(a, b) - grow, glm::max(a, b) + grow);
    }
    case Core::Box: {
        const glm::mat3 axes = glm::mat3_cast(rotation);
        Vector3 reach(0.0f);
        // Absolute values add up the farthest corner per axis: half sizes of 1 turned 45 degrees
        // about z reach 0.707 + 0.707 = 1.414 along x.
        for (int i = 0; i < 3; ++i)
            reach += glm::abs(axes[i]) * halfExtents[i];
        Bounds bounds;
        bounds.center = a;
        bounds.extents = reach;
        return bounds;
    }
    }
    return Bounds(a, Vector3(0.0f));
}

Vector3 CollisionShape::ClosestPoint(const Vector3& point) const {
    if (core == Core::Box)
        return ClosestOnBox(*this, point);
    const Vector3 onCore = core == Core::Point ? a : ClosestOnSegment(a, b, point);
    const Vector3 away = point - onCore;
    const float distance = Magnitude(away);
    // Also covers a point exactly on the core, so the division below never sees a zero distance
    // while the radius is not negative.
    if (distance <= radius)
        return point;
    return onCore + away * (radius / distance);
}

bool ShapesOverlap(const CollisionShape& first, const CollisionShape& second) {
    if (first.core == CollisionShape::Core::Box && second.core == CollisionShape::Core::Box)
        return BoxesOverlap(first, second);
    const float reach = first.radius + second.radius;
    // The slack makes shapes that just touch count despite rounding: radii 1 and 2 give a limit of
    // about 9.000001.
    const float limit = reach * reach + kEpsilon;
    using Core = CollisionShape::Core;
    // The segment tests need only a yes or no, so they can often skip the search that
    // CoreDistanceSquared would run.
    if (first.core == Core::Box && second.core == Core::Segment)
        return SegmentMeetsBox(second.a, second.b, first, limit);
    if (second.core == Core::Box && first.core == Core::Segment)
        return SegmentMeetsBox(first.a, first.b, second, limit);
    return CoreDistanceSquared(first, second) <= limit;
}

} // namespace engine
