#pragma once
// ThreadActionQueue: actions handed to one owning thread. Post is safe from any thread; only the
// owner runs RunPending, which runs what was pending when it began and then signals an auto-reset
// completion event that other threads can wait on (WaitOne). Close empties the queue for good and
// wakes every waiter with the queue-closed error. Share it by std::shared_ptr between threads.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/text/TimeSpan.h"

namespace core {

class ThreadActionQueue {
public:
    using Action = std::function<void()>;

    // Owned by the given thread, or by the calling thread when none is given.
    explicit ThreadActionQueue(std::optional<std::thread::id> ownerThread = std::nullopt);
    ~ThreadActionQueue();
    ThreadActionQueue(const ThreadActionQueue&) = delete;
    ThreadActionQueue& operator=(const ThreadActionQueue&) = delete;

    // Appends under the lock. Raises InvalidOperationError when closed, ArgumentNullError for an
    // empty action.
    void Post(Action action);
    // Owner thread only (InvalidOperationError elsewhere); a closed queue returns at once. An
    // action's error ends the run and reaches the caller; later actions stay queued.
    void RunPending();

    // Not on the owning thread; true when the event was signalled in time, false on time-out.
    bool WaitOne();
    bool WaitOne(std::int32_t millisecondsTimeout);
    bool WaitOne(engine::TimeSpan timeout);
    bool WaitOne(std::int32_t millisecondsTimeout, bool exitContext);
    bool WaitOne(engine::TimeSpan timeout, bool exitContext);

    void Close();
    void Dispose(bool disposing = true);

    bool IsClosed() const;
    std::size_t PendingCount() const;

private:
    bool Wait(std::optional<std::chrono::milliseconds> timeout);

    mutable std::mutex m_mutex;
    std::condition_variable m_signal;
    std::deque<Action> m_actions;
    std::thread::id m_owner;
    bool m_open = true;
    bool m_signalled = false;
};

} // namespace core
