// The priority queue's sift rules, checked against the exact heap layouts they must produce.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/collections/PriorityQueue.h"

namespace {

using Services::SharedUtils::Collections::PriorityQueue;
using Services::SharedUtils::Collections::QueueEmptyError;

// Checks a binary heap kept in an array, as a max-heap or, with the flag set, a min-heap. Build
// fills a queue, Priorities reads the array by position without changing it, and Drain empties it
// in dequeue order. Comparing whole layouts pins down each sift step, which the drained order
// alone would not show. The later tests change or remove nodes in the middle and look items up by
// value, by identity or with a predicate.
std::vector<float> Priorities(const PriorityQueue<std::string>& queue) {
    std::vector<float> all;
    for (std::int32_t i = 0; i < queue.Count(); ++i)
        all.push_back(queue.PriorityAt(i));
    return all;
}

std::vector<float> Drain(PriorityQueue<std::string>& queue) {
    std::vector<float> order;
    while (queue.Count() > 0) {
        float priority = 0.0f;
        queue.Dequeue(priority);
        order.push_back(priority);
    }
    return order;
}

PriorityQueue<std::string> Build(bool min, const std::vector<float>& priorities) {
    PriorityQueue<std::string> queue(min);
    // The label comes from the starting priority, so 10 becomes "p10". It stays with the item when
    // the priority changes, which lets the update test find "p1" again at 20 and at 0.
    for (float p : priorities)
        queue.Enqueue("p" + std::to_string(static_cast<int>(p)), p);
    return queue;
}

TEST(PriorityQueueTest, EmptyQueueFails) {
    PriorityQueue<std::string> queue(false);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_THROW(queue.Peek(), QueueEmptyError);
    EXPECT_THROW(queue.Dequeue(), QueueEmptyError);
    try {
        queue.RemoveAt(0);
    } catch (const QueueEmptyError& error) {
        EXPECT_STREQ(error.what(), "Queue is empty");
    }
}

TEST(PriorityQueueTest, LayoutsAndOrders) {
    struct Case {
        bool min;
        std::vector<float> enqueued;
        std::vector<float> layout;
        std::vector<float> drained;
    };
    const Case cases[] = {
        {false, {0, 10, 5}, {10, 0, 5}, {10, 5, 0}},
        {true, {3, 1, 2}, {1, 3, 2}, {1, 2, 3}},
        {true, {1, 4, 2, 5, 6, 7, 3}, {1, 4, 2, 5, 6, 7, 3}, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& test : cases) {
        auto queue = Build(test.min, test.enqueued);
        // The layout must be read first, because Drain takes the queue by reference and leaves it
        // empty.
        EXPECT_EQ(Priorities(queue), test.layout);
        EXPECT_EQ(Drain(queue), test.drained);
    }
}

TEST(PriorityQueueTest, EqualPrioritiesNeverMove) {
    PriorityQueue<std::string> queue(false);
    for (const char* item : {"A", "B", "C"})
        queue.Enqueue(item, 1.0f);
    std::vector<std::string> order;
    while (queue.Count() > 0)
        order.push_back(queue.Dequeue());
    // Equal priorities never swap, yet the order is not first in, first out: taking A moves the
    // last node, C, to the root, where it stays ahead of B.
    EXPECT_EQ(order, (std::vector<std::string>{"A", "C", "B"}));
}

TEST(PriorityQueueTest, RemoveAtSiftsTheMovedNodeUpOrDown) {
    auto queue = Build(true, {1, 4, 2, 5, 6, 7, 3});
    float removed = 0.0f;
    queue.RemoveAt(3, removed);
    EXPECT_EQ(removed, 5.0f);
    // The last node, 3, fills the hole at index 3. Its parent at index 1 is 4, so the two swap and
    // 3 ends at index 1 with 4 below it.
    EXPECT_EQ(Priorities(queue), (std::vector<float>{1, 3, 2, 4, 6, 7}));
    queue.RemoveAt(queue.Count() - 1); // the last position only shortens the heap
    EXPECT_EQ(Priorities(queue), (std::vector<float>{1, 3, 2, 4, 6}));
    EXPECT_THROW(queue.RemoveAt(9), std::out_of_range);
    EXPECT_THROW(queue[9], std::out_of_range);
}

TEST(PriorityQueueTest, UpdatePriorityRootAndDown) {
    auto queue = Build(false, {10, 8, 9, 1, 2});
    queue.UpdatePriority("p1", 20.0f);
    EXPECT_EQ(queue.Peek(), "p1");
    // From the root, 0 first swaps with 10, the larger of 10 and 9, then with 8, the larger of 8
    // and 2, and ends at index 3.
    queue.UpdatePriority("p1", 0.0f); // goes down the side of the better child
    EXPECT_EQ(queue.Peek(), "p10");
    EXPECT_EQ(Priorities(queue), (std::vector<float>{10, 8, 9, 0, 2}));
}

TEST(PriorityQueueTest, UpdatePriorityVisitsEveryMatchInOrder) {
    PriorityQueue<std::string> queue(false);
    queue.Enqueue("x", 5.0f);
    queue.Enqueue("y", 4.0f);
    queue.Enqueue("x", 3.0f);
    // The scan goes on after the first match: both "x" nodes get the new priority.
    queue.UpdatePriority("x", 1.0f);
    // The first "x" sinks to index 1 when y takes the root; the scan meets it there again,
    // harmlessly, and then lowers the "x" at index 2.
    EXPECT_EQ(Priorities(queue), (std::vector<float>{4, 1, 1}));
}

TEST(PriorityQueueTest, RemoveFindContainsAndAbsentItems) {
    PriorityQueue<std::shared_ptr<int>> queue(false);
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    queue.Enqueue(a, 1.0f);
    queue.Enqueue(b, 2.0f);
    // The pointers are compared, not the numbers they point to, so a new pointer to an equal 1 is
    // not found.
    EXPECT_FALSE(queue.Remove(std::make_shared<int>(1)));
    EXPECT_FALSE(queue.Contains(nullptr));
    EXPECT_TRUE(queue.Contains(a));
    EXPECT_EQ(*queue.Find(a), a);
    EXPECT_EQ(*queue.Find([](const std::shared_ptr<int>& item) { return *item == 1; }), a);
    queue.Enqueue(nullptr, 0.5f);
    EXPECT_TRUE(queue.Contains(nullptr));
    // The null item has the lowest priority and sits last, so a search that matches nothing before
    // it runs into it and throws instead of returning false.
    EXPECT_THROW(queue.Remove(std::make_shared<int>(3)), core::NullReferenceError);
    EXPECT_TRUE(queue.Remove(b)); // found before the absent item is reached
    std::vector<int> sink;
    EXPECT_THROW(queue.CopyTo(sink, 0), core::NotImplementedError);
}

} // namespace
