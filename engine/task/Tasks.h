#pragma once
// What a task can wait for: delays in scaled (default) or unscaled time, a predicate checked at
// each task point from the next one on, a yield to the next frame, the main thread, and other
// tasks (WhenAll, WhenAny). A wait whose token is cancelled ends with OperationCanceledException.
//
//   Task<void> Tick(CancellationToken token) { while (true) { co_await Tasks::Delay(1.0f, token); ... } }

#include <functional>
#include <memory>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/routine/AsyncOperation.h"
#include "engine/task/Cancellation.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

class TaskWaitAwaiter {
public:
    explicit TaskWaitAwaiter(TaskScheduler::Wait wait) : m_wait(std::move(wait)) {}

    bool await_ready() noexcept {
        if (m_wait.token.IsCancellationRequested()) {
            m_cancelled = true;
            return true;
        }
        return false;
    }
    void await_suspend(std::coroutine_handle<> coroutine) {
        Engine& engine = Engine::Require();
        m_wait.coroutine = coroutine;
        m_wait.frame = engine.time().frameCount;
        m_wait.since = m_wait.unscaled ? engine.time().unscaledTime : engine.time().time;
        m_wait.cancelled = &m_cancelled;
        m_wait.error = &m_error;
        engine.Tasks().Add(std::move(m_wait));
    }
    void await_resume() const {
        if (m_cancelled)
            throw OperationCanceledException();
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    TaskScheduler::Wait m_wait;
    bool m_cancelled = false;
    std::exception_ptr m_error;
};

class MainThreadAwaiter {
public:
    bool await_ready() const { return Engine::Require().IsMainThread(); }
    void await_suspend(std::coroutine_handle<> coroutine) const {
        m_engine->MainThread().Post([coroutine] { coroutine.resume(); });
    }
    void await_resume() const noexcept {}

    explicit MainThreadAwaiter(Engine& engine) : m_engine(&engine) {}

private:
    Engine* m_engine;
};

struct Tasks {
    static TaskWaitAwaiter Delay(float seconds, CancellationToken token = {}, bool unscaled = false) {
        TaskScheduler::Wait wait;
        wait.kind = TaskScheduler::WaitKind::Delay;
        wait.seconds = static_cast<double>(seconds);
        wait.unscaled = unscaled;
        wait.token = std::move(token);
        return TaskWaitAwaiter(std::move(wait));
    }
    static TaskWaitAwaiter DelayMs(std::int32_t milliseconds, CancellationToken token = {},
                                   bool unscaled = false) {
        return Delay(static_cast<float>(milliseconds) / 1000.0f, std::move(token), unscaled);
    }
    static TaskWaitAwaiter Yield(CancellationToken token = {}) {
        TaskScheduler::Wait wait;
        wait.kind = TaskScheduler::WaitKind::Yield;
        wait.token = std::move(token);
        return TaskWaitAwaiter(std::move(wait));
    }
    static TaskWaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {}) {
        TaskScheduler::Wait wait;
        wait.kind = TaskScheduler::WaitKind::Until;
        wait.predicate = std::move(predicate);
        wait.token = std::move(token);
        return TaskWaitAwaiter(std::move(wait));
    }
    static TaskWaitAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token = {}) {
        return WaitUntil([predicate = std::move(predicate)] { return !predicate(); }, std::move(token));
    }
    static TaskWaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation, CancellationToken token = {}) {
        return WaitUntil([operation = std::move(operation)] { return !operation || operation->IsDone(); },
                         std::move(token));
    }
    // Continues at once on the main thread, else at the next drain of the main-thread queue.
    static MainThreadAwaiter SwitchToMainThread() { return MainThreadAwaiter(Engine::Require()); }

    static Task<void> CompletedTask() { co_return; }

    // Ends when every task has; fails with the first error in list order.
    static Task<void> WhenAll(std::vector<Task<void>> tasks) {
        for (auto& task : tasks)
            co_await task.Settled();
        for (auto& task : tasks)
            if (task.Error())
                std::rethrow_exception(task.Error());
    }
    template <class T> static Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
        std::vector<T> results;
        results.reserve(tasks.size());
        for (auto& task : tasks)
            results.push_back(co_await task);
        co_return results;
    }

    // The index of the first of the tasks to complete (in argument order among those done).
    // The tasks must outlive the wait.
    template <class... Ts> static Task<std::size_t> WhenAny(const Ts&... tasks) {
        auto firstDone = [&]() -> std::size_t {
            std::size_t index = 0, found = sizeof...(Ts);
            ((found == sizeof...(Ts) && tasks.IsCompleted() ? void(found = index) : void(), ++index), ...);
            return found;
        };
        if (firstDone() == sizeof...(Ts))
            co_await WaitUntil([&] { return firstDone() != sizeof...(Ts); });
        co_return firstDone();
    }
};

} // namespace engine
