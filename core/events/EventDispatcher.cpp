#include "core/events/EventDispatcher.h"

#include <algorithm>
#include <atomic>

#include "core/CoreErrors.h"
#include "engine/core/WalkScope.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace Selvane {

std::uint32_t NextEventKindTypeId() {
    static std::atomic<std::uint32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::Drop(ListenerList& list, Entry& entry) {
    entry.removed = true;
    list.hasRemoved = true;
    --list.count;
}

void EventDispatcher::Settle(ListenerList& list) {
    if (list.walks > 0)
        return;
    if (list.hasRemoved) {
        std::erase_if(list.entries, [](const Entry& entry) { return entry.removed; });
        list.hasRemoved = false;
    }
    if (!list.added.empty()) {
        for (auto& listener : list.added)
            list.entries.push_back(Entry{std::move(listener)});
        list.added.clear();
    }
}

void EventDispatcher::RemoveFirst(ListenerList& list, const EventCallback& listener) {
    for (Entry& entry : list.entries)
        if (!entry.removed && entry.listener == listener) {
            Drop(list, entry);
            ++list.version;
            Settle(list);
            return;
        }
    // Added during the walk in progress: after every stored entry in registration order.
    auto found = std::find(list.added.begin(), list.added.end(), listener);
    if (found == list.added.end())
        return;
    list.added.erase(found);
    --list.count;
    ++list.version;
}

// Drops the registrations of destroyed objects; true when a registration is left.
bool EventDispatcher::HasLive(ListenerList& list) {
    for (Entry& entry : list.entries)
        if (!entry.removed && entry.listener.IsDead())
            Drop(list, entry);
    std::erase_if(list.added, [&](const EventCallback& listener) {
        if (!listener.IsDead())
            return false;
        --list.count;
        return true;
    });
    Settle(list);
    return list.count > 0;
}

void EventDispatcher::Append(ListenerList& list, const EventCallback& listener) {
    if (list.walks > 0)
        list.added.push_back(listener);
    else
        list.entries.push_back(Entry{listener});
    ++list.count;
    ++list.version;
}

void EventDispatcher::AddGlobalListener(const EventCallback& listener) {
    Append(m_globalListeners, listener);
}

void EventDispatcher::RemoveGlobalListener(const EventCallback& listener) {
    RemoveFirst(m_globalListeners, listener);
}

void EventDispatcher::AddEventListener(const EventKey& eventType, const EventCallback& listener) {
    Append(m_listenersByType[eventType], listener);
}

void EventDispatcher::RemoveEventListener(const EventKey& eventType, const EventCallback& listener) {
    auto found = m_listenersByType.find(eventType);
    if (found == m_listenersByType.end())
        return;
    ListenerList& list = found->second;
    RemoveFirst(list, listener);
    if (list.count == 0) {
        // A walk still on the list must notice the change even when nothing was removed.
        ++list.version;
        if (list.walks == 0)
            m_listenersByType.erase(found);
    }
}

bool EventDispatcher::HasEventListener(const EventKey& eventType) const {
    auto found = m_listenersByType.find(eventType);
    if (found == m_listenersByType.end())
        return false;
    if (HasLive(found->second))
        return true;
    if (found->second.walks == 0)
        m_listenersByType.erase(found);
    return false;
}

void EventDispatcher::DispatchEvent(const BaseEvent& e) {
    if (!m_globalListeners.entries.empty()) {
        try {
            Walk(m_globalListeners, e);
        } catch (...) {
            Settle(m_globalListeners);
            throw;
        }
        Settle(m_globalListeners);
    }
    const EventKey kind = e.Type();
    auto found = m_listenersByType.find(kind);
    if (found == m_listenersByType.end())
        return;
    ListenerList& list = found->second;
    // Leaves the map when the walks are over and nothing is left (removed, or found dead). By
    // key: listeners may have added kinds, which can rehash the map and move its iterators.
    auto settle = [&] {
        Settle(list);
        if (list.walks == 0 && list.count == 0)
            m_listenersByType.erase(kind);
    };
    try {
        Walk(list, e);
    } catch (...) {
        settle();
        throw;
    }
    settle();
}

void EventDispatcher::Walk(ListenerList& list, const BaseEvent& e) {
    engine::WalkScope walking(list.walks);
    const std::uint64_t version = list.version;
    // The entries neither move nor grow while a walk is on: adds wait in `added`, removals only
    // mark, so each listener is called in place.
    const std::size_t count = list.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = list.entries[i];
        if (entry.removed)
            continue;
        const EventCallback& listener = entry.listener;
        if (!listener.IsAlive()) {
            // An absent entry counts as a listener that fails; a destroyed owner's is dropped.
            if (listener.IsDead())
                Drop(list, entry);
            continue;
        }
        try {
            listener(e);
        } catch (...) {
            // Listener errors never reach the sender.
        }
        if (list.version != version) {
            // Changing the list being walked is a programming error: flag it where tests see it.
            if (auto* running = engine::Engine::Current(); running && running->IsDebugBuild())
                engine::Log::Assert(
                    "EventDispatcher: a listener changed the listener list during a dispatch");
            throw InvalidOperationError("Collection was modified; enumeration operation may not execute.");
        }
    }
}

} // namespace Selvane
