#pragma once
// EventDispatcher: global listeners and per-kind listener lists, called in registration order on
// the caller's thread. Each call is guarded: a listener's error is dropped and the walk goes on.
// A listener that adds or removes a listener of the list being walked stops the dispatch with an
// InvalidOperationError to the sender (the lists are walked live, not copied). Main thread only.

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/events/BaseEvent.h"
#include "engine/core/Listener.h"

namespace Selvane {

using EventCallback = engine::Listener<void(const BaseEvent&)>;

class IEventDispatcher {
public:
    virtual ~IEventDispatcher() = default;
    virtual void AddGlobalListener(const EventCallback& listener) = 0;
    virtual void RemoveGlobalListener(const EventCallback& listener) = 0;
    virtual void AddEventListener(const EventKey& eventType, const EventCallback& listener) = 0;
    virtual void RemoveEventListener(const EventKey& eventType, const EventCallback& listener) = 0;
    virtual void DispatchEvent(const BaseEvent& e) = 0;
    virtual bool HasEventListener(const EventKey& eventType) const = 0;
};

class EventDispatcher : public IEventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher() override;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void AddGlobalListener(const EventCallback& listener) override;
    // Removes the first equal listener.
    void RemoveGlobalListener(const EventCallback& listener) override;
    void AddEventListener(const EventKey& eventType, const EventCallback& listener) override;
    // Removes the first equal listener; the kind leaves the map with its last listener.
    void RemoveEventListener(const EventKey& eventType, const EventCallback& listener) override;
    void DispatchEvent(const BaseEvent& e) override;
    // At least one listener of the kind (global listeners do not count).
    bool HasEventListener(const EventKey& eventType) const override;

    struct ListenerList {
        std::vector<EventCallback> listeners;
        std::uint64_t version = 0;
    };

private:
    static void Walk(const std::shared_ptr<ListenerList>& list, const BaseEvent& e);

    // Lists are shared so that a walk keeps its list alive when the kind leaves the map.
    std::unordered_map<EventKey, std::shared_ptr<ListenerList>, EventKeyHash> m_listenersByType;
    std::shared_ptr<ListenerList> m_globalListeners;
};

} // namespace Selvane
