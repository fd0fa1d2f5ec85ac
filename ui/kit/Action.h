#pragma once
// Action: a multicast callback without arguments that other components add handlers to and
// remove them from (the same handler may be added twice and is then called twice; a removal takes
// the last equal copy). Invoke walks a snapshot, so handlers may change the list; handlers bound to
// a destroyed engine object are skipped. A copy starts empty: handlers belong to the instance
// they were added to. Main thread only.

#include <algorithm>
#include <vector>

#include "engine/core/Listener.h"

namespace ui {

class Action {
public:
    using Handler = engine::Listener<void()>;

    Action() = default;
    Action(const Action&) {}
    Action& operator=(const Action&) {
        m_handlers.clear();
        return *this;
    }

    void Add(const Handler& handler) {
        if (handler)
            m_handlers.push_back(handler);
    }
    void Remove(const Handler& handler) {
        const auto last = std::find(m_handlers.rbegin(), m_handlers.rend(), handler);
        if (last != m_handlers.rend())
            m_handlers.erase(std::next(last).base());
    }
    void Clear() { m_handlers.clear(); }
    // No handler registered (the callback reads as null).
    bool IsEmpty() const { return m_handlers.empty(); }
    std::size_t Count() const { return m_handlers.size(); }

    void Invoke() const {
        const std::vector<Handler> snapshot = m_handlers;
        for (const Handler& handler : snapshot)
            handler();
    }

private:
    std::vector<Handler> m_handlers;
};

} // namespace ui
