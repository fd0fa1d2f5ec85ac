#pragma once
// FloatingLabel: the common behaviour of the two labels over the leader (CoinDataViewer and
// StatDataViewer): hidden until shown, then a linear rise of 0.75 over the display time in the
// parent's local space, and hidden again. Added at run time by DataChangerViewer to the label
// object it lives on; main thread only.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"

namespace run {

class FloatingLabel : public engine::Component {
public:
    void Update() override;

    float displayTime() const { return m_displayTime; }
    float timeLeft() const { return m_timeLeft; }
    const engine::Vector3& startPos() const { return m_startPos; }
    const engine::Vector3& endPos() const { return m_endPos; }

protected:
    FloatingLabel() = default;
    void SetDisplayTime(float seconds) { m_displayTime = seconds; }
    FloatingLabel(const FloatingLabel&) = default;

    // Main camera, scale, start and end positions; the label object is deactivated.
    void Prepare(const engine::Vector3& scale);
    // Activates, turns to the camera and restarts the display time (the caller sets the content).
    void BeginShow();

private:
    float m_displayTime = 0.5f;
    float m_timeLeft = 0.0f;
    engine::Vector3 m_startPos{0.0f};
    engine::Vector3 m_endPos{0.0f};
    engine::Handle<engine::Transform> m_cameraTransform;
};

} // namespace run
