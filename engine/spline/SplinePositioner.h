#pragma once
// SplinePositioner: pins its object to a fraction of a Spline (placing it, and turning it
// along the curve when applyRotation). It places the object when the spline or the fraction is
// set and again in every Update, so it follows a moving spline. Main thread only.

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/spline/Spline.h"

namespace engine {

class SplinePositioner final : public ComponentOf<SplinePositioner> {
public:
    SplinePositioner() = default;
    SplinePositioner(const SplinePositioner&) = default;

    Spline* spline() const { return m_spline.Get(); }
    void SetSpline(Spline* spline);
    // Clamped to 0..1.
    double percent() const { return m_percent; }
    void SetPercent(double fraction);
    bool applyRotation() const { return m_applyRotation; }
    void SetApplyRotation(bool apply) { m_applyRotation = apply; }

    // Places the object now; without a spline it stays where it is.
    void Apply();

    void Update() override { Apply(); }
    void VisitHandles(HandleVisitor& visitor) override { visitor.Visit(m_spline); }

private:
    Handle<Spline> m_spline;
    double m_percent = 0.0;
    bool m_applyRotation = true;
};

} // namespace engine
