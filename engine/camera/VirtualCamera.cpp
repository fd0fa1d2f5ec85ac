#include "engine/camera/VirtualCamera.h"

#include "engine/loop/Engine.h"

namespace engine {

// A copy is a new camera: it gets its own stamp when it is activated.
VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : ComponentOf(other), m_priority(other.m_priority), m_follow(other.m_follow), m_lookAt(other.m_lookAt) {}

void VirtualCamera::OnEnable() {
    m_activationStamp = engine().System<VirtualCameraRegistry>().NextStamp();
}

} // namespace engine
