#pragma once
// UiEvent<Args...>: the callback list of a widget (a button's click, a toggle's value change).
// It holds listeners set in content (persistent: a target component and a call on it, copied with
// the widget and remapped into a copied hierarchy) and listeners added by code (not copied).
// Invoke runs persistent listeners first, then code listeners in the order they were added, over
// a snapshot, so listeners may add or remove listeners; listeners of destroyed targets are
// skipped. RemoveAllListeners removes the code listeners only. Main thread only.

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Listener.h"
#include "engine/object/Component.h"

namespace engine {

template <class... Args> class UiEvent {
public:
    using ListenerType = Listener<void(Args...)>;

    UiEvent() = default;
    // A copy keeps the persistent listeners only, like a copied widget in content.
    UiEvent(const UiEvent& other) : m_persistent(other.m_persistent) {}
    UiEvent& operator=(const UiEvent& other) {
        m_persistent = other.m_persistent;
        m_listeners.clear();
        return *this;
    }

    // --- Listeners added by code --------------------------------------------------------
    ListenerType AddListener(ListenerType listener) {
        m_listeners.push_back(listener);
        return listener;
    }
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, ListenerType> && std::is_invocable_v<F&, Args...>) ListenerType
        AddListener(F&& callable) {
        return AddListener(ListenerType::From(std::forward<F>(callable)));
    }
    template <class T, class C>
    requires std::is_base_of_v<C, T> ListenerType AddListener(T* object, void (C::*method)(Args...)) {
        return AddListener(ListenerType::Bind(object, method));
    }
    // Removes every code listener equal to `listener` (same object and method, or a copy).
    void RemoveListener(const ListenerType& listener) { std::erase(m_listeners, listener); }
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    void RemoveListener(T* object, void (C::*method)(Args...)) {
        RemoveListener(ListenerType::Bind(object, method));
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    std::size_t ListenerCount() const { return m_listeners.size(); }

    // --- Listeners set in content -------------------------------------------------------
    // Calls target.method(args...) while the target lives; the target handle is remapped when
    // the widget's hierarchy is copied.
    template <class T, class C>
    requires(std::is_base_of_v<Component, T>&& std::is_base_of_v<C, T>) void AddPersistentListener(
        T& target, void (C::*method)(Args...)) {
        m_persistent.push_back(
            Persistent{Handle<Component>(&target), [method](Component& component, Args... args) {
                           (static_cast<T&>(component).*method)(args...);
                       }});
    }
    std::size_t PersistentListenerCount() const { return m_persistent.size(); }

    void Invoke(Args... args) const {
        const std::vector<Persistent> persistent = m_persistent;
        for (const Persistent& call : persistent)
            if (Component* target = call.target.Get())
                call.call(*target, args...);
        const std::vector<ListenerType> listeners = m_listeners;
        for (const ListenerType& listener : listeners)
            listener(args...);
    }

    void VisitHandles(HandleVisitor& visitor) {
        for (Persistent& call : m_persistent)
            visitor.Visit(call.target);
    }

private:
    struct Persistent {
        Handle<Component> target;
        std::function<void(Component&, Args...)> call;
    };
    std::vector<Persistent> m_persistent;
    std::vector<ListenerType> m_listeners;
};

} // namespace engine
