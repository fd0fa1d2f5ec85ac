#pragma once
// SplineFollower: moves its object along a Spline in Update, `followSpeed` world units per
// second of scaled frame time, from the clip start fraction to the end, placing it (and turning
// it, when applyRotation) on the curve each frame while `following`. On reaching the end it
// stays there and calls its end-reached listeners once; moving it back below the end (a new
// spline, percent or clip start) arms the report again. Main thread only.

#include <vector>

#include "engine/core/Listener.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/spline/Spline.h"

namespace engine {

class SplineFollower final : public ComponentOf<SplineFollower> {
public:
    // Gets the fraction where the follower stopped (1).
    using EndReachedListener = Listener<void(double)>;

    SplineFollower() = default;
    // A copy follows the same spline with the same settings; listeners are not copied.
    SplineFollower(const SplineFollower& other);

    Spline* spline() const { return m_spline.Get(); }
    // Starts over from the clip start.
    void SetSpline(Spline* spline);
    float followSpeed() const { return m_followSpeed; }
    void SetFollowSpeed(float speed) { m_followSpeed = speed; }
    bool applyRotation() const { return m_applyRotation; }
    void SetApplyRotation(bool apply) { m_applyRotation = apply; }
    bool following() const { return m_following; }
    void SetFollowing(bool following) { m_following = following; }

    // The fraction where following starts (clamped to 0..1); a follower behind it moves up to it.
    double clipFrom() const { return m_clipFrom; }
    void SetClipFrom(double fraction);
    // Where the follower is, as a fraction of the spline (never below clipFrom).
    double percent() const { return m_percent; }
    void SetPercent(double fraction);
    bool endReached() const { return m_endReported; }

    // Adding an equal listener twice adds it once; removal is by listener identity.
    void AddEndReachedListener(EndReachedListener listener);
    void RemoveEndReachedListener(const EndReachedListener& listener);

    void Update() override;
    void VisitHandles(HandleVisitor& visitor) override { visitor.Visit(m_spline); }

private:
    void ApplyPose();
    void ReportEnd();

    Handle<Spline> m_spline;
    float m_followSpeed = 0.0f;
    bool m_applyRotation = true;
    bool m_following = true;
    bool m_endReported = false;
    double m_clipFrom = 0.0;
    double m_percent = 0.0;
    std::vector<EndReachedListener> m_endReached;
    std::vector<EndReachedListener> m_reporting; // storage of ReportEnd's snapshot
};

} // namespace engine
