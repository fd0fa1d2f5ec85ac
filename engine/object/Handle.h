#pragma once
// Handle<T>: a weak reference to an engine object or component. It reads as absent once the
// target is destroyed; two handles are equal when they name the same target. Dereferencing an
// absent handle raises MissingReferenceError instead of touching freed memory.

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/TypeName.h"
#include "engine/object/Object.h"

namespace engine {

class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) {
            m_life = target->Life();
            m_target = target;
        }
    }
    Handle(T& target) : Handle(&target) {}
    // Keeps the identity, so a converted handle to a destroyed target still equals the original.
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : m_life(other.m_life), m_target(other.m_target) {}

    // The target, or nullptr once it has been destroyed.
    T* Get() const { return m_life && m_life->alive ? m_target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    T& operator*() const { return Checked(); }
    T* operator->() const { return &Checked(); }

    // Identity: the same target, alive or not. A default handle equals only another default one.
    bool operator==(const Handle& other) const { return m_life == other.m_life; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    template <class U> Handle<U> As() const { return Handle<U>(dynamic_cast<U*>(Get())); }

    const ObjectLife* LifeRecord() const { return m_life.get(); }
    void Reset() {
        m_life.reset();
        m_target = nullptr;
    }

private:
    template <class U> friend class Handle;

    T& Checked() const {
        if (T* target = Get())
            return *target;
        throw MissingReferenceError("The " + std::string(ShortTypeName<T>()) +
                                    " has been destroyed or was never assigned.");
    }

    std::shared_ptr<ObjectLife> m_life;
    T* m_target = nullptr;
};

} // namespace engine
