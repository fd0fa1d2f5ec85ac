/*
 * Times the rise: Prepare fixes the path, BeginShow refills the timer, and Update moves the label
 * until it runs out.
 */
#include "run/labels/FloatingLabel.h"

#include "engine/camera/Camera.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"

namespace run {

void FloatingLabel::Prepare(const engine::Vector3& scale) {
    if (engine::Camera* camera = engine::Camera::main())
        m_cameraTransform = &camera->transform();
    transform().SetLocalScale(scale);
    const engine::Vector3 rest = transform().localPosition();
    // A rest height of 2 gives a path from 2.25 to 3.0. Calling Prepare after a show would take
    // the raised position as the rest.
    m_startPos = rest + engine::Vector3(0.0f, 0.25f, 0.0f);
    m_endPos = m_startPos + engine::Vector3(0.0f, 0.75f, 0.0f);
    gameObject().SetActive(false);
}

void FloatingLabel::BeginShow() {
    gameObject().SetActive(true);
    if (engine::Transform* camera = m_cameraTransform.Get())
        transform().LookAt(camera->position(), engine::Vector3Up);
    m_timeLeft = m_displayTime;
}

void FloatingLabel::Update() {
    if (!(m_timeLeft > 0.0f))
        return;
    m_timeLeft -= engine().time().deltaTime;
    if (m_timeLeft <= 0.0f)
        gameObject().SetActive(false);
    // With 0.4 of 0.5 s left f is 0.2, a rise of 0.15; the clamp ends an overshooting last frame
    // at m_endPos.
    const float f = engine::Mathf::Clamp01(1.0f - m_timeLeft / m_displayTime);
    transform().SetLocalPosition(m_startPos + (m_endPos - m_startPos) * f);
}

} // namespace run
