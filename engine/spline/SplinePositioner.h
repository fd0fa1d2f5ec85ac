#pragma once
// SplinePositioner: pins its object to a fraction of a Spline (placing it, and turning it
// along the curve when applyRotation). It places the object when the spline or the fraction is
// set and again in every Update, so it follows a moving spline; an Update after which placing
// would give the same values (nothing it reads changed) leaves the object as it is. Main thread
// only.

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

    void Update() override;
    void VisitHandles(HandleVisitor& visitor) override { visitor.Visit(m_spline); }

private:
    Handle<Spline> m_spline;
    double m_percent = 0.0;
    bool m_applyRotation = true;
    // What the last placement was made from; a copy (another object) has none.
    struct Placement {
        const Spline* spline = nullptr;
        std::uint64_t splineRevision = 0;
        std::uint32_t splineStamp = 0;
        std::uint32_t ownStamp = 0;
        double percent = 0.0;
        bool rotation = false;
        bool valid = false;
        Placement() = default;
        Placement(const Placement&) {}
        Placement& operator=(const Placement&) {
            valid = false;
            return *this;
        }
    } m_placed;
};

} // namespace engine
