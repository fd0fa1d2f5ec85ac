#include "engine/spline/SplinePositioner.h"

#include <algorithm>

#include "engine/object/Transform.h"

namespace engine {

void SplinePositioner::SetSpline(Spline* spline) {
    m_spline = Handle<Spline>(spline);
    Apply();
}

void SplinePositioner::SetPercent(double fraction) {
    m_percent = std::clamp(fraction, 0.0, 1.0);
    Apply();
}

void SplinePositioner::Update() {
    const Spline* spline = m_spline.Get();
    // The same spline, points, spline placement, fraction and rotation setting, and this object
    // and its parents unmoved since: placing again would set the values it has.
    if (spline && m_placed.valid && m_placed.spline == spline && m_placed.percent == m_percent &&
        m_placed.rotation == m_applyRotation && m_placed.splineRevision == spline->revision() &&
        m_placed.splineStamp == spline->transform().worldStamp() && m_placed.ownStamp == transform().worldStamp())
        return;
    Apply();
}

void SplinePositioner::Apply() {
    Spline* spline = m_spline.Get();
    if (!spline)
        return;
    const SplineSample sample = spline->Evaluate(m_percent);
    transform().SetPosition(sample.position);
    if (m_applyRotation)
        transform().SetRotation(sample.rotation);
    // Both world placements are computed now, so any later change of either (or of a parent)
    // moves its stamp on.
    (void)transform().localToWorldMatrix();
    (void)spline->transform().localToWorldMatrix();
    m_placed.spline = spline;
    m_placed.splineRevision = spline->revision();
    m_placed.splineStamp = spline->transform().worldStamp();
    m_placed.ownStamp = transform().worldStamp();
    m_placed.percent = m_percent;
    m_placed.rotation = m_applyRotation;
    m_placed.valid = true;
}

} // namespace engine
