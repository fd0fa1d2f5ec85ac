#pragma once
// MulticastAction<Args...>: a public notification field that subscribers add themselves to and
// remove themselves from directly. A handler added twice is called twice; each Remove takes one
// copy away (the latest equal one). Invoke calls the handlers present when it starts, in the order
// they were added; a handler bound to a destroyed engine object is skipped. Main thread only.

#include <algorithm>
#include <vector>

#include "engine/core/Listener.h"

namespace DudirIvazidazi::Managers {

template <class... Args> class MulticastAction {
public:
    using Handler = engine::Listener<void(Args...)>;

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
    MulticastAction& operator+=(const Handler& handler) {
        Add(handler);
        return *this;
    }
    MulticastAction& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    bool IsEmpty() const { return m_handlers.empty(); }
    std::size_t Count() const { return m_handlers.size(); }

    // Handlers added or removed by a handler take effect from the next Invoke on.
    void Invoke(Args... args) const {
        if (m_handlers.empty())
            return;
        const std::vector<Handler> snapshot = m_handlers;
        for (const Handler& handler : snapshot)
            handler(args...);
    }

private:
    std::vector<Handler> m_handlers;
};

} // namespace DudirIvazidazi::Managers
