#pragma once
// ServiceEvent<Args...>: a multicast list of listeners, called in the order they were added.
// Adding a listener equal to one already there adds it again; Remove takes the last equal one.
// Listeners of destroyed engine objects are skipped and dropped. An Invoke walks the list it
// started with, so listeners may add or remove during it. Main thread only.

#include <utility>
#include <vector>

#include "engine/core/Listener.h"

namespace net {

template <class... Args> class ServiceEvent {
public:
    using Handler = engine::Listener<void(Args...)>;

    void Add(const Handler& handler) {
        if (handler)
            m_handlers.push_back(handler);
    }
    void Remove(const Handler& handler) {
        for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it) {
            if (*it == handler) {
                m_handlers.erase(std::next(it).base());
                return;
            }
        }
    }
    bool HasListeners() const { return !m_handlers.empty(); }
    std::size_t Count() const { return m_handlers.size(); }
    void Clear() { m_handlers.clear(); }

    void Invoke(Args... args) {
        std::erase_if(m_handlers, [](const Handler& handler) { return !handler.IsAlive(); });
        const std::vector<Handler> snapshot = m_handlers;
        for (const Handler& handler : snapshot)
            handler(args...);
    }

private:
    std::vector<Handler> m_handlers;
};

} // namespace net
