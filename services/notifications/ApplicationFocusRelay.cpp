/*
 * Keeps focus handlers in a map ordered by id and calls them in the order they were added.
 */
#include "services/notifications/ApplicationFocusRelay.h"

#include <vector>

namespace net {

IApplicationFocusSource::HandlerId ApplicationFocusRelay::AddFocusHandler(FocusHandler handler) {
    // Ids start at 1 and are not reused after a removal, so a stale id cannot remove a newer
    // handler.
    m_handlers.emplace(++m_lastId, std::move(handler));
    return m_lastId;
}

void ApplicationFocusRelay::RemoveFocusHandler(HandlerId id) {
    m_handlers.erase(id);
}

void ApplicationFocusRelay::Raise(bool focused) {
    // Handlers may change the map while they run, so the loop walks a copy of the ids and looks
    // each one up again.
    std::vector<HandlerId> ids;
    ids.reserve(m_handlers.size());
    for (const auto& [id, handler] : m_handlers)
        ids.push_back(id);
    for (const HandlerId id : ids) {
        auto found = m_handlers.find(id);
        if (found == m_handlers.end())
            continue;
        // A copy: the handler may remove itself while it runs.
        FocusHandler handler = found->second;
        handler(focused);
    }
}

} // namespace net
