#pragma once
// Spline: a curve through control points given in its object's own space (Catmull-Rom, open or
// closed), evaluated in world space at a fraction 0..1 of its length (arc-length parametrised).
// An arc-length table is cached and rebuilt when the points or the object's placement change.
// Main thread only; evaluation from other threads is not safe (the cache is rebuilt lazily).

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace engine {

// A point of the curve: where it is, which way it runs, and the fraction it was taken at.
struct SplineSample {
    Vector3 position{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    double percent = 0.0;
};

class Spline final : public ComponentOf<Spline> {
public:
    Spline() = default;
    Spline(const Spline& other);

    // Control points in the object's own space. With none the curve is the object's position;
    // with one it is that point; with two or more it passes through each of them in order.
    void SetPoints(std::vector<Vector3> points);
    const std::vector<Vector3>& points() const { return m_points; }
    // A closed curve runs on from the last point back to the first.
    void SetClosed(bool closed);
    bool closed() const { return m_closed; }
    // Curve samples per segment of the arc-length table (at least 1; default 32).
    void SetSamplesPerSegment(int samples);
    // Changes whenever the points or settings change (not the placement: see the transform's
    // world stamp).
    std::uint64_t revision() const { return m_revision; }

    // World length of the part between two fractions (each clamped to 0..1).
    double Length(double from = 0.0, double to = 1.0) const;
    // Fractions are clamped to 0..1; a fraction is a share of the length.
    Vector3 EvaluatePosition(double percent) const;
    // Forward along the curve's direction, up as close to world +Y as it can be.
    Quaternion EvaluateRotation(double percent) const;
    SplineSample Evaluate(double percent) const;
    // The fraction reached by moving `distance` world units from `from` (negative goes back),
    // held inside 0..1.
    double Travel(double from, double distance) const;

private:
    void Refresh() const;
    // The four control points around a segment and the local t of a curve parameter.
    struct Span {
        Vector3 p0, p1, p2, p3;
        float t;
    };
    Span SpanAt(double parameter) const;
    // Curve parameter (segment index + local t) in the object's own space.
    Vector3 LocalPoint(double parameter) const;
    double ParameterAt(double percent) const;
    int SegmentCount() const;
    const Vector3& ControlPoint(int index) const;
    Vector3 ExtendedPoint(int index) const;

    std::vector<Vector3> m_points;
    bool m_closed = false;
    int m_samplesPerSegment = 32;

    std::uint64_t m_revision = 0;
    mutable bool m_dirty = true;
    mutable glm::mat4 m_cachedMatrix{0.0f};
    // The transform's world stamp when m_cachedMatrix was read: while it reads the same, the
    // matrix has not changed.
    mutable std::uint32_t m_cachedStamp = 0;
    // The table interval the last lookup landed in; a follower moves on a little each frame, so
    // the next lookup looks there and in the next one first.
    mutable std::size_t m_lastInterval = 0;
    mutable std::vector<double> m_cumulative; // world length up to each table sample
    mutable double m_length = 0.0;
};

} // namespace engine
