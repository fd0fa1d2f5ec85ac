#include "engine/camera/VirtualCamera.h"

#include "engine/loop/Engine.h"

namespace engine {

// A copy is a new camera: it gets its own stamp when it is activated.
VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : ComponentOf(other), m_priority(other.m_priority), m_follow(other.m_follow), m_lookAt(other.m_lookAt) {}

void VirtualCamera::OnEnable() {
    VirtualCameraRegistry& registry = engine().System<VirtualCameraRegistry>();
    m_activationStamp = registry.NextStamp();
    registry.Add(*this);
}

void VirtualCamera::OnDisable() {
    engine().System<VirtualCameraRegistry>().Remove(*this);
}

void VirtualCameraRegistry::Remove(const VirtualCamera& camera) {
    std::erase_if(m_live,
                  [&camera](const Handle<VirtualCamera>& entry) { return !entry || entry.Get() == &camera; });
}

} // namespace engine
