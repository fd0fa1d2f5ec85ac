#pragma once
// Listener<void(Args...)>: a callable with an identity. Bound from (object, &Type::Method) it
// equals any other listener bound from the same object and method, so a fresh callback for the
// same pair removes the earlier one; a lambda gets an identity of its own. When the object is
// an engine object, the listener reads as dead once the object is destroyed and is never called.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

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
    // nothing. A non-virtual method of the listener's exact signature is called directly.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    static Listener Bind(T* object, Method method) {
        Listener listener;
        listener.m_identity.target = object;
        static_assert(sizeof(Method) <= sizeof(listener.m_identity.method));
        std::memcpy(listener.m_identity.method, &method, sizeof(Method));
        listener.m_invoke = &CallBound<T, Method>;
        listener.BindDirect(object, method);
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
        if (m_direct && (!m_life || m_life->alive)) [[likely]]
            return m_direct(m_directObject, std::forward<Args>(args)...);
        return CallOther(std::forward<Args>(args)...);
    }

private:
    // Out of line, so that a call site inlines only the direct call.
    [[gnu::noinline]] R CallOther(Args... args) const {
        if (!IsAlive()) {
            if constexpr (!std::is_void_v<R>)
                return R{};
            else
                return;
        }
        return m_invoke(*this, std::forward<Args>(args)...);
    }

    using Invoke = R (*)(const Listener&, Args...);
    using Direct = R (*)(void* object, Args...);

    // A method taking exactly the listener's arguments, as a plain function of (object, args...)
    // once it is known not to be virtual.
    template <class Method> struct Exact : std::false_type {};
    template <class C> struct Exact<R (C::*)(Args...)> : std::true_type {
        using Class = C;
    };
    template <class C> struct Exact<R (C::*)(Args...) noexcept> : std::true_type {
        using Class = C;
    };

    // Under the Itanium C++ ABI on x86-64 a pointer to member function is {address, this
    // adjustment}, an odd address marking a virtual one (resolved per call through CallBound,
    // since the object may not have its final type yet), and a member function is called as a
    // plain function whose first argument is `this`.
    template <class T, class Method> void BindDirect([[maybe_unused]] T* object, [[maybe_unused]] Method method) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
        if constexpr (Exact<Method>::value && sizeof(Method) == 2 * sizeof(void*)) {
            if (!object)
                return;
            struct Parts {
                std::uintptr_t address;
                std::ptrdiff_t adjustment;
            } parts;
            std::memcpy(&parts, &method, sizeof(parts));
            if ((parts.address & 1u) != 0)
                return;
            using Class = typename Exact<Method>::Class;
            Class* base = object;
            m_direct = reinterpret_cast<Direct>(parts.address);
            m_directObject = reinterpret_cast<char*>(base) + parts.adjustment;
        }
#endif
    }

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
    Direct m_direct = nullptr; // Bind() of a non-virtual method of the exact signature
    void* m_directObject = nullptr;
};

// Listener::Bind with the signature deduced from the method.
template <class T, class R, class C, class... Args>
requires std::is_base_of_v<C, T> Listener<R(Args...)> MakeListener(T* object, R (C::*method)(Args...)) {
    return Listener<R(Args...)>::Bind(object, method);
}

} // namespace engine
