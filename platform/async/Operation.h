#pragma once
// The asynchronous shape shared by the stand-ins of the hosted services. A request returns a
// Pending<T> at once; it ends on a later frame, on the main thread, as cancelled, faulted (with
// the full failure text) or completed (with a value, which may be "none"). A Script lets a test
// choose the outcome and the delay of the next requests by operation name; a CallLog records
// the requests a stand-in received. What a stand-in delivers after it is destroyed is dropped.
// Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/task/Task.h"
#include "engine/task/Tasks.h"

namespace platform {

enum class OpStatus : std::uint8_t { Pending, Canceled, Faulted, Completed };

// A scripted outcome: success (the stand-in's own result), success with no value, cancellation
// or a failure with a text; delivered after `frames` frames (at least one) plus `seconds` of
// unscaled time.
struct Outcome {
    enum class Kind : std::uint8_t { Success, Null, Cancel, Fault };
    Kind kind = Kind::Success;
    std::string error;
    std::uint32_t frames = 1;
    float seconds = 0.0f;

    static Outcome Success(std::uint32_t frames = 1) { return {Kind::Success, {}, frames, 0.0f}; }
    static Outcome Null(std::uint32_t frames = 1) { return {Kind::Null, {}, frames, 0.0f}; }
    static Outcome Cancel(std::uint32_t frames = 1) { return {Kind::Cancel, {}, frames, 0.0f}; }
    static Outcome Fault(std::string error, std::uint32_t frames = 1) {
        return {Kind::Fault, std::move(error), frames, 0.0f};
    }
};

// Outcomes queued per operation name; an operation with nothing queued succeeds after a frame.
class Script {
public:
    void Push(const std::string& operation, Outcome outcome) {
        m_queued[operation].push_back(std::move(outcome));
    }
    // Every later request of the operation gets this outcome (until cleared), after the queue.
    void Always(const std::string& operation, Outcome outcome) { m_always[operation] = std::move(outcome); }
    void Clear() {
        m_queued.clear();
        m_always.clear();
    }
    Outcome Next(const std::string& operation) {
        auto queued = m_queued.find(operation);
        if (queued != m_queued.end() && !queued->second.empty()) {
            Outcome next = std::move(queued->second.front());
            queued->second.pop_front();
            return next;
        }
        auto always = m_always.find(operation);
        return always != m_always.end() ? always->second : Outcome::Success();
    }

private:
    std::map<std::string, std::deque<Outcome>> m_queued;
    std::map<std::string, Outcome> m_always;
};

// The names of the requests a stand-in received, in order (never their secret arguments).
class CallLog {
public:
    void Record(std::string call) { m_calls.push_back(std::move(call)); }
    const std::vector<std::string>& Calls() const { return m_calls; }
    std::size_t Count(const std::string& call) const {
        std::size_t count = 0;
        for (const std::string& recorded : m_calls)
            count += recorded == call ? 1u : 0u;
        return count;
    }
    void Clear() { m_calls.clear(); }

private:
    std::vector<std::string> m_calls;
};

// The state of one request. Then() callbacks run once, in the order added, when it ends; one
// added after the end runs at once.
template <class T> class Pending {
public:
    using Callback = std::function<void(const Pending&)>;

    OpStatus Status() const { return m_status; }
    bool IsDone() const { return m_status != OpStatus::Pending; }
    bool IsCompleted() const { return m_status == OpStatus::Completed; }
    // The value of a completed request; none for a scripted null or an unfinished request.
    const std::optional<T>& Value() const { return m_value; }
    const std::string& Error() const { return m_error; }

    void Then(Callback callback) {
        if (IsDone())
            callback(*this);
        else
            m_callbacks.push_back(std::move(callback));
    }

    void Complete(std::optional<T> value) { Finish(OpStatus::Completed, std::move(value), {}); }
    void Fail(std::string error) { Finish(OpStatus::Faulted, std::nullopt, std::move(error)); }
    void Cancel() { Finish(OpStatus::Canceled, std::nullopt, {}); }

private:
    void Finish(OpStatus status, std::optional<T> value, std::string error) {
        if (IsDone())
            return;
        m_status = status;
        m_value = std::move(value);
        m_error = std::move(error);
        auto callbacks = std::move(m_callbacks);
        m_callbacks.clear();
        for (Callback& callback : callbacks)
            callback(*this);
    }

    OpStatus m_status = OpStatus::Pending;
    std::optional<T> m_value;
    std::string m_error;
    std::vector<Callback> m_callbacks;
};

struct Nothing {};

template <class T> using PendingPtr = std::shared_ptr<Pending<T>>;

namespace detail {

// Parameters are copied into the coroutine frame: nothing here refers to the caller's stack.
inline engine::Task<void> RunLater(std::weak_ptr<void> owner, std::uint32_t frames, float seconds,
                                   std::function<void()> action) {
    for (std::uint32_t i = 0; i < (frames == 0 ? 1u : frames); ++i)
        co_await engine::Tasks::Yield();
    if (seconds > 0.0f)
        co_await engine::Tasks::Delay(seconds, {}, true);
    if (!owner.expired())
        action();
}

// Ends the request with a scripted outcome other than success (cancel, fault, none); false for
// a success, which the caller ends with its value.
template <class T> bool EndUnlessSuccess(Pending<T>& pending, const Outcome& outcome) {
    switch (outcome.kind) {
    case Outcome::Kind::Cancel:
        pending.Cancel();
        return true;
    case Outcome::Kind::Fault:
        pending.Fail(outcome.error);
        return true;
    case Outcome::Kind::Null:
        pending.Complete(std::nullopt);
        return true;
    case Outcome::Kind::Success:
        break;
    }
    return false;
}

} // namespace detail

// Runs `action` on a later frame of the current engine unless `owner` is gone by then.
inline void RunLater(const std::shared_ptr<void>& owner, std::uint32_t frames, float seconds,
                     std::function<void()> action) {
    detail::RunLater(owner, frames, seconds, std::move(action)).Forget();
}

// Starts a request: takes the scripted outcome of `operation` and ends the request with it on a
// later frame; a success takes its value from `produce` (run at delivery time, so it sees the
// stand-in's state then; it may raise PlatformError or return none).
template <class T>
PendingPtr<T> Start(const std::shared_ptr<void>& owner, Script& script, const std::string& operation,
                    std::function<std::optional<T>()> produce) {
    auto pending = std::make_shared<Pending<T>>();
    Outcome outcome = script.Next(operation);
    RunLater(owner, outcome.frames, outcome.seconds, [pending, outcome, produce = std::move(produce)] {
        if (detail::EndUnlessSuccess(*pending, outcome))
            return;
        try {
            pending->Complete(produce ? produce() : std::nullopt);
        } catch (const std::exception& error) {
            pending->Fail(error.what());
        }
    });
    return pending;
}

// Awaits the end of a request from a task (it never rethrows: read the status).
template <class T> engine::TaskWaitAwaiter Settled(const PendingPtr<T>& pending) {
    return engine::Tasks::WaitUntil([pending] { return pending->IsDone(); });
}

} // namespace platform
