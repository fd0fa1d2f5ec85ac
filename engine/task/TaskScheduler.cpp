/*
 * Resumes suspended tasks when their waits end, and connects task objects to the scheduler of
 * their engine. An awaiter passes its Wait to Add; a later Step finds it ended, writes the outcome
 * through the pointers in the Wait and resumes the coroutine, which reads them. The detail
 * functions reach the scheduler through a weak pointer to m_self, so tasks that outlive it find
 * nothing there.
 */
#include "engine/task/TaskScheduler.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/task/Task.h"

namespace engine {

TaskScheduler::TaskScheduler(Engine& engine)
    : m_engine(engine), m_self(std::make_shared<TaskScheduler*>(this)) {}

TaskScheduler::~TaskScheduler() {
    // Nothing resumes from here on: drop the waits, then the tasks nobody owns. Destroying one
    // may drop tasks it owned, which then land in the set and go in a later round.
    m_waits.clear();
    while (!m_detached.empty()) {
        void* address = *m_detached.begin();
        // Erased before the destroy, which may insert into the set and invalidate iterators.
        m_detached.erase(m_detached.begin());
        std::coroutine_handle<>::from_address(address).destroy();
    }
    *m_self = nullptr;
    // Comes after the loop, since tasks dropped during it still reach the set through m_self.
    m_self.reset();
}

void TaskScheduler::Add(Wait wait) {
    m_waits.push_back(std::move(wait));
}

std::size_t TaskScheduler::PendingWaits() const {
    // Entries without a coroutine were resumed in the current Step and are not erased yet.
    return static_cast<std::size_t>(std::count_if(
        m_waits.begin(), m_waits.end(), [](const Wait& wait) { return wait.coroutine != nullptr; }));
}

bool TaskScheduler::IsDue(Wait& wait) const {
    const TimeState& time = m_engine.time();
    switch (wait.kind) {
    case WaitKind::Yield:
        return time.frameCount > wait.frame;
    case WaitKind::Delay: {
        double now = wait.unscaled ? time.unscaledTime : time.time;
        // The frame test makes even a delay of 0 wait for a later frame: begun in frame 10, it
        // ends in frame 11 at the earliest.
        return time.frameCount > wait.frame && now - wait.since >= wait.seconds;
    }
    case WaitKind::Until:
        return wait.predicate();
    }
    return false;
}

void TaskScheduler::Step() {
    // Waits added by resumed tasks lie past this count and are left for the next Step, so a task
    // that waits again in a loop cannot keep this one running.
    const std::size_t count = m_waits.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_waits[i].coroutine)
            continue;
        // Cancellation is tested first, so the predicate of a cancelled wait is not called.
        bool cancelled = m_waits[i].token.IsCancellationRequested();
        std::exception_ptr failure;
        bool due = cancelled;
        if (!due) {
            try {
                due = IsDue(m_waits[i]);
            } catch (...) {
                failure = std::current_exception();
                due = true;
            }
        }
        if (!due)
            continue;
        // Resuming may add waits and move the vector: take what is needed first.
        Wait& wait = m_waits[i];
        std::coroutine_handle<> coroutine = std::exchange(wait.coroutine, {});
        // Written before resuming: the targets live in the awaiter, whose coroutine frame may be
        // gone afterwards.
        if (wait.cancelled)
            *wait.cancelled = cancelled;
        if (wait.error)
            *wait.error = failure;
        wait.predicate = nullptr;
        coroutine.resume();
    }
    std::erase_if(m_waits, [](const Wait& wait) { return !wait.coroutine; });
}

void TaskScheduler::ReportUnobserved(std::exception_ptr error) {
    if (!error || detail::IsCancellation(error))
        return;
    if (m_unobserved) {
        m_unobserved(error);
        return;
    }
    Log::Exception(error, "Unobserved task exception");
}

namespace detail {

std::weak_ptr<TaskScheduler*> CurrentTaskScheduler() {
    Engine* engine = Engine::Current();
    // A task created without an engine gets an empty pointer and is destroyed if dropped while
    // running.
    if (!engine)
        return {};
    return engine->Tasks().Self();
}

void AdoptDetached(const std::weak_ptr<TaskScheduler*>& scheduler, std::coroutine_handle<> task) {
    if (auto self = scheduler.lock(); self && *self)
        (*self)->AdoptDetached(task);
}

void ReleaseDetached(const std::weak_ptr<TaskScheduler*>& scheduler, std::coroutine_handle<> task,
                     std::exception_ptr error) {
    // The coroutine is already destroyed here; its handle serves only as the key to erase.
    if (auto self = scheduler.lock(); self && *self)
        (*self)->ReleaseDetached(task);
    ReportUnobserved(scheduler, error);
}

void ReportUnobserved(const std::weak_ptr<TaskScheduler*>& scheduler, std::exception_ptr error) {
    if (auto self = scheduler.lock(); self && *self)
        (*self)->ReportUnobserved(error);
    else if (error && !IsCancellation(error))
        Log::Exception(error, "Unobserved task exception");
}

bool IsCancellation(const std::exception_ptr& error) {
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace detail
} // namespace engine
