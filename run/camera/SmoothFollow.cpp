/*
 * Follows the target each LateUpdate, moving first and then turning, so that LookAt aims from the
 * new position.
 */
#include "run/camera/SmoothFollow.h"

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"

namespace run {

// Starts the smoothed look point on its goal; otherwise the first frames would swing the view from
// the world origin towards the target.
void SmoothFollow::Start() {
    if (engine::Transform* target = Target.Get())
        m_lookPoint = target->position() + engine::Vector3(0.0f, LookAtHeight, 0.0f);
}

void SmoothFollow::LateUpdate() {
    engine::Transform* target = Target.Get();
    if (!target)
        return;
    const float dt = engine().time().deltaTime;
    const engine::Vector3 goal = target->TransformPoint(Offset);
    transform().SetPosition(
        engine::Mathf::SmoothDamp(transform().position(), goal, m_positionVelocity, SmoothTime, dt));
    const engine::Vector3 lookGoal = target->position() + engine::Vector3(0.0f, LookAtHeight, 0.0f);
    m_lookPoint = engine::Mathf::SmoothDamp(m_lookPoint, lookGoal, m_lookVelocity, kLookSmoothTime, dt);
    transform().LookAt(m_lookPoint, engine::Vector3Up);
}

} // namespace run
