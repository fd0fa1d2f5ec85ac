/*
 * Passes each trigger entry to the engine's one shared CamChangeAction, which calls its subscribed
 * handlers.
 */
#include "run/camera/CamTrigger.h"

#include <algorithm>

#include "engine/loop/Engine.h"

namespace run {

void CamChangeAction::Add(const Handler& handler) {
    if (handler)
        m_handlers.push_back(handler);
}

void CamChangeAction::Remove(const Handler& handler) {
    const auto found = std::find(m_handlers.begin(), m_handlers.end(), handler);
    if (found != m_handlers.end())
        m_handlers.erase(found);
}

// The copy lets a handler add or remove subscribers without invalidating the loop; such changes
// take effect from the next Invoke.
void CamChangeAction::Invoke() const {
    const std::vector<Handler> handlers = m_handlers;
    for (const Handler& handler : handlers)
        handler();
}

CamChangeAction& CamTrigger::StartCamChange() {
    return engine::Engine::Require().System<CamChangeAction>();
}

void CamTrigger::OnTriggerEnter(engine::Collider&) {
    engine().System<CamChangeAction>().Invoke();
}

} // namespace run
