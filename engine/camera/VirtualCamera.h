#pragma once
// VirtualCamera: a candidate placement for the main camera, with a priority and Follow / LookAt
// targets (weak handles; reading them is the owner's business). It counts as active while it is
// active and enabled; each activation takes a fresh stamp from the engine's
// VirtualCameraRegistry, so among equal priorities the latest activated one wins. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/loop/EngineSystem.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"

namespace engine {

class VirtualCamera final : public ComponentOf<VirtualCamera> {
public:
    VirtualCamera() = default;
    explicit VirtualCamera(std::int32_t priority) : m_priority(priority) {}
    VirtualCamera(const VirtualCamera& other);

    std::int32_t priority() const { return m_priority; }
    void SetPriority(std::int32_t priority) { m_priority = priority; }

    const Handle<Transform>& Follow() const { return m_follow; }
    void SetFollow(Handle<Transform> target) { m_follow = std::move(target); }
    const Handle<Transform>& LookAt() const { return m_lookAt; }
    void SetLookAt(Handle<Transform> target) { m_lookAt = std::move(target); }

    // Stamp of the latest activation (0: never active).
    std::uint64_t activationStamp() const { return m_activationStamp; }

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(HandleVisitor& visitor) override {
        visitor.Visit(m_follow);
        visitor.Visit(m_lookAt);
    }

private:
    std::int32_t m_priority = 10;
    Handle<Transform> m_follow;
    Handle<Transform> m_lookAt;
    std::uint64_t m_activationStamp = 0;
};

// The virtual cameras that are active and enabled, and their activation stamps, per engine.
class VirtualCameraRegistry final : public EngineSystem {
public:
    std::uint64_t NextStamp() { return ++m_stamps; }
    void Add(VirtualCamera& camera) { m_live.emplace_back(&camera); }
    void Remove(const VirtualCamera& camera);
    // Cameras in activation order; entries of destroyed cameras read as absent.
    const std::vector<Handle<VirtualCamera>>& Live() const { return m_live; }

private:
    std::uint64_t m_stamps = 0;
    std::vector<Handle<VirtualCamera>> m_live;
};

} // namespace engine
