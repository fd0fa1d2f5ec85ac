#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"

namespace engine {
namespace {

// Moves that land this close to the end count as arriving (sums of frame steps round).
constexpr double kEndTolerance = 1e-9;

} // namespace

SplineFollower::SplineFollower(const SplineFollower& other)
    : ComponentOf<SplineFollower>(other), m_spline(other.m_spline), m_followSpeed(other.m_followSpeed),
      m_applyRotation(other.m_applyRotation), m_following(other.m_following),
      m_endReported(other.m_endReported), m_clipFrom(other.m_clipFrom), m_percent(other.m_percent) {}

void SplineFollower::SetSpline(Spline* spline) {
    m_spline = Handle<Spline>(spline);
    m_percent = m_clipFrom;
    m_endReported = false;
}

void SplineFollower::SetClipFrom(double fraction) {
    m_clipFrom = std::clamp(fraction, 0.0, 1.0);
    if (m_percent < m_clipFrom) {
        m_percent = m_clipFrom;
        m_endReported = false;
    }
}

void SplineFollower::SetPercent(double fraction) {
    m_percent = std::clamp(fraction, m_clipFrom, 1.0);
    if (m_percent < 1.0 - kEndTolerance)
        m_endReported = false;
}

void SplineFollower::AddEndReachedListener(EndReachedListener listener) {
    if (std::find(m_endReached.begin(), m_endReached.end(), listener) != m_endReached.end())
        return;
    m_endReached.push_back(std::move(listener));
    if (m_reporting.capacity() < m_endReached.size())
        m_reporting.reserve(m_endReached.capacity()); // the end report's snapshot, made now
}

void SplineFollower::RemoveEndReachedListener(const EndReachedListener& listener) {
    std::erase(m_endReached, listener);
}

void SplineFollower::Update() {
    Spline* spline = m_spline.Get();
    if (!m_following || !spline)
        return;
    const double step = static_cast<double>(m_followSpeed) * static_cast<double>(engine().time().deltaTime);
    m_percent = std::max(m_clipFrom, spline->Travel(m_percent, step));
    if (m_percent >= 1.0 - kEndTolerance)
        m_percent = 1.0;
    ApplyPose();
    if (m_percent >= 1.0 && !m_endReported)
        ReportEnd();
}

void SplineFollower::ApplyPose() {
    const SplineSample sample = m_spline->Evaluate(m_percent);
    transform().SetPosition(sample.position);
    if (m_applyRotation)
        transform().SetRotation(sample.rotation);
}

void SplineFollower::ReportEnd() {
    m_endReported = true;
    // A snapshot: listeners added by a listener wait for the next arrival; removed ones are skipped.
    // It is taken into storage kept from the last report (a report made inside this one, if any,
    // takes fresh storage).
    std::vector<EndReachedListener> listeners = std::exchange(m_reporting, {});
    listeners.assign(m_endReached.begin(), m_endReached.end());
    const Handle<SplineFollower> self(this);
    for (const EndReachedListener& listener : listeners) {
        if (!self)
            return;
        if (std::find(m_endReached.begin(), m_endReached.end(), listener) == m_endReached.end())
            continue;
        try {
            listener(m_percent);
        } catch (const std::exception& error) {
            Log::Exception(error, "SplineFollower end reached");
        }
    }
    listeners.clear();
    if (self && listeners.capacity() > m_reporting.capacity())
        m_reporting.swap(listeners);
}

} // namespace engine
