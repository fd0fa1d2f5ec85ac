#pragma once
// EventDispatcher: global listeners and per-kind listener lists, called in registration order on
// the caller's thread. Each call is guarded: a listener's error is dropped and the walk goes on.
// A listener that adds or removes a listener of the list being walked stops the dispatch with an
// InvalidOperationError to the sender (the lists are walked live, not copied). Listeners are
// called where they are stored; what a listener adds to or removes from a list being walked is
// applied to the stored entries when the last walk of that list ends, and is seen at once by
// HasEventListener and later removals. A listener whose engine object has been destroyed is
// dropped from its list when a dispatch or a query finds it. Main thread only.

#include <cstdint>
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

    struct Entry {
        EventCallback listener;
        bool removed = false; // removed during a walk; erased when the walks end
    };
    struct ListenerList {
        std::vector<Entry> entries;
        std::vector<EventCallback> added; // added during a walk; appended when the walks end
        std::uint64_t version = 0;        // changes by the add and remove operations
        std::size_t count = 0;            // registrations, removed entries left out
        std::uint32_t walks = 0;          // walks in progress (a listener may dispatch again)
        bool hasRemoved = false;
    };

private:
    // Calls the list's listeners; raises InvalidOperationError when one changed the list.
    static void Walk(ListenerList& list, const BaseEvent& e);
    // Erases removed entries and appends the added ones, unless a walk is in progress.
    static void Settle(ListenerList& list);
    // Appends, or keeps the listener for the end of the walks in progress.
    static void Append(ListenerList& list, const EventCallback& listener);
    static void RemoveFirst(ListenerList& list, const EventCallback& listener);
    static void Drop(ListenerList& list, Entry& entry);
    static bool HasLive(ListenerList& list);

    // Nodes of the map keep their address, so a list being walked stays put while other kinds come
    // and go; a kind whose last listener was removed during a walk leaves when the walk ends.
    // Mutable: HasEventListener drops the registrations of destroyed objects it finds.
    mutable std::unordered_map<EventKey, ListenerList, EventKeyHash> m_listenersByType;
    ListenerList m_globalListeners;
};

} // namespace Selvane
