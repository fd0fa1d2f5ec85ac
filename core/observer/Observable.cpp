#include "core/observer/Observable.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace Selvane {

std::shared_ptr<const Observable::HandlerSet> Observable::EventListener() const {
    std::lock_guard lock(m_mutex);
    return m_handlers;
}

template <class Change> void Observable::Swap(Change&& change) {
    std::lock_guard lock(m_mutex);
    std::shared_ptr<HandlerSet> next;
    if (m_spare && m_spare.use_count() == 1) {
        // Nobody else holds it and nobody can take it again (snapshots are only taken of the
        // current set): it is ours to refill once the other holders' last reads are done.
        std::atomic_thread_fence(std::memory_order_acquire);
        next = std::move(m_spare);
        next->clear();
    } else {
        next = std::make_shared<HandlerSet>();
    }
    next->reserve(m_handlers->size() + 1);
    // Handlers of destroyed targets are dropped on every change.
    for (const auto& handler : *m_handlers)
        if (handler.IsAlive())
            next->push_back(handler);
    if (!change(*next)) {
        next->clear();
        if (!m_spare)
            m_spare = std::move(next);
        return;
    }
    auto retired = std::const_pointer_cast<HandlerSet>(std::exchange(m_handlers, std::move(next)));
    if (retired.use_count() == 1) {
        retired->clear();
        retired->reserve(m_handlers->size() + 1); // room for the next change, made now
        m_spare = std::move(retired);
    } else if (!m_spare) {
        m_spare = std::move(retired); // still walked by a dispatch: refilled once that ends
    }
}

void Observable::AddToEventListener(const ChangedEventHandler& handler) {
    if (!handler)
        return;
    Swap([&](HandlerSet& set) {
        set.push_back(handler);
        return true;
    });
}

void Observable::AddEventListener(const ChangedEventHandler& observer) {
    if (!observer)
        return;
    Swap([&](HandlerSet& set) {
        if (std::find(set.begin(), set.end(), observer) != set.end())
            return false;
        set.push_back(observer);
        return true;
    });
}

void Observable::RemoveEventListener(const ChangedEventHandler& observer) {
    Swap([&](HandlerSet& set) {
        auto found = std::find(set.rbegin(), set.rend(), observer);
        if (found == set.rend())
            return false;
        set.erase(std::next(found).base());
        return true;
    });
}

void Observable::DispatchEvent(const ERespond& e) {
    const auto snapshot = EventListener();
    for (const auto& handler : *snapshot)
        handler(this, e); // skipped when its target is gone; errors go to the sender
}

} // namespace Selvane
