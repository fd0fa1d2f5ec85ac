// The installers' state machine: entering by class exits the current state first, the current
// class again does nothing, an unknown class logs and changes nothing, a later state of a class
// replaces the earlier one, a state may move on from its own entry; the scene operations load,
// reload or unload and call back, and a failed load reaches the unobserved-error handler.

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/TaskScheduler.h"
#include "flow/GameStateMachine.h"

namespace {

using Journal = std::vector<std::string>;

// A state that writes its entries and exits into the fixture's journal, each entry with the number
// of arguments as a suffix, so that a test can check the whole order of calls by comparing one
// vector. The derived classes add no data of their own: the machine picks states by class, so they
// need to differ only as types.
class Recording : public flow::GameState {
public:
    Recording(flow::GameStateMachine& machine, Journal& journal, std::string name)
        : GameState(machine), m_journal(journal), m_name(std::move(name)) {}
    void EnterState(const Arguments& args) override {
        m_journal.push_back(m_name + ".enter" + std::to_string(args.size()));
    }
    void ExitState() override { m_journal.push_back(m_name + ".exit"); }

protected:
    // Held by reference, so that all states of a test write into one list and their calls stand
    // there in the order they happened.
    Journal& m_journal;
    std::string m_name;
};

class Ready final : public Recording {
public:
    using Recording::Recording;
};
class Boot final : public Recording {
public:
    using Recording::Recording;
    // Records before moving on, so boot.enter comes ahead of boot.exit in the journal. The nested
    // call runs while the machine is still inside its own entry into Boot.
    void EnterState(const Arguments& args) override {
        Recording::EnterState(args);
        Machine().EnterState<Ready>();
    }
};
// Not created in the machine by any test, so a request for it is a request for an unknown class.
class Never final : public Recording {
public:
    using Recording::Recording;
};

class GameStateMachineTest : public ::testing::Test {
protected:
    engine::Engine engine;
    flow::GameStateMachine machine{engine};
    Journal journal;
};

TEST_F(GameStateMachineTest, AStateMovingOnFromItsEntryIsExitedOnceAndTheNextStaysCurrent) {
    machine.Create<Boot>(journal, "boot");
    auto& ready = machine.Create<Ready>(journal, "ready");
    // The one argument gives the suffix in boot.enter1. Boot passes none on, hence ready.enter0.
    machine.EnterState<Boot>({std::int32_t{1}});
    EXPECT_EQ(journal, (Journal{"boot.enter1", "boot.exit", "ready.enter0"}));
    // The outer entry into Boot returns after the nested one into Ready, and must not put Boot
    // back as the current state.
    EXPECT_EQ(machine.CurrentState(), &ready);

    machine.EnterState<Ready>({std::int32_t{5}}); // the current class again: nothing at all
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(GameStateMachineTest, AnUnknownClassLogsAndALaterStateOfAClassReplacesTheFirst) {
    machine.Create<Ready>(journal, "first");
    auto& second = machine.Create<Ready>(journal, "second");
    {
        engine::LogCapture log;
        machine.EnterState<Never>();
        EXPECT_TRUE(log.Contains("Can't find state: Never", engine::LogKind::Error));
    }
    // The failed request came first, so there is still no current state.
    EXPECT_EQ(machine.CurrentState(), nullptr);
    machine.EnterState<Ready>();
    EXPECT_EQ(machine.CurrentState(), &second);
    // The replaced state was neither entered nor exited: "first" does not appear.
    EXPECT_EQ(journal, (Journal{"second.enter0"}));
}

TEST_F(GameStateMachineTest, DebugBuildsLogEachExitAndEntry) {
    engine.SetDebugBuild(true);
    machine.Create<Boot>(journal, "boot");
    machine.Create<Ready>(journal, "ready");
    engine::LogCapture log;
    machine.EnterState<Boot>();
    EXPECT_TRUE(log.Contains("GameState - Boot : exitState"));
    EXPECT_TRUE(log.Contains("GameState - Ready : enterState"));
}

TEST_F(GameStateMachineTest, SceneOperationsLoadReloadAndUnloadThenCallBack) {
    auto& scenes = engine.System<engine::SceneManager>();
    scenes.AddScene("First", [](engine::Engine& e) { e.CreateObject("InFirst"); });
    scenes.AddScene("Second", [](engine::Engine& e) { e.CreateObject("InSecond"); });
    auto& ready = machine.Create<Ready>(journal, "ready");
    int calls = 0;
    // Nothing is loaded yet, and with the last flag false the reload still loads First and calls
    // back.
    flow::GameStateScenes::ReLoadScene(ready, engine, "First", [&] { ++calls; }, false);
    // The operations need frames to finish, so the results are checked after running some.
    engine.RunFrames(3);
    flow::GameStateScenes::LoadScene(ready, engine, "Second", [&] { ++calls; }, false);
    engine.RunFrames(3);
    EXPECT_EQ(calls, 2);
    EXPECT_NE(scenes.GetSceneByName("First"), nullptr); // additive: the first stays
    EXPECT_NE(scenes.GetSceneByName("Second"), nullptr);
    // With the last flag true the loaded Second is taken away and not loaded again, while First is
    // left alone.
    flow::GameStateScenes::ReLoadScene(ready, engine, "Second", {}, true); // no callback: skipped
    engine.RunFrames(3);
    EXPECT_EQ(scenes.GetSceneByName("Second"), nullptr);
    EXPECT_NE(scenes.GetSceneByName("First"), nullptr);
}

TEST_F(GameStateMachineTest, AFailedLoadReachesTheUnobservedHandlerWithoutCallingBack) {
    auto& ready = machine.Create<Ready>(journal, "ready");
    int unobserved = 0;
    // Set before the load, so that the exception of the failed task is counted here.
    engine.Tasks().SetUnobservedHandler([&](std::exception_ptr) { ++unobserved; });
    engine::LogCapture log;
    int calls = 0;
    flow::GameStateScenes::LoadScene(ready, engine, "Missing", [&] { ++calls; }, false);
    engine.RunFrames(2);
    EXPECT_EQ(unobserved, 1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains("Missing", engine::LogKind::Error));
}

} // namespace
