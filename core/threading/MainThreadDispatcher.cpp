/*
 * Carries actions from the posting threads to the thread that called Initialize. The first post
 * switches the idle state to the running state and hands it the action; later posts go straight to
 * the running state's queue. The driver calls RunPending each frame, which runs that queue. One
 * mutex guards the set of states, the switch between them and every post, but is not held while
 * actions run.
 */
#include "core/threading/MainThreadDispatcher.h"

#include "core/CoreErrors.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace core {

void DispatcherIdleState::Post(const ThreadActionQueue::Action& action) {
    GotoState<DispatcherRunningState>(Selvane::Pack::Of(action));
}

void DispatcherRunningState::Enabled(const Selvane::Pack& data) {
    // The post that caused the switch travels in the pack, so the first action is queued like any
    // later one.
    m_queue->Post(data.At<ThreadActionQueue::Action>(0));
}

void DispatcherDisposedState::Enabled(const Selvane::Pack& data) {
    const auto& queue = data.At<std::shared_ptr<ThreadActionQueue>>(0);
    if (queue)
        queue->Dispose(true);
}

MainThreadDispatcher::~MainThreadDispatcher() {
    if (m_states.running)
        m_states.running->Queue()->Close();
}

void MainThreadDispatcher::Initialize() {
    // Make sure a frame driver exists before the first post can be queued.
    if (auto* engine = engine::Engine::Current())
        engine->System<MainThreadDispatcherDriver>();
    std::lock_guard lock(m_mutex);
    if (m_states.running) {
        m_states.running->Queue()->Close();
        m_retired.push_back(std::move(m_states));
    }
    m_states.idle = std::make_unique<DispatcherIdleState>(*this);
    // The queue is created here, with the state, and so takes the calling thread as its owner,
    // long before the first post enters this state.
    m_states.running = std::make_unique<DispatcherRunningState>(*this);
    m_states.disposed = std::make_unique<DispatcherDisposedState>(*this);
    m_states.idle->SetAvailableStates({m_states.running.get()});
    m_states.running->SetAvailableStates({m_states.disposed.get()});
    m_states.disposed->SetAvailableStates({});
    SetCurrentState(m_states.idle.get());
    CurrentState()->Enable();
}

void MainThreadDispatcher::Post(ThreadActionQueue::Action action) {
    std::lock_guard lock(m_mutex);
    if (!CurrentState())
        throw InvalidOperationError("MainThreadDispatcher.Post before Initialize");
    CurrentState()->Post(action);
}

void MainThreadDispatcher::RunPending() {
    IDispatcherState* state = nullptr;
    {
        std::lock_guard lock(m_mutex);
        state = CurrentState();
    }
    // Outside the lock: the actions may post again.
    if (state)
        state->OnFrame();
}

std::shared_ptr<ThreadActionQueue> MainThreadDispatcher::Queue() const {
    std::lock_guard lock(m_mutex);
    return m_states.running ? m_states.running->Queue() : nullptr;
}

void MainThreadDispatcherDriver::OnInput(engine::Engine& engine) {
    auto& dispatcher = MainThreadDispatcher::Instance();
    try {
        dispatcher.RunPending();
    } catch (const std::exception& error) {
        // A throwing action ends this frame's run but not the frame loop; the actions behind it
        // stay queued for the next frame.
        engine::Log::Exception(error, "MainThreadDispatcher");
    }
    (void)engine;
}

} // namespace core
