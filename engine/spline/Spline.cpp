/*
 * Turns a fraction of a curve's world length into a position and facing. The setters mark the
 * cached length table stale, and the next public query rebuilds it through Refresh, which also
 * notices that the object has moved. ParameterAt then looks the fraction up in that table to get a
 * curve parameter, SpanAt picks the four control points around it, and the cached matrix takes the
 * result into world space. ParameterAt reads the table as it stands, so Refresh has to come first.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/object/Transform.h"

namespace engine {
namespace {

// Gives p1 at t = 0 and p2 at t = 1, so neighbouring segments meet at their shared control point;
// p0 and p3 only bend the curve.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// The derivative by t, not normalised. It is half of p2 - p0 at t = 0 and half of p3 - p1 at t =
// 1, so the direction does not jump from one segment to the next.
Vector3 CatmullRomTangent(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                          float t) {
    return 0.5f * ((p2 - p0) + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (2.0f * t) +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * (3.0f * t * t));
}

double Clamp01(double value) {
    return value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
}

} // namespace

// The cache and revision are left at their defaults: the copy starts dirty and measures itself
// against its own transform.
Spline::Spline(const Spline& other)
    : ComponentOf<Spline>(other), m_points(other.m_points), m_closed(other.m_closed),
      m_samplesPerSegment(other.m_samplesPerSegment) {}

void Spline::SetPoints(std::vector<Vector3> points) {
    m_points = std::move(points);
    m_dirty = true;
    // Moves on even when the new points equal the old ones; SplinePositioner compares it to decide
    // whether to place its object again.
    ++m_revision;
}

void Spline::SetClosed(bool closed) {
    m_closed = closed;
    m_dirty = true;
    ++m_revision;
}

void Spline::SetSamplesPerSegment(int samples) {
    // ParameterAt and Refresh divide by this, so it must not reach 0.
    m_samplesPerSegment = std::max(1, samples);
    m_dirty = true;
    ++m_revision;
}

int Spline::SegmentCount() const {
    const int count = static_cast<int>(m_points.size());
    if (count < 2)
        return 0;
    // Four points make three segments when open and four when closed, the last one leading back to
    // the first point.
    return m_closed ? count : count - 1;
}

const Vector3& Spline::ControlPoint(int index) const {
    return m_points[static_cast<std::size_t>(index)];
}

// Control points around a segment; an open curve's ends get mirrored phantom points, so the
// curve leaves its first point toward the second and arrives straight at its last.
Vector3 Spline::ExtendedPoint(int index) const {
    const int count = static_cast<int>(m_points.size());
    // The remainder of a negative index is negative in C++, hence the second step: with 4 points,
    // -1 gives -1, then 3, the last point.
    if (m_closed)
        return ControlPoint(((index % count) + count) % count);
    if (index < 0)
        return 2.0f * ControlPoint(0) - ControlPoint(1);
    if (index >= count)
        return 2.0f * ControlPoint(count - 1) - ControlPoint(count - 2);
    return ControlPoint(index);
}

// Only for a curve with segments.
Spline::Span Spline::SpanAt(double parameter) const {
    const int segments = SegmentCount();
    // The curve's very end belongs to the last segment: with 3 segments, parameter 3.0 gives
    // segment 2 and t = 1.
    const int segment = std::clamp(static_cast<int>(std::floor(parameter)), 0, segments - 1);
    const float t = static_cast<float>(std::clamp(parameter - segment, 0.0, 1.0));
    const int count = static_cast<int>(m_points.size());
    if (segment >= 1 && segment + 2 < count) // inside an open or closed curve: no phantom points
        return {ControlPoint(segment - 1), ControlPoint(segment), ControlPoint(segment + 1),
                ControlPoint(segment + 2), t};
    return {ExtendedPoint(segment - 1), ExtendedPoint(segment), ExtendedPoint(segment + 1),
            ExtendedPoint(segment + 2), t};
}

Vector3 Spline::LocalPoint(double parameter) const {
    if (SegmentCount() == 0)
        return m_points.empty() ? Vector3(0.0f) : m_points.front();
    const Span span = SpanAt(parameter);
    return CatmullRom(span.p0, span.p1, span.p2, span.p3, span.t);
}

void Spline::Refresh() const {
    const Transform& place = transform();
    const std::uint32_t stamp = place.worldStamp();
    if (!m_dirty && stamp == m_cachedStamp)
        return; // the world matrix is the one the table was made from
    const glm::mat4 matrix = place.localToWorldMatrix();
    // Read again after fetching the matrix, so that the stored stamp belongs to that matrix.
    m_cachedStamp = place.worldStamp();
    // The stamp can move on while the matrix comes out the same; the table still holds then.
    if (!m_dirty && matrix == m_cachedMatrix)
        return;
    m_cachedMatrix = matrix;
    m_dirty = false;
    m_lastInterval = 0;
    m_cumulative.clear();
    m_length = 0.0;
    const int segments = SegmentCount();
    if (segments == 0)
        return;
    const int samples = segments * m_samplesPerSegment;
    m_cumulative.reserve(static_cast<std::size_t>(samples) + 1);
    Vector3 previous = Vector3(matrix * glm::vec4(LocalPoint(0.0), 1.0f));
    m_cumulative.push_back(0.0);
    for (int k = 1; k <= samples; ++k) {
        // With 32 samples per segment, k = 48 is parameter 1.5. Points are measured after the
        // matrix is applied, so the object's scale counts in the length.
        const double parameter = static_cast<double>(k) / m_samplesPerSegment;
        const Vector3 point = Vector3(matrix * glm::vec4(LocalPoint(parameter), 1.0f));
        m_length += static_cast<double>(Distance(point, previous));
        m_cumulative.push_back(m_length);
        previous = point;
    }
}

double Spline::ParameterAt(double percent) const {
    if (m_cumulative.size() < 2 || !(m_length > 0.0))
        return 0.0;
    const double distance = Clamp01(percent) * m_length;
    // The last table entry at or below the distance (the one before the first above it), looked
    // for first where the last lookup landed and in the interval after it.
    const std::size_t size = m_cumulative.size();
    // Stands for "not found" until the quick look or the binary search sets it.
    std::size_t index = size;
    for (std::size_t at = m_lastInterval; at < size && at <= m_lastInterval + 1; ++at)
        if (m_cumulative[at] <= distance && (at + 1 == size || m_cumulative[at + 1] > distance)) {
            index = at;
            break;
        }
    if (index == size) {
        auto above = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), distance);
        index = above == m_cumulative.begin() ? 0 : static_cast<std::size_t>(above - m_cumulative.begin()) - 1;
    }
    m_lastInterval = index;
    // At the full length the entry found is the last one, which has no successor; stepping back
    // one gives a fraction of 1 in the final interval.
    index = std::min(index, size - 2);
    const double span = m_cumulative[index + 1] - m_cumulative[index];
    // With entries 0, 1, 3 and a distance of 1.5, index is 1 and fraction 0.25; at 2 samples per
    // segment the parameter is 0.625. An interval of no length, from coincident points, gives 0
    // instead of dividing by zero.
    const double fraction = span > 0.0 ? std::clamp((distance - m_cumulative[index]) / span, 0.0, 1.0) : 0.0;
    return (static_cast<double>(index) + fraction) / m_samplesPerSegment;
}

double Spline::Length(double from, double to) const {
    Refresh();
    return std::abs(Clamp01(to) - Clamp01(from)) * m_length;
}

Vector3 Spline::EvaluatePosition(double percent) const {
    Refresh();
    if (m_points.empty())
        return transform().position();
    return Vector3(m_cachedMatrix * glm::vec4(LocalPoint(ParameterAt(percent)), 1.0f));
}

Quaternion Spline::EvaluateRotation(double percent) const {
    return Evaluate(percent).rotation;
}

SplineSample Spline::Evaluate(double percent) const {
    Refresh();
    SplineSample sample;
    sample.percent = Clamp01(percent);
    if (m_points.empty()) {
        sample.position = transform().position();
        sample.rotation = transform().rotation();
        sample.forward = transform().forward();
        return sample;
    }
    const double parameter = ParameterAt(percent);
    Vector3 local = m_points.front(), tangent = Vector3Forward;
    if (SegmentCount() > 0) {
        const Span span = SpanAt(parameter);
        local = CatmullRom(span.p0, span.p1, span.p2, span.p3, span.t);
        tangent = CatmullRomTangent(span.p0, span.p1, span.p2, span.p3, span.t);
    }
    sample.position = Vector3(m_cachedMatrix * glm::vec4(local, 1.0f));
    // The 3x3 part leaves out the translation, which must not affect a direction.
    Vector3 forward = Normalized(glm::mat3(m_cachedMatrix) * tangent);
    if (forward == Vector3Zero)
        forward = transform().forward(); // a curve of one point, or coincident points
    Vector3 upHint = Vector3Up;
    // A look rotation needs an up hint that is not parallel to forward, so a nearly vertical curve
    // takes another axis.
    if (std::abs(Dot(forward, upHint)) > 0.9999f)
        upHint = std::abs(forward.z) < 0.9f ? Vector3Forward : Vector3Right;
    sample.forward = forward;
    sample.rotation = glm::quatLookAtLH(forward, upHint);
    return sample;
}

double Spline::Travel(double from, double distance) const {
    Refresh();
    const double start = Clamp01(from);
    // Without length there is no share to add, so any move forward lands on the end and any move
    // back on the start.
    if (!(m_length > 0.0))
        return distance > 0.0 ? 1.0 : (distance < 0.0 ? 0.0 : start);
    return Clamp01(start + distance / m_length);
}

} // namespace engine
