#pragma once
// MulticastEvent<Args...>: a public notification field that subscribers add themselves to and
// remove themselves from directly (a service's or manager's event). A handler added twice is
// called twice; each Remove takes one copy away (the latest equal one). Invoke calls the handlers
// present when it starts, in the order they were added, so handlers may add or remove during it
// (the change applies from the next Invoke); handlers bound to destroyed engine objects are
// skipped and dropped. Main thread only.

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Listener.h"

namespace engine {

template <class... Args> class MulticastEvent {
public:
    using Handler = Listener<void(Args...)>;

    void Add(const Handler& handler) {
        if (handler)
            m_handlers.push_back(handler);
    }
    // Removes one equal handler; nothing happens when none is registered.
    void Remove(const Handler& handler) {
        auto found = std::find(m_handlers.rbegin(), m_handlers.rend(), handler);
        if (found != m_handlers.rend())
            m_handlers.erase(std::next(found).base());
    }
    MulticastEvent& operator+=(const Handler& handler) {
        Add(handler);
        return *this;
    }
    MulticastEvent& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }
    void Clear() { m_handlers.clear(); }

    bool IsEmpty() const { return m_handlers.empty(); }
    bool HasListeners() const { return !m_handlers.empty(); }
    std::size_t Count() const { return m_handlers.size(); }

    void Invoke(Args... args) {
        if (m_handlers.empty())
            return;
        std::erase_if(m_handlers, [](const Handler& handler) { return !handler.IsAlive(); });
        const std::vector<Handler> snapshot = m_handlers;
        for (const Handler& handler : snapshot)
            handler(args...);
    }

    // As Invoke, but each handler runs in its own guard: an exception a handler raises is handed
    // to onError and the later handlers still run.
    template <class OnError> void InvokeEach(OnError&& onError, Args... args) {
        if (m_handlers.empty())
            return;
        std::erase_if(m_handlers, [](const Handler& handler) { return !handler.IsAlive(); });
        const std::vector<Handler> snapshot = m_handlers;
        for (const Handler& handler : snapshot) {
            try {
                handler(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }

private:
    std::vector<Handler> m_handlers;
};

} // namespace engine
