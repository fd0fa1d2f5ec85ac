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

void SplinePositioner::Apply() {
    Spline* spline = m_spline.Get();
    if (!spline)
        return;
    const SplineSample sample = spline->Evaluate(m_percent);
    transform().SetPosition(sample.position);
    if (m_applyRotation)
        transform().SetRotation(sample.rotation);
}

} // namespace engine
