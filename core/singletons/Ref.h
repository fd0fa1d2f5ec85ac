#pragma once
// Ref<T>: a value reached through a getter and a setter held elsewhere; reading calls the getter
// every time, writing calls the setter. A read-only Ref (no setter) refuses writes.
// MutableWrapper<T>: one settable value. Iteration<T>: a list copied once from a sequence.
// The callables' captures must outlive the Ref; main thread only.

#include <functional>
#include <vector>

#include "core/CoreErrors.h"

namespace Selvane {

template <class T> class Ref {
public:
    Ref(std::function<T()> getter, std::function<void(T)> setter)
        : m_getter(std::move(getter)), m_setter(std::move(setter)) {}
    explicit Ref(std::function<T()> getter) : m_getter(std::move(getter)) {}

    T Value() const { return m_getter(); }
    void SetValue(T value) const {
        if (!m_setter)
            throw InvalidOperationError("This reference is read-only");
        m_setter(std::move(value));
    }
    bool IsReadOnly() const { return !m_setter; }

private:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
};

template <class T> struct MutableWrapper {
    explicit MutableWrapper(T value) : Value(std::move(value)) {}
    T Value;
};

template <class T> class Iteration {
public:
    template <class Sequence>
    explicit Iteration(const Sequence& groupsData) : m_items(groupsData.begin(), groupsData.end()) {}
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    std::size_t size() const { return m_items.size(); }

private:
    std::vector<T> m_items;
};

} // namespace Selvane
