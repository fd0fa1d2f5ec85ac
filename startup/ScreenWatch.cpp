/*
 * Keeps, for each watched kind of component, a list of handles to those now active, updated by the
 * engine's activation callbacks from construction to destruction.
 */
#include "startup/ScreenWatch.h"

#include <algorithm>

namespace startup {

ScreenWatch::ScreenWatch(engine::Engine& engine) : m_engine(engine) {
    m_engine.AddActivationWatcher(*this);
}

ScreenWatch::~ScreenWatch() {
    m_engine.RemoveActivationWatcher(*this);
}

const ScreenWatch::Kind* ScreenWatch::Find(const void* key) const {
    for (const Kind& kind : m_kinds)
        if (kind.key == key)
            return &kind;
    return nullptr;
}

void ScreenWatch::OnActivityChanged(engine::Component& component, bool enabled) {
    for (Kind& kind : m_kinds) {
        if (!kind.matches(component))
            continue;
        // The component's old entry goes first in either case, so enabling twice leaves one entry,
        // moved to the end, and disabling just removes it.
        const engine::Handle<engine::Component> handle(component);
        // Gone ones leave with the change.
        std::erase_if(kind.shown, [&](const auto& shown) { return !shown.Get() || shown == handle; });
        if (enabled)
            kind.shown.push_back(handle);
    }
}

} // namespace startup
