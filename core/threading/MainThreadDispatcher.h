#pragma once
// MainThreadDispatcher: the engine's plain singleton that hands actions from any thread to the
// main thread, as a three-state machine (idle, running, disposed). Initialize (on the main thread)
// binds a fresh queue to the calling thread and closes the previous one, so its waiters get the
// queue-closed error. Post is safe from several threads: the state switch and every append take
// one lock, and a post in the running state reaches the queue (none is dropped). RunPending runs
// the queue on its owner thread; the dispatcher's frame driver calls it once per frame.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/singletons/SingletonObject.h"
#include "core/state/ABaseState.h"
#include "core/threading/ThreadActionQueue.h"
#include "engine/loop/EngineSystem.h"

namespace core {

class MainThreadDispatcher;

class IDispatcherState : public Selvane::IBaseState {
public:
    virtual void OnFrame() = 0;
    virtual void Post(const ThreadActionQueue::Action& action) = 0;
};

class DispatcherState : public Selvane::ABaseState<MainThreadDispatcher, DispatcherState, IDispatcherState> {
public:
    using ABaseState::ABaseState;
    void Enabled() override {}
    void Enabled(const Selvane::Pack&) override {}
    void Disabled() override {}
    void OnFrame() override {}
    void Post(const ThreadActionQueue::Action&) override {}
};

class DispatcherIdleState final : public DispatcherState {
public:
    using DispatcherState::DispatcherState;
    void Post(const ThreadActionQueue::Action& action) override;
};

class DispatcherRunningState final : public DispatcherState {
public:
    explicit DispatcherRunningState(MainThreadDispatcher& owner)
        : DispatcherState(owner), m_queue(std::make_shared<ThreadActionQueue>()) {}
    void Enabled(const Selvane::Pack& data) override;
    void OnFrame() override { m_queue->RunPending(); }
    // Every post made while running reaches the queue.
    void Post(const ThreadActionQueue::Action& action) override { m_queue->Post(action); }
    const std::shared_ptr<ThreadActionQueue>& Queue() const { return m_queue; }

private:
    std::shared_ptr<ThreadActionQueue> m_queue;
};

class DispatcherDisposedState final : public DispatcherState {
public:
    using DispatcherState::DispatcherState;
    void Enabled(const Selvane::Pack& data) override;
};

class MainThreadDispatcher final : public Selvane::SingletonObject<MainThreadDispatcher>,
                                   public Selvane::StateHolder<IDispatcherState> {
public:
    MainThreadDispatcher() = default;
    ~MainThreadDispatcher() override;

    void Initialize();
    // Requires Initialize (InvalidOperationError before it).
    void Post(ThreadActionQueue::Action action);
    // Runs the queue's pending actions (owner thread); nothing before Initialize.
    void RunPending();
    // The current queue, for a worker that posts and then waits for the next run.
    std::shared_ptr<ThreadActionQueue> Queue() const;

private:
    struct States {
        std::unique_ptr<DispatcherIdleState> idle;
        std::unique_ptr<DispatcherRunningState> running;
        std::unique_ptr<DispatcherDisposedState> disposed;
    };

    mutable std::mutex m_mutex;
    States m_states;
    // States of earlier Initialize calls stay alive: a run may still be using them.
    std::vector<States> m_retired;
};

// Drives the engine's dispatcher once per frame, at the input point, on the main thread.
class MainThreadDispatcherDriver final : public engine::EngineSystem {
public:
    void OnInput(engine::Engine& engine) override;
};

} // namespace core
