/*
 * Steps an Engine by hand and checks which hooks ran, in what order, and how far time moved. A
 * system and a component write a word into one shared Journal from their hooks, so the order of
 * the entries is the order of the phases. The hooks write through a plain pointer, which has to be
 * set before the first step.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/task/Tasks.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

struct JournalSystem : EngineSystem {
    Journal* journal = nullptr;
    void OnSceneActivation(Engine&) override { journal->push_back("scene activation"); }
    void OnInput(Engine&) override { journal->push_back("input"); }
    void OnFixedStep(Engine&, float) override { journal->push_back("physics"); }
    void OnTweens(Engine&) override { journal->push_back("tweens"); }
    void OnGui(Engine&) override { journal->push_back("gui system"); }
};

struct Probe : ComponentOf<Probe> {
    Journal* journal = nullptr;
    void Start() override { journal->push_back("start"); }
    void FixedUpdate() override { journal->push_back("fixed update"); }
    void Update() override { journal->push_back("update"); }
    void LateUpdate() override { journal->push_back("late update"); }
    void OnGUI() override { journal->push_back("gui"); }
    void OnDestroy() override { journal->push_back("destroy"); }
};

TEST(FrameOrder, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
    // Declared before the engine, so it outlives it: a hook that runs while the engine is torn
    // down still has a journal to write to.
    Journal journal;
    Engine engine;
    engine.System<JournalSystem>().journal = &journal;
    Probe& probe = engine.CreateObject("probe").AddComponent<Probe>();
    probe.journal = &journal;

    // The lambda has a name because a coroutine reaches its captures through the lambda object,
    // which must still exist at each resumption.
    auto routine = [&]() -> Routine {
        co_await NextFrame{};
        journal.push_back("routine");
        co_await EndOfFrame{};
        journal.push_back("end of frame");
    };
    auto task = [&]() -> Task<void> {
        co_await Tasks::Yield();
        journal.push_back("task");
    };
    probe.StartRoutine(routine());
    Task<void> pending = task();
    engine.MainThread().Post([&] { journal.push_back("main-thread queue"); });
    // Asked for before the first step, yet the object still starts and gets its hooks: the
    // destruction waits for the end of the frame, hence "destroy" as the last entry.
    engine.Destroy(probe.gameObject());

    engine.Step(1.0 / 60);
    EXPECT_EQ(journal, (Journal{"scene activation", "start", "input", "fixed update", "physics", "update",
                                "main-thread queue", "task", "routine", "tweens", "late update", "gui",
                                "gui system", "end of frame", "destroy"}));
}

TEST(FrameOrder, FixedStepsFollowScaledTimeWithABoundedBacklog) {
    Journal journal;
    Engine engine;
    Probe& probe = engine.CreateObject("probe").AddComponent<Probe>();
    probe.journal = &journal;
    auto fixedSteps = [&] { return std::count(journal.begin(), journal.end(), "fixed update"); };

    engine.Step(1.0 / 30);
    EXPECT_EQ(fixedSteps(), 2);
    engine.SetTimeScale(0.0f);
    // At scale zero the ten frames add no scaled time, so the count stays at 2.
    engine.RunFrames(10);
    EXPECT_EQ(fixedSteps(), 2);
    engine.SetTimeScale(1.0f);
    engine.Step(1.0); // a long hitch runs at most four steps
    // The 2 steps from before plus the 4 allowed for the hitch.
    EXPECT_EQ(fixedSteps(), 6);
}

TEST(FrameOrder, TimeAdvancesScaledAndUnscaled) {
    Engine engine;
    engine.SetTimeScale(0.5f);
    // Ten frames of 0.1 s make 1.0 s unscaled and, at half scale, 0.5 s scaled.
    engine.RunFrames(10, 0.1);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.1f);
    EXPECT_NEAR(engine.time().time, 0.5, 1e-6);
    EXPECT_NEAR(engine.time().unscaledTime, 1.0, 1e-9);
    EXPECT_EQ(engine.time().frameCount, 10u);
}

} // namespace
} // namespace engine
