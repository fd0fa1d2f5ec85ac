#pragma once
// ADelayedObstacle: the base of the moving track obstacles. When it starts it waits its start
// delay (scaled time, through a routine on itself, so even a delay of 0 waits for the next frame)
// and then starts its endless motion tweens, which end with their objects. It holds the share of
// the carried money a hit costs. Spin and Shuttle are the two motion patterns. Main thread only.

#include "core/observer/ERespond.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace run {

class ADelayedObstacle : public engine::Component {
public:
    float DelayStart() const { return _delayStart; }
    void SetDelayStart(float seconds) { _delayStart = seconds; }
    float HitCostPercent() const { return _hitCostPercent; }
    void SetHitCostPercent(float percent) { _hitCostPercent = percent; }
    // True once the start delay has passed and the motion was started.
    bool MotionStarted() const { return m_motionStarted; }

    void Start() override;

    // An endless linear turn of the part's local Euler angles by `euler` every `seconds`.
    static engine::Tween Spin(engine::Transform& part, const engine::Vector3& euler, float seconds);
    // The part jumps to a, then moves to b and back over `seconds` each way (in-out cubic), without end.
    static engine::Tween Shuttle(engine::Transform& part, const engine::Vector3& a, const engine::Vector3& b,
                                 float seconds);

protected:
    ADelayedObstacle() = default;
    ADelayedObstacle(const ADelayedObstacle& other)
        : engine::Component(other), _delayStart(other._delayStart), _hitCostPercent(other._hitCostPercent) {}

    virtual void StartMotion() = 0;
    // The hit-zone handler: a PostData response carrying an IMoneyCarrier cuts HitCostPercent.
    void CutMoney(const Selvane::ERespond& response) const;

private:
    float _delayStart = 0.0f;
    float _hitCostPercent = 0.0f;
    bool m_motionStarted = false;
};

} // namespace run
