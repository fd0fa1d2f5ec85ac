/*
 * Chooses the live virtual camera from the engine's registry and copies its pose at each
 * LateUpdate. m_live and m_liveName carry the last choice over to the next call, where a
 * difference is logged and reported.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/loop/Engine.h"

namespace engine {

VirtualCamera* CameraBrain::PickLive() const {
    VirtualCamera* best = nullptr;
    for (const Handle<VirtualCamera>& entry : engine().System<VirtualCameraRegistry>().Live()) {
        VirtualCamera* candidate = entry.Get();
        if (!candidate || !candidate->isActiveAndEnabled())
            continue;
        if (!best || candidate->priority() > best->priority() ||
            (candidate->priority() == best->priority() &&
             candidate->activationStamp() > best->activationStamp()))
            best = candidate;
    }
    return best;
}

void CameraBrain::LateUpdate() {
    VirtualCamera* live = PickLive();
    VirtualCamera* previous = m_live.Get();
    // Both pointers are null when the live camera was destroyed without a successor; the life
    // record still held by m_live reveals that change, and the new empty handle ends it.
    if (live != previous || (!live && m_live.LifeRecord())) {
        std::string to = live ? live->gameObject().name() : "";
        m_changes.push_back(LiveChange{engine().time().frameCount, m_liveName, to});
        m_live = Handle<VirtualCamera>(live);
        // The name is kept as text so the next change can still report it after the camera is
        // gone.
        m_liveName = std::move(to);
        if (onLiveChanged)
            onLiveChanged(live, previous);
    }
    if (live) {
        transform().SetPosition(live->transform().position());
        transform().SetRotation(live->transform().rotation());
    }
}

} // namespace engine
