// The thread action queue and the main-thread dispatcher with real threads: no post is lost from
// several threads, the idle-to-running switch is safe, a re-Initialize wakes waiters of the old
// queue with the closed error, and the owner/closed rules of the queue.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/CoreErrors.h"
#include "core/threading/MainThreadDispatcher.h"
#include "engine/loop/Engine.h"

namespace {

using core::MainThreadDispatcher;
using core::ThreadActionQueue;

TEST(ThreadActionQueueTest, RunsInPostingOrderAndDefersPostsMadeDuringARun) {
    // Without an argument the queue belongs to the thread that constructs it, here the test's own,
    // which may therefore call RunPending.
    ThreadActionQueue queue;
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 1; i <= 3; ++i)
            queue.Post([&order, i] { order.push_back(i); });
    });
    // Joining first puts the worker's three posts ahead of the one below and makes the expected
    // order certain.
    worker.join();
    // The inner action is posted while the run is under way, so it waits for the next run. An
    // action that posts itself again thus cannot keep one run going forever.
    queue.Post([&] { queue.Post([&] { order.push_back(99); }); });
    queue.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    queue.RunPending();
    EXPECT_EQ(order.back(), 99);
}

TEST(ThreadActionQueueTest, OwnerAndClosedRules) {
    auto queue = std::make_shared<ThreadActionQueue>();
    EXPECT_THROW(queue->WaitOne(0), core::InvalidOperationError); // the owner cannot wait on itself
    EXPECT_THROW(queue->Post(nullptr), core::ArgumentNullError);
    bool timedOut = false;
    // A timeout of 0 returns at once, and false means that no signal was there. It needs another
    // thread because the owner gets an error instead.
    std::thread([&] { timedOut = !queue->WaitOne(0); }).join();
    EXPECT_TRUE(timedOut);
    std::thread([&] { EXPECT_THROW(queue->RunPending(), core::InvalidOperationError); }).join();

    // After closing, the owner may still call RunPending without an error, while posting and
    // waiting both throw. A waiter thus does not block on a queue that takes no more work.
    queue->Close();
    EXPECT_NO_THROW(queue->RunPending());
    EXPECT_THROW(queue->Post([] {}), core::InvalidOperationError);
    std::thread([&] { EXPECT_THROW(queue->WaitOne(), core::InvalidOperationError); }).join();
}

TEST(ThreadActionQueueTest, ExplicitOwnerThread) {
    std::thread::id workerId;
    std::shared_ptr<ThreadActionQueue> queue;
    std::thread worker([&] { workerId = std::this_thread::get_id(); });
    worker.join();
    // The owner is a worker that has already ended, so the test's thread, though it constructed
    // the queue, may not run it.
    queue = std::make_shared<ThreadActionQueue>(workerId);
    EXPECT_THROW(queue->RunPending(), core::InvalidOperationError);
}

TEST(ThreadActionQueueTest, WaiterIsReleasedByARunAndAnEmptyRunSignals) {
    auto queue = std::make_shared<ThreadActionQueue>();
    std::atomic<bool> released{false};
    std::thread waiter([&] { released = queue->WaitOne(); });
    // Keep running until the waiter has seen a signal.
    while (!released) {
        // A single run could come before the waiter has begun to wait, so it is repeated. The
        // queue stays empty throughout: the loop can only end if a run without actions signals
        // too.
        queue->RunPending();
        std::this_thread::yield();
    }
    waiter.join();
    EXPECT_TRUE(released);
}

TEST(ThreadActionQueueTest, AFailingActionStopsTheRunAndKeepsTheRest) {
    ThreadActionQueue queue;
    int ran = 0;
    queue.Post([] { throw std::runtime_error("boom"); });
    queue.Post([&] { ++ran; });
    EXPECT_THROW(queue.RunPending(), std::runtime_error);
    // The failing action has already been taken off the queue, so the next run does not repeat it
    // and goes on with the one behind it.
    EXPECT_EQ(queue.PendingCount(), 1u);
    queue.RunPending();
    EXPECT_EQ(ran, 1);
}

TEST(MainThreadDispatcherTest, FirstPostSwitchesToRunning) {
    engine::Engine engine;
    auto& dispatcher = MainThreadDispatcher::Instance();
    // A post before Initialize is refused with an error and is not kept for later.
    EXPECT_THROW(dispatcher.Post([] {}), core::InvalidOperationError);
    dispatcher.Initialize();
    // Only the addresses of the states are compared: after the first post the idle state must be
    // the previous one and no longer the current one.
    auto* idle = dispatcher.CurrentState();
    dispatcher.Post([] {});
    EXPECT_EQ(dispatcher.PreviousState(), idle);
    EXPECT_NE(dispatcher.CurrentState(), idle);
}

TEST(MainThreadDispatcherTest, NoPostIsLostFromSeveralThreads) {
    engine::Engine engine;
    auto& dispatcher = MainThreadDispatcher::Instance();
    dispatcher.Initialize();
    constexpr int kThreads = 8;
    constexpr int kPosts = 200;
    std::atomic<int> ran{0};
    // A plain int is enough because only the queued actions write it, and they are expected to run
    // one after another on the main thread. The atomic counter beside it would still be exact if
    // they did not.
    int onMain = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < kPosts; ++i)
                dispatcher.Post([&] {
                    ++ran;
                    onMain += engine.IsMainThread() ? 1 : 0;
                });
        });
    // All 8 * 200 = 1600 posts are made before the frame, so that single run must execute every
    // one of them. The threads also compete for the first post, the one that switches from idle to
    // running.
    for (auto& worker : workers)
        worker.join();
    engine.Step(1.0 / 60.0); // the frame runs the queue once
    EXPECT_EQ(ran, kThreads * kPosts);
    EXPECT_EQ(onMain, kThreads * kPosts);
}

TEST(MainThreadDispatcherTest, ReInitializeClosesTheOldQueueAndWakesItsWaiters) {
    engine::Engine engine;
    auto& dispatcher = MainThreadDispatcher::Instance();
    dispatcher.Initialize();
    // Keeps the first queue alive and reachable after the dispatcher has replaced it.
    auto old = dispatcher.Queue();
    std::atomic<bool> closedError{false};
    std::atomic<bool> waiting{false};
    std::thread waiter([&] {
        try {
            // Set just before the wait, so Initialize may come before or after the waiter really
            // blocks. The result is the same, because waiting on a closed queue throws the same
            // error as being woken by the close.
            waiting = true;
            old->WaitOne();
        } catch (const core::InvalidOperationError&) {
            closedError = true;
        }
    });
    while (!waiting)
        std::this_thread::yield();
    dispatcher.Initialize();
    waiter.join();
    EXPECT_TRUE(closedError);
    EXPECT_TRUE(old->IsClosed());
    int ran = 0;
    // Goes to the new queue, and the following step shows that the frame now runs that one.
    dispatcher.Post([&] { ++ran; });
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(ran, 1);
}

} // namespace
