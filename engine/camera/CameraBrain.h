#pragma once
// CameraBrain: sits on the camera it drives (normally the main camera). In its LateUpdate it
// picks the live virtual camera (the active one of highest priority; ties go to the latest
// activated) and places its own object at the live camera's world position and rotation (a cut,
// no blending). Each change of the live camera is recorded and reported to an optional callback.
// Owned by its GameObject; main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"

namespace engine {

class CameraBrain final : public ComponentOf<CameraBrain> {
public:
    struct LiveChange {
        std::uint64_t frame;
        std::string from; // object names; empty for none (from: the name it had when it went live)
        std::string to;
    };

    CameraBrain() = default;
    CameraBrain(const CameraBrain& other) : ComponentOf(other) {}

    // The live virtual camera after the latest LateUpdate (absent when none is active).
    const Handle<VirtualCamera>& ActiveVirtualCamera() const { return m_live; }
    // The camera that would be live now, without moving anything.
    VirtualCamera* PickLive() const;
    const std::vector<LiveChange>& LiveChanges() const { return m_changes; }
    // Called with (new live, previous live) on each change; either may be null.
    std::function<void(VirtualCamera*, VirtualCamera*)> onLiveChanged;

    void LateUpdate() override;

private:
    Handle<VirtualCamera> m_live;
    std::string m_liveName;
    std::vector<LiveChange> m_changes;
};

} // namespace engine
