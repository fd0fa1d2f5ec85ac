#pragma once
// PriorityQueue<T>: a binary-heap priority queue with float priorities, highest first (maximum
// queue) or lowest first (minimum queue). Items are compared with their own ==; comparisons of
// priorities are strict, so equal priorities (or NaN) never move a node. Readable by heap
// position. Owns its nodes, not what items refer to. Main thread only; no lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/CoreErrors.h"
#include "engine/core/Listener.h"

namespace Services::SharedUtils::Collections {

// Which item types can be "absent": pointers, smart pointers, callables and optionals.
template <class T> struct Nullable : std::false_type {};
template <class T> struct Nullable<T*> : std::true_type {};
template <class T> struct Nullable<std::shared_ptr<T>> : std::true_type {};
template <class S> struct Nullable<std::function<S>> : std::true_type {};
template <class S> struct Nullable<engine::Listener<S>> : std::true_type {};
template <class T> struct Nullable<std::optional<T>> : std::true_type {};

template <class T> bool IsAbsent(const T& item) {
    if constexpr (Nullable<T>::value)
        return !static_cast<bool>(item);
    else
        return false;
}

class QueueEmptyError : public std::runtime_error {
public:
    QueueEmptyError() : std::runtime_error("Queue is empty") {}
};

template <class T> class PriorityQueue {
public:
    struct Node {
        float Priority;
        T Item;
    };

    explicit PriorityQueue(bool isMinPriorityQueue) : m_isMinPriorityQueue(isMinPriorityQueue) {}

    std::int32_t Count() const { return static_cast<std::int32_t>(m_queue.size()); }
    const T& operator[](std::int32_t i) const { return m_queue.at(Index(i)).Item; }

    void Enqueue(T item, float priority) {
        m_queue.push_back(Node{priority, std::move(item)});
        SiftUp(HeapSize());
    }
    T Dequeue() { return RemoveAt(0); }
    T Dequeue(float& priority) { return RemoveAt(0, priority); }
    T RemoveAt(std::int32_t i) {
        float ignored = 0.0f;
        return RemoveAt(i, ignored);
    }
    T RemoveAt(std::int32_t i, float& priority) {
        if (HeapSize() < 0)
            throw QueueEmptyError();
        Node& node = m_queue.at(Index(i));
        T item = std::move(node.Item);
        priority = node.Priority;
        if (i != HeapSize())
            node = std::move(m_queue.back());
        m_queue.pop_back();
        if (i <= HeapSize()) {
            SiftUp(i);
            SiftDown(i);
        }
        return item;
    }
    // Removes the first node, in heap-array order, whose item equals the given one.
    bool Remove(const T& item) {
        for (std::int32_t k = 0; k <= HeapSize(); ++k)
            if (StoredEquals(m_queue[Index(k)].Item, item)) {
                RemoveAt(k);
                return true;
            }
        return false;
    }
    // The stored item equal to the given one, or nothing.
    std::optional<T> Find(const T& item) const {
        for (const auto& node : m_queue)
            if (StoredEquals(node.Item, item))
                return node.Item;
        return std::nullopt;
    }
    std::optional<T> Find(const std::function<bool(const T&)>& predicate) const {
        for (const auto& node : m_queue)
            if (predicate(node.Item))
                return node.Item;
        return std::nullopt;
    }
    const T& Peek() const {
        if (HeapSize() < 0)
            throw QueueEmptyError();
        return m_queue[0].Item;
    }
    // Every matching node met by the scan gets the priority and is put back in heap order.
    void UpdatePriority(const T& item, float priority) {
        for (std::int32_t k = 0; k <= HeapSize(); ++k)
            if (NullSafeEquals(m_queue[Index(k)].Item, item)) {
                m_queue[Index(k)].Priority = priority;
                SiftUp(k);
                SiftDown(k);
            }
    }
    bool Contains(const T& item) const {
        for (const auto& node : m_queue)
            if (NullSafeEquals(node.Item, item))
                return true;
        return false;
    }
    template <class Array> void CopyTo(Array&, std::int32_t) const {
        throw core::NotImplementedError("PriorityQueue.CopyTo is not implemented");
    }

    // The priority at a heap position, for inspection.
    float PriorityAt(std::int32_t i) const { return m_queue.at(Index(i)).Priority; }

private:
    static std::size_t Index(std::int32_t i) {
        if (i < 0)
            throw std::out_of_range("Index was out of range. Must be non-negative and less than the size.");
        return static_cast<std::size_t>(i);
    }
    std::int32_t HeapSize() const { return static_cast<std::int32_t>(m_queue.size()) - 1; }
    // a outranks b: strictly higher (maximum queue) or strictly lower (minimum queue).
    bool Outranks(float a, float b) const { return m_isMinPriorityQueue ? a < b : a > b; }

    // The stored item compares itself: an absent stored item is an error.
    static bool StoredEquals(const T& stored, const T& item) {
        if (IsAbsent(stored))
            throw core::NullReferenceError("Object reference not set to an instance of an object.");
        return stored == item;
    }
    static bool NullSafeEquals(const T& stored, const T& item) {
        const bool storedAbsent = IsAbsent(stored);
        const bool itemAbsent = IsAbsent(item);
        if (storedAbsent || itemAbsent)
            return storedAbsent && itemAbsent;
        return stored == item;
    }

    void SiftUp(std::int32_t i) {
        while (i >= 0) {
            const std::int32_t p = (i - 1) / 2;
            if (!Outranks(m_queue[Index(i)].Priority, m_queue[Index(p)].Priority))
                return;
            std::swap(m_queue[Index(p)], m_queue[Index(i)]);
            i = p;
        }
    }
    void SiftDown(std::int32_t i) {
        while (true) {
            const std::int32_t l = 2 * i + 1;
            const std::int32_t r = 2 * i + 2;
            std::int32_t best = i;
            if (l <= HeapSize() && Outranks(m_queue[Index(l)].Priority, m_queue[Index(i)].Priority))
                best = l;
            if (r <= HeapSize() && Outranks(m_queue[Index(r)].Priority, m_queue[Index(best)].Priority))
                best = r;
            if (best == i)
                return;
            std::swap(m_queue[Index(best)], m_queue[Index(i)]);
            i = best;
        }
    }

    bool m_isMinPriorityQueue;
    std::vector<Node> m_queue;
};

} // namespace Services::SharedUtils::Collections
