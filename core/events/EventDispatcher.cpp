#include "core/events/EventDispatcher.h"

#include <algorithm>

#include "core/CoreErrors.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace Selvane {

namespace {

void RemoveFirst(EventDispatcher::ListenerList& list, const EventCallback& listener) {
    auto found = std::find(list.listeners.begin(), list.listeners.end(), listener);
    if (found == list.listeners.end())
        return;
    list.listeners.erase(found);
    ++list.version;
}

} // namespace

EventDispatcher::EventDispatcher() : m_globalListeners(std::make_shared<ListenerList>()) {}
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::AddGlobalListener(const EventCallback& listener) {
    m_globalListeners->listeners.push_back(listener);
    ++m_globalListeners->version;
}

void EventDispatcher::RemoveGlobalListener(const EventCallback& listener) {
    RemoveFirst(*m_globalListeners, listener);
}

void EventDispatcher::AddEventListener(const EventKey& eventType, const EventCallback& listener) {
    auto& list = m_listenersByType[eventType];
    if (!list)
        list = std::make_shared<ListenerList>();
    list->listeners.push_back(listener);
    ++list->version;
}

void EventDispatcher::RemoveEventListener(const EventKey& eventType, const EventCallback& listener) {
    auto found = m_listenersByType.find(eventType);
    if (found == m_listenersByType.end())
        return;
    auto list = found->second;
    RemoveFirst(*list, listener);
    if (list->listeners.empty()) {
        m_listenersByType.erase(found);
        // A walk still holding the list must notice the change even when nothing was removed.
        ++list->version;
    }
}

bool EventDispatcher::HasEventListener(const EventKey& eventType) const {
    return m_listenersByType.contains(eventType);
}

void EventDispatcher::DispatchEvent(const BaseEvent& e) {
    Walk(m_globalListeners, e);
    auto found = m_listenersByType.find(e.Type());
    if (found != m_listenersByType.end())
        Walk(found->second, e);
}

void EventDispatcher::Walk(const std::shared_ptr<ListenerList>& list, const BaseEvent& e) {
    const std::shared_ptr<ListenerList> keep = list;
    const std::uint64_t version = keep->version;
    for (std::size_t i = 0; i < keep->listeners.size(); ++i) {
        // A copy: the call may change the list under us.
        const EventCallback listener = keep->listeners[i];
        try {
            if (!listener)
                throw NullReferenceError("Object reference not set to an instance of an object.");
            listener(e);
        } catch (...) {
            // Listener errors never reach the sender.
        }
        if (keep->version != version) {
            // Changing the list being walked is a programming error: flag it where tests see it.
            if (auto* running = engine::Engine::Current(); running && running->IsDebugBuild())
                engine::Log::Assert(
                    "EventDispatcher: a listener changed the listener list during a dispatch");
            throw InvalidOperationError("Collection was modified; enumeration operation may not execute.");
        }
    }
}

} // namespace Selvane
