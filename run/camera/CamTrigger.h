#pragma once
// CamTrigger: fires the shared camera-change action each time a body enters its trigger volume.
// The action (StartCamChange) is shared by every camera trigger of the running engine and holds
// the handlers subscribers added and have not removed (a handler of a destroyed object is
// skipped). Main thread only.

#include <vector>

#include "core/observer/EComponent.h"
#include "engine/core/Listener.h"
#include "engine/loop/EngineSystem.h"

namespace run {

// The camera-change action: handlers called in the order added, over a snapshot.
class CamChangeAction final : public engine::EngineSystem {
public:
    using Handler = engine::Listener<void()>;

    void Add(const Handler& handler);
    // Removes one equal handler; nothing when none is there.
    void Remove(const Handler& handler);
    bool Empty() const { return m_handlers.empty(); }
    void Invoke() const;

private:
    std::vector<Handler> m_handlers;
};

class CamTrigger final : public engine::ComponentOf<CamTrigger, Selvane::EComponent> {
public:
    CamTrigger() = default;
    CamTrigger(const CamTrigger& other) : ComponentOf(other) {}

    // The running engine's shared action.
    static CamChangeAction& StartCamChange();

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace run
