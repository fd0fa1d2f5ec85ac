#pragma once
// Observable: the listener set of an observer object (EObject) or component (EComponent). The set
// is immutable: every change builds a new one and swaps it in under a short lock, so changes are
// safe from any thread and a dispatch walks the set it started with. The set a change retires is
// kept and refilled by a later change once no dispatch holds it (until then it keeps its copies of
// the handlers), so steady changes, such as a handler removed during a dispatch, reuse memory. Handlers run on the caller's
// thread; a handler's error ends the dispatch and reaches the sender. Handlers of destroyed
// engine objects are skipped.

#include <memory>
#include <mutex>
#include <vector>

#include "core/observer/ERespond.h"
#include "engine/core/Listener.h"

namespace Selvane {

class Observable;

using ChangedEventHandler = engine::Listener<void(Observable* sender, const ERespond& response)>;

class Observable {
public:
    using HandlerSet = std::vector<ChangedEventHandler>;

    Observable() : m_handlers(std::make_shared<HandlerSet>()) {}
    // A copy starts with no listeners: listeners belong to the object they registered on.
    Observable(const Observable&) : Observable() {}
    Observable& operator=(const Observable&) = delete;
    virtual ~Observable() = default;

    // The event's own add and remove: duplicates allowed; removal takes the last equal handler.
    void AddToEventListener(const ChangedEventHandler& handler);
    void RemoveFromEventListener(const ChangedEventHandler& handler) { RemoveEventListener(handler); }
    // Adds the handler unless an equal one is registered. An absent handler changes nothing.
    void AddEventListener(const ChangedEventHandler& observer);
    // Removes the last equal handler; nothing when there is none.
    void RemoveEventListener(const ChangedEventHandler& observer);
    // Calls every handler of the current set in order with (this, e).
    void DispatchEvent(const ERespond& e);

    // The current set (a snapshot).
    std::shared_ptr<const HandlerSet> EventListener() const;
    std::size_t ListenerCount() const { return EventListener()->size(); }

private:
    template <class Change> void Swap(Change&& change);

    mutable std::mutex m_mutex;
    std::shared_ptr<const HandlerSet> m_handlers;
    std::shared_ptr<HandlerSet> m_spare; // a retired set, for a later change to refill
};

// Whether a listener is being added (an enable hook) or removed (the matching disable hook).
enum class Listening { Start, Stop };

// Adds or removes owner's method as a handler of the observable that `source` (a handle) points
// to; an absent target changes nothing.
template <class Handle, class Owner, class Method>
void SetListening(const Handle& source, Owner* owner, Method method, Listening listening) {
    auto* observable = source.Get();
    if (!observable)
        return;
    const auto handler = ChangedEventHandler::Bind(owner, method);
    if (listening == Listening::Start)
        observable->AddEventListener(handler);
    else
        observable->RemoveEventListener(handler);
}

} // namespace Selvane
