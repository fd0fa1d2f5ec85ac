#pragma once
// Work posted from any thread, run on the main thread at a fixed point of the frame
// (the engine drains it at the start of the task-continuation step), in posting order.
// Post is safe from any number of threads; Drain is for the main thread only. An action
// posted while a drain runs waits for the next drain.
//
// The queue also counts the outside work the main thread awaits (a web request on its worker):
// its source counts each piece in as it starts and out once its completion has run, on the main
// thread. A loop that runs frames faster than real time can then wait for the next post instead
// of running far ahead of work that takes real time (AwaitPacing).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Action = std::function<void()>;

    void Post(Action action);
    // Runs what was posted before the call; returns how many ran. Exceptions are logged.
    std::size_t Drain();
    bool Empty() const;

    // Main thread: counts awaited outside work in (positive) or out (negative).
    void Await(std::int64_t change) { m_awaited += change; }
    bool Awaiting() const { return m_awaited > 0; }
    // Main thread: returns once an action waits to be drained, or after `most`; true when one does.
    bool WaitForPost(std::chrono::nanoseconds most) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_posted;
    std::int64_t m_awaited = 0;
    std::vector<Action> m_pending;
    std::vector<Action> m_running;
};

} // namespace engine
