#pragma once
// Work posted from any thread, run on the main thread at a fixed point of the frame
// (the engine drains it at the start of the task-continuation step), in posting order.
// Post is safe from any number of threads; Drain is for the main thread only. An action
// posted while a drain runs waits for the next drain.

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

private:
    mutable std::mutex m_mutex;
    std::vector<Action> m_pending;
    std::vector<Action> m_running;
};

} // namespace engine
