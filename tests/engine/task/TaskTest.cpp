/*
 * Runs coroutine tasks on an Engine that is stepped by hand, so the tests decide how many frames
 * pass. Calling a task function runs its body at once up to the first wait; later frames resume
 * it, and its result, error or cancellation ends up in the Task handle. When the handle is dropped
 * or forgotten, an error goes to the unobserved handler instead. The MainThreadQueue tests start
 * from other threads and check that the work is carried out on the engine's thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/task/Tasks.h"

namespace engine {
namespace {

Task<int> DelayedValue(float seconds, int value, CancellationToken token = {}) {
    co_await Tasks::Delay(seconds, token);
    co_return value;
}

// The yield moves the throw to a later frame, so the caller can forget or drop the handle while
// the task is still running.
Task<void> FailAfterYield() {
    co_await Tasks::Yield();
    throw std::runtime_error("task failed");
}

TEST(Task, RunsSynchronouslyToFirstAwaitAndDelaysInScaledTime) {
    Engine engine;
    Task<int> task = DelayedValue(0.25f, 7);
    EXPECT_FALSE(task.IsCompleted());
    // At scale 0 frames go by but scaled time stands still, so 30 of them bring the 0.25 second
    // delay no nearer to its end.
    engine.SetTimeScale(0.0f);
    engine.RunFrames(30);
    EXPECT_FALSE(task.IsCompleted());
    engine.SetTimeScale(1.0f);
    engine.RunUntil([&] { return task.IsCompleted(); }, 100);
    EXPECT_EQ(task.Result(), 7);
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
}

TEST(Task, CancellationFailsTheWaitAndIsNotReportedAsUnobserved) {
    LogCapture capture;
    Engine engine;
    CancellationTokenSource source;
    Task<int> task = DelayedValue(10.0f, 1, source.Token());
    engine.RunFrames(2);
    source.Cancel();
    engine.Step(1.0 / 60);
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    EXPECT_THROW(task.Result(), OperationCanceledException);

    CancellationTokenSource second;
    DelayedValue(10.0f, 1, second.Token()).Forget();
    second.Cancel();
    engine.Step(1.0 / 60);
    EXPECT_EQ(capture.Count(LogKind::Exception), 0u);
}

TEST(Task, UnobservedErrorOfForgottenTaskGoesToHandler) {
    Engine engine;
    std::vector<std::string> reported;
    // An exception_ptr does not expose its exception, so it is rethrown and caught to read the
    // message.
    engine.Tasks().SetUnobservedHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported.push_back(e.what());
        }
    });
    FailAfterYield().Forget();
    engine.Step(1.0 / 60);
    EXPECT_EQ(reported, (std::vector<std::string>{"task failed"}));
    EXPECT_EQ(engine.Tasks().DetachedCount(), 0u);
}

Task<void> FailAtOnce() {
    throw std::runtime_error("failed before its first wait");
    // This statement is never reached, but it makes the function a coroutine, so the exception is
    // stored in the Task. From an ordinary function it would leave the call itself.
    co_return;
}

TEST(Task, ForgettingATaskThatAlreadyFailedReportsItsError) {
    Engine engine;
    std::size_t reported = 0;
    engine.Tasks().SetUnobservedHandler([&](std::exception_ptr) { ++reported; });
    Task<void> task = FailAtOnce();
    ASSERT_EQ(task.Status(), TaskStatus::Faulted);
    task.Forget();
    EXPECT_EQ(reported, 1u);
    // A task that ended well reports nothing.
    DelayedValue(0.0f, 1).Forget();
    engine.RunFrames(2);
    EXPECT_EQ(reported, 1u);
}

TEST(Task, DefaultUnobservedHandlerLogs) {
    LogCapture capture;
    Engine engine;
    { Task<void> dropped = FailAfterYield(); }
    // The handle went out of scope above without Forget; the task must still run on and have its
    // error reported.
    engine.Step(1.0 / 60);
    EXPECT_TRUE(capture.Contains("task failed", LogKind::Exception));
}

TEST(Task, AwaitingChainsAndWhenAllWhenAny) {
    Engine engine;
    auto sum = []() -> Task<int> {
        int a = co_await DelayedValue(0.1f, 2);
        std::vector<Task<int>> many;
        many.push_back(DelayedValue(0.2f, 3));
        many.push_back(DelayedValue(0.1f, 4));
        // Both tasks in the vector started when they were called, so their waits overlap. The sum
        // is 2 + 3 + 4 = 9.
        auto values = co_await Tasks::WhenAll(std::move(many));
        co_return a + values[0] + values[1];
    };
    Task<int> total = sum();
    engine.RunUntil([&] { return total.IsCompleted(); }, 120);
    EXPECT_EQ(total.Result(), 9);

    Task<int> slow = DelayedValue(5.0f, 0);
    Task<int> fast = DelayedValue(0.1f, 0);
    Task<std::size_t> first = Tasks::WhenAny(slow, fast);
    engine.RunUntil([&] { return first.IsCompleted(); }, 60);
    // The result is the position among the arguments: slow is 0, fast is 1.
    EXPECT_EQ(first.Result(), 1u);
    EXPECT_FALSE(slow.IsCompleted());
}

TEST(Task, WaitUntilIsCheckedOncePerFrame) {
    Engine engine;
    int checks = 0;
    // The outer lambda has a name because a coroutine reads its captures from the closure object,
    // which must outlive the suspended task.
    auto waiting = [&]() -> Task<void> { co_await Tasks::WaitUntil([&] { return ++checks == 3; }); };
    Task<void> task = waiting();
    EXPECT_EQ(checks, 0);
    engine.RunFrames(2);
    EXPECT_EQ(checks, 2);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(task.IsCompleted());
}

TEST(Task, PendingTasksAreReleasedWhenTheEngineEnds) {
    // Nothing must leak or be resumed after the engine is gone (the sanitizer build checks).
    Task<int> kept;
    {
        Engine engine;
        kept = DelayedValue(10.0f, 1);
        DelayedValue(10.0f, 2).Forget();
        engine.Step(1.0 / 60);
    }
    EXPECT_FALSE(kept.IsCompleted());
}

TEST(MainThreadQueue, WorkFromOtherThreadsRunsOnMainThreadInOrder) {
    Engine engine;
    std::vector<int> ran;
    std::vector<bool> onMain;
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                engine.MainThread().Post([&, value = t * kEach + i] {
                    ran.push_back(value);
                    onMain.push_back(engine.IsMainThread());
                });
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the frame's task point";
    engine.Step(1.0 / 60);
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kThreads * kEach));
    EXPECT_TRUE(std::all_of(onMain.begin(), onMain.end(), [](bool main) { return main; }));
    // Posts of different threads may interleave, so order is checked within one thread's numbers.
    // Starting from -1 lets the very first number, 0, pass.
    for (int t = 0; t < kThreads; ++t) {
        int last = -1;
        for (int value : ran)
            if (value / kEach == t) {
                EXPECT_GT(value, last) << "each thread's posts keep their order";
                last = value;
            }
    }
}

TEST(MainThreadQueue, SwitchToMainThreadResumesAtTheTaskPoint) {
    Engine engine;
    std::thread::id resumedOn;
    auto hop = [&]() -> Task<void> {
        co_await Tasks::SwitchToMainThread();
        resumedOn = std::this_thread::get_id();
    };
    std::optional<Task<void>> task;
    // The body of hop starts on the worker and suspends at the switch. The worker has ended before
    // Step resumes the task.
    std::thread worker([&] { task.emplace(hop()); });
    worker.join();
    engine.Step(1.0 / 60);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

} // namespace
} // namespace engine
