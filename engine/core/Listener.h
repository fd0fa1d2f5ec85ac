#pragma once
// Listener<void(Args...)>: a callable with an identity. Bound from (object, &Type::Method) it
// equals any other listener bound from the same object and method, so a fresh callback for the
// same pair removes the earlier one; a lambda gets an identity of its own. When the object is
// an engine object, the listener reads as dead once the object is destroyed and is never called.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/object/Object.h"

namespace engine {

struct ListenerIdentity {
    const void* target = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    std::uint64_t token = 0; // lambdas: a unique number

    bool operator==(const ListenerIdentity& other) const {
        return target == other.target && token == other.token &&
               std::memcmp(method, other.method, sizeof(method)) == 0;
    }
};

namespace detail {
inline std::uint64_t NextListenerToken() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace detail

template <class Signature> class Listener;

template <class R, class... Args> class Listener<R(Args...)> {
public:
    Listener() = default;

    // A listener calling object.method(args...). The object and the method are held inline (in
    // the identity) and called through a per-type function: copying or calling it allocates
    // nothing.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    static Listener Bind(T* object, Method method) {
        Listener listener;
        listener.m_identity.target = object;
        static_assert(sizeof(Method) <= sizeof(listener.m_identity.method));
        std::memcpy(listener.m_identity.method, &method, sizeof(Method));
        listener.m_invoke = &CallBound<T, Method>;
        if constexpr (std::is_base_of_v<Object, T>)
            listener.m_life = object->Life();
        return listener;
    }

    // A listener from any callable, equal only to its own copies. Pass `owner` to have it
    // skipped once that engine object is destroyed.
    template <class F> static Listener From(F&& callable, const Object* owner = nullptr) {
        Listener listener;
        listener.m_call = std::forward<F>(callable);
        if (listener.m_call)
            listener.m_invoke = &CallStored;
        listener.m_identity.token = detail::NextListenerToken();
        if (owner)
            listener.m_life = owner->Life();
        return listener;
    }

    explicit operator bool() const { return m_invoke != nullptr; }
    // False once the bound engine object has been destroyed.
    bool IsAlive() const { return m_invoke && (!m_life || m_life->alive); }
    // A listener that can be called but whose engine object is gone (an absent one is not dead).
    bool IsDead() const { return m_invoke && m_life && !m_life->alive; }
    const ListenerIdentity& Identity() const { return m_identity; }
    bool operator==(const Listener& other) const { return m_identity == other.m_identity; }

    // Calls the target; a dead listener is skipped (returns R{}).
    R operator()(Args... args) const {
        if (!IsAlive()) {
            if constexpr (!std::is_void_v<R>)
                return R{};
            else
                return;
        }
        return m_invoke(*this, std::forward<Args>(args)...);
    }

private:
    using Invoke = R (*)(const Listener&, Args...);

    template <class T, class Method> static R CallBound(const Listener& self, Args... args) {
        Method method;
        std::memcpy(&method, self.m_identity.method, sizeof(Method));
        T* object = static_cast<T*>(const_cast<void*>(self.m_identity.target));
        return (object->*method)(std::forward<Args>(args)...);
    }
    static R CallStored(const Listener& self, Args... args) {
        return self.m_call(std::forward<Args>(args)...);
    }

    Invoke m_invoke = nullptr;
    std::function<R(Args...)> m_call; // From() only
    ListenerIdentity m_identity;
    std::shared_ptr<ObjectLife> m_life;
};

// Listener::Bind with the signature deduced from the method.
template <class T, class R, class C, class... Args>
requires std::is_base_of_v<C, T> Listener<R(Args...)> MakeListener(T* object, R (C::*method)(Args...)) {
    return Listener<R(Args...)>::Bind(object, method);
}

} // namespace engine
