#pragma once
// Task<T>: an awaitable task on the player loop, written as a C++20 coroutine. It starts at
// once and runs synchronously up to its first wait; the engine's TaskScheduler resumes waits at
// the task point of the frame. A Task object owns its coroutine; dropping it (or Forget())
// lets the task run on, and an error it ends with then goes to the unobserved-error handler
// (cancellations are not reported). Main thread only, except where SwitchToMainThread says.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace engine {

class TaskScheduler;

enum class TaskStatus : std::uint8_t { Pending, Succeeded, Faulted, Canceled };

namespace detail {

// The scheduler a task registers with when it is dropped while still running.
std::weak_ptr<TaskScheduler*> CurrentTaskScheduler();
void AdoptDetached(const std::weak_ptr<TaskScheduler*>& scheduler, std::coroutine_handle<> task);
void ReleaseDetached(const std::weak_ptr<TaskScheduler*>& scheduler, std::coroutine_handle<> task,
                     std::exception_ptr error);
// Hands an error no one will read to the scheduler's unobserved-error handler (or the log).
void ReportUnobserved(const std::weak_ptr<TaskScheduler*>& scheduler, std::exception_ptr error);
bool IsCancellation(const std::exception_ptr& error);

struct TaskPromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    std::weak_ptr<TaskScheduler*> scheduler = CurrentTaskScheduler();
    bool detached = false;
    bool finished = false;

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> task) noexcept {
            TaskPromiseBase& promise = task.promise();
            promise.finished = true;
            if (promise.detached) {
                auto owner = promise.scheduler;
                auto failure = promise.error;
                task.destroy();
                ReleaseDetached(owner, task, failure);
                return std::noop_coroutine();
            }
            if (promise.continuation)
                return promise.continuation;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class Promise> class TaskBase {
public:
    TaskBase() = default;
    TaskBase(TaskBase&& other) noexcept : m_coroutine(std::exchange(other.m_coroutine, {})) {}
    TaskBase& operator=(TaskBase&& other) noexcept {
        if (this != &other) {
            Release();
            m_coroutine = std::exchange(other.m_coroutine, {});
        }
        return *this;
    }
    TaskBase(const TaskBase&) = delete;
    TaskBase& operator=(const TaskBase&) = delete;
    ~TaskBase() { Release(); }

    bool IsValid() const { return static_cast<bool>(m_coroutine); }
    bool IsCompleted() const { return !m_coroutine || m_coroutine.promise().finished; }
    TaskStatus Status() const {
        if (!IsCompleted())
            return TaskStatus::Pending;
        if (!m_coroutine || !m_coroutine.promise().error)
            return TaskStatus::Succeeded;
        return IsCancellation(m_coroutine.promise().error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    }
    std::exception_ptr Error() const { return m_coroutine ? m_coroutine.promise().error : nullptr; }

    // Lets the task run on without an owner; an error it ends with is reported as unobserved,
    // also when it has already ended with one.
    void Forget() {
        if (m_coroutine && m_coroutine.promise().finished)
            ReportUnobserved(m_coroutine.promise().scheduler, m_coroutine.promise().error);
        Release();
    }

    // Awaits the end of the task without rethrowing its error (read it with Error()).
    auto Settled() const noexcept {
        struct Awaiter : AwaiterBase {
            void await_resume() const noexcept {}
        };
        return Awaiter{{m_coroutine}};
    }

protected:
    explicit TaskBase(std::coroutine_handle<Promise> coroutine) : m_coroutine(coroutine) {}

    void RethrowIfFailed() const {
        if (!m_coroutine)
            return;
        if (!m_coroutine.promise().finished)
            throw std::logic_error("The task has not completed yet.");
        if (m_coroutine.promise().error)
            std::rethrow_exception(m_coroutine.promise().error);
    }

    struct AwaiterBase {
        std::coroutine_handle<Promise> task;
        bool await_ready() const noexcept { return !task || task.promise().finished; }
        void await_suspend(std::coroutine_handle<> awaiting) const noexcept {
            task.promise().continuation = awaiting;
        }
    };

    void Release() {
        if (!m_coroutine)
            return;
        auto coroutine = std::exchange(m_coroutine, {});
        Promise& promise = coroutine.promise();
        if (promise.finished) {
            coroutine.destroy();
            return;
        }
        if (promise.scheduler.expired()) {
            coroutine.destroy(); // its engine is gone: nothing will ever resume it
            return;
        }
        promise.detached = true;
        promise.continuation = {};
        AdoptDetached(promise.scheduler, coroutine);
    }

    std::coroutine_handle<Promise> m_coroutine;
};

} // namespace detail

template <class T = void> class Task;

namespace detail {

template <class T> struct ValueTaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U> void return_value(U&& result) { value.emplace(std::forward<U>(result)); }
};

struct VoidTaskPromise : TaskPromiseBase {
    Task<void> get_return_object();
    void return_void() {}
};

} // namespace detail

template <class T> class [[nodiscard]] Task : public detail::TaskBase<detail::ValueTaskPromise<T>> {
    using Base = detail::TaskBase<detail::ValueTaskPromise<T>>;

public:
    using promise_type = detail::ValueTaskPromise<T>;

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> coroutine) : Base(coroutine) {}

    // The result; rethrows the task's error; an error while the task still runs.
    const T& Result() const {
        this->RethrowIfFailed();
        if (!this->m_coroutine)
            throw std::logic_error("The task is empty.");
        return *this->m_coroutine.promise().value;
    }

    auto operator co_await() const noexcept {
        struct Awaiter : Base::AwaiterBase {
            T await_resume() const {
                if (!this->task)
                    throw std::logic_error("Awaited an empty task.");
                if (this->task.promise().error)
                    std::rethrow_exception(this->task.promise().error);
                return *this->task.promise().value;
            }
        };
        return Awaiter{{this->m_coroutine}};
    }
};

template <> class [[nodiscard]] Task<void> : public detail::TaskBase<detail::VoidTaskPromise> {
    using Base = detail::TaskBase<detail::VoidTaskPromise>;

public:
    using promise_type = detail::VoidTaskPromise;

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> coroutine) : Base(coroutine) {}

    // Rethrows the task's error; an error while the task still runs.
    void Result() const { RethrowIfFailed(); }

    auto operator co_await() const noexcept {
        struct Awaiter : Base::AwaiterBase {
            void await_resume() const {
                if (task && task.promise().error)
                    std::rethrow_exception(task.promise().error);
            }
        };
        return Awaiter{{m_coroutine}};
    }
};

namespace detail {

template <class T> Task<T> ValueTaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<ValueTaskPromise<T>>::from_promise(*this));
}

inline Task<void> VoidTaskPromise::get_return_object() {
    return Task<void>(std::coroutine_handle<VoidTaskPromise>::from_promise(*this));
}

} // namespace detail

} // namespace engine
