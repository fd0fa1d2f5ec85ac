/*
 * Passes actions from posting threads to the main thread by swapping two vectors, so they run
 * outside the mutex.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/log/Log.h"

namespace engine {

void MainThreadQueue::Post(Action action) {
    {
        std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(action));
    }
    m_posted.notify_one();
}

std::size_t MainThreadQueue::Drain() {
    {
        std::lock_guard lock(m_mutex);
        if (m_pending.empty())
            return 0;
        // Because the lock ends before the loop, an action may itself call Post without
        // deadlocking.
        m_running.swap(m_pending);
    }
    std::size_t count = m_running.size();
    for (auto& action : m_running) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Exception(e, "main-thread action");
        } catch (...) {
            Log::Exception(std::current_exception(), "main-thread action");
        }
    }
    // Left uncleared, these actions would swap back into m_pending and run again.
    m_running.clear();
    return count;
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(m_mutex);
    return m_pending.empty();
}

bool MainThreadQueue::WaitForPost(std::chrono::nanoseconds most) const {
    std::unique_lock lock(m_mutex);
    // The predicate sees posts made before the wait and ignores spurious wakeups.
    return m_posted.wait_for(lock, most, [this] { return !m_pending.empty(); });
}

} // namespace engine
