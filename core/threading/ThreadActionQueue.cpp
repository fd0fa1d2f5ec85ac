/*
 * Holds actions from several threads until the owning thread runs them, and lets the other threads
 * wait for a finished run. One mutex guards the list and two flags: m_open, which goes false once
 * and stays so, and m_signalled, which a completed run sets and a single waiter takes back. The
 * condition variable wakes waiters when either flag changes in their favour or the queue closes.
 */
#include "core/threading/ThreadActionQueue.h"

#include "core/CoreErrors.h"

namespace core {

namespace {
constexpr const char* kClosedMessage = "The action queue has been closed.";
constexpr const char* kWrongThreadMessage = "Pending actions may only be run on the queue's owning thread.";
constexpr const char* kOwnerWaitMessage = "The owning thread cannot wait for its own queue.";
} // namespace

ThreadActionQueue::ThreadActionQueue(std::optional<std::thread::id> ownerThread)
    : m_owner(ownerThread.value_or(std::this_thread::get_id())) {}

ThreadActionQueue::~ThreadActionQueue() {
    Close();
}

void ThreadActionQueue::Post(Action action) {
    std::lock_guard lock(m_mutex);
    // The closed check comes first, so an empty action posted to a closed queue raises the closed
    // error.
    if (!m_open)
        throw InvalidOperationError(kClosedMessage);
    if (!action)
        throw ArgumentNullError("Value cannot be null. (Parameter 'action')");
    m_actions.push_back(std::move(action));
}

void ThreadActionQueue::RunPending() {
    std::size_t count = 0;
    {
        std::lock_guard lock(m_mutex);
        if (!m_open)
            return;
        if (std::this_thread::get_id() != m_owner)
            throw InvalidOperationError(kWrongThreadMessage);
        // The count is fixed before the first action, so actions that post again cannot keep the
        // run going. With three pending, if the first posts another, three run and the new one
        // waits for the next run.
        count = m_actions.size();
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Each action is taken out under the lock but called after its release, so it may itself
        // call Post or Close without deadlocking on the mutex.
        Action action;
        {
            std::lock_guard lock(m_mutex);
            if (!m_open || m_actions.empty())
                return; // closed by an action: nothing more runs
            action = std::move(m_actions.front());
            m_actions.pop_front();
        }
        if (action)
            action();
    }
    {
        std::lock_guard lock(m_mutex);
        if (!m_open)
            return;
        // Set even when nothing was pending, but not reached when an action throws. The flag stays
        // up until taken, so a wait that begins after the run returns at once.
        m_signalled = true;
    }
    m_signal.notify_one();
}

bool ThreadActionQueue::Wait(std::optional<std::chrono::milliseconds> timeout) {
    std::unique_lock lock(m_mutex);
    if (!m_open)
        throw InvalidOperationError(kClosedMessage);
    if (std::this_thread::get_id() == m_owner)
        throw InvalidOperationError(kOwnerWaitMessage);
    // Tested again after every wake-up, so a spurious one does not end the wait.
    auto ready = [this] { return m_signalled || !m_open; };
    bool woke = true;
    if (!timeout)
        m_signal.wait(lock, ready);
    else
        woke = m_signal.wait_for(lock, *timeout, ready);
    // Closing wins over a time-out: a waiter that finds the queue closed gets the error, not
    // false.
    if (!m_open)
        throw InvalidOperationError(kClosedMessage);
    if (!woke)
        return false;
    m_signalled = false; // auto-reset: one waiter is released per signal
    return true;
}

bool ThreadActionQueue::WaitOne() {
    return Wait(std::nullopt);
}

bool ThreadActionQueue::WaitOne(std::int32_t millisecondsTimeout) {
    if (millisecondsTimeout == -1)
        return Wait(std::nullopt);
    if (millisecondsTimeout < -1)
        throw std::out_of_range("millisecondsTimeout must be -1 or more");
    // A time-out of 0 only tests the flag and returns without blocking.
    return Wait(std::chrono::milliseconds(millisecondsTimeout));
}

bool ThreadActionQueue::WaitOne(engine::TimeSpan timeout) {
    const auto ms = static_cast<std::int64_t>(timeout.TotalMilliseconds());
    if (ms == -1)
        return Wait(std::nullopt);
    if (ms < -1 || ms > INT32_MAX)
        throw std::out_of_range("timeout must be -1 ms or between 0 and Int32.MaxValue ms");
    return Wait(std::chrono::milliseconds(ms));
}

bool ThreadActionQueue::WaitOne(std::int32_t millisecondsTimeout, bool /*exitContext*/) {
    return WaitOne(millisecondsTimeout);
}

bool ThreadActionQueue::WaitOne(engine::TimeSpan timeout, bool /*exitContext*/) {
    return WaitOne(timeout);
}

void ThreadActionQueue::Close() {
    Dispose(true);
}

void ThreadActionQueue::Dispose(bool /*disposing*/) {
    {
        std::lock_guard lock(m_mutex);
        // Makes a repeated close do nothing, as when the destructor follows an explicit Close.
        if (!m_open)
            return;
        m_open = false;
        m_actions.clear();
        m_signalled = false;
    }
    m_signal.notify_all();
}

bool ThreadActionQueue::IsClosed() const {
    std::lock_guard lock(m_mutex);
    return !m_open;
}

std::size_t ThreadActionQueue::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_actions.size();
}

} // namespace core
