#pragma once
// TaskScheduler: the waits of the running tasks of one engine (delays, predicates, yields), in
// the order they began, resumed at the task point of the frame; also the home of tasks dropped
// while running, which it destroys when the engine shuts down. Errors of dropped tasks go to the
// unobserved-error handler, which logs them unless replaced. Main thread only.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/task/Cancellation.h"

namespace engine {

class Engine;

class TaskScheduler {
public:
    enum class WaitKind : std::uint8_t { Delay, Until, Yield };

    struct Wait {
        WaitKind kind = WaitKind::Yield;
        std::coroutine_handle<> coroutine;
        std::uint64_t frame = 0;
        double since = 0.0;
        double seconds = 0.0;
        bool unscaled = false;
        std::function<bool()> predicate;
        CancellationToken token;
        // Where the awaiter learns how the wait ended.
        bool* cancelled = nullptr;
        std::exception_ptr* error = nullptr;
    };

    explicit TaskScheduler(Engine& engine);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    void Add(Wait wait);
    void Step();
    std::size_t PendingWaits() const;

    using UnobservedHandler = std::function<void(std::exception_ptr)>;
    // Replaces the handler; an empty one restores the default, which logs the error.
    void SetUnobservedHandler(UnobservedHandler handler) { m_unobserved = std::move(handler); }
    void ReportUnobserved(std::exception_ptr error);

    void AdoptDetached(std::coroutine_handle<> task) { m_detached.insert(task.address()); }
    void ReleaseDetached(std::coroutine_handle<> task) { m_detached.erase(task.address()); }
    std::size_t DetachedCount() const { return m_detached.size(); }

    const std::shared_ptr<TaskScheduler*>& Self() const { return m_self; }
    Engine& engine() const { return m_engine; }

private:
    bool IsDue(Wait& wait) const;

    Engine& m_engine;
    std::shared_ptr<TaskScheduler*> m_self;
    std::vector<Wait> m_waits;
    std::unordered_set<void*> m_detached;
    UnobservedHandler m_unobserved;
};

} // namespace engine
