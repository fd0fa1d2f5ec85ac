// The linear and selective command managers driven by the frame loop, pausing through Commandor.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/commands/CommandManagers.h"
#include "core/commands/RunCommands.h"
#include "engine/loop/Engine.h"
#include "engine/text/EnumNames.h"

// Enumerations that travel boxed; named with ENGINE_ENUM_NAMES (which registers them) outside the
// unnamed namespace, so that their name tables have linkage.
namespace command_test {
// Rests on std::int32_t, so NumericTypeHelperTest expects a boxed Rank::Silver to count as a
// number.
enum class Rank : std::int32_t { Bronze, Silver };
ENGINE_ENUM_NAMES(Rank, Bronze, Silver)
enum class Flag : bool { Off, On };
// Rests on bool, the opposite case to Rank: a boxed Flag::On must not count as a number, although
// it too is an enumeration.
ENGINE_ENUM_NAMES(Flag, Off, On)
enum class Wide : std::uint64_t { Big = 1ull << 40 };

} // namespace command_test

namespace {

using HyperUtils::Command::ActionDelayCommand;
using HyperUtils::Command::CommandHelper;
using HyperUtils::Command::WaitUntilCommand;
using Selvane::SelectiveCommand;
using Type = Selvane::SelectiveCommandExecutionType;

// Done after `steps` executions.
struct CountingCommand : Selvane::ABaseCommand {
    // The log is borrowed, not owned, so it must outlive the command.
    CountingCommand(int steps, std::vector<int>* log, int id) : remaining(steps), journal(log), name(id) {}
    bool Execute() override {
        journal->push_back(name);
        // The count drops before it is compared: Make(3, id) returns false with 2 and 1 left and
        // true at 0, on its third execution. A count of 0 or 1 is done at the first.
        return --remaining <= 0;
    }
    int remaining;
    std::vector<int>* journal;
    int name;
};

// Each test makes its manager as a local, so the manager is gone before the fixture's log and
// engine are destroyed.
class CommandsTest : public ::testing::Test {
protected:
    engine::Engine engine;
    std::vector<int> log;
    std::shared_ptr<CountingCommand> Make(int steps, int id) {
        return std::make_shared<CountingCommand>(steps, &log, id);
    }
};

TEST_F(CommandsTest, LinearRunsImmediateCommandsInsideAdd) {
    Selvane::LiniarCommandManager<CommandHelper> manager("linear", false);
    for (int id = 1; id <= 3; ++id)
        manager.Add(Make(1, id));
    // No frame has run yet. Each command is done after one execution, so each Add finishes its own
    // command and leaves the queue empty for the next.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(manager.GetCommandsCount(), 0);
    // An assertion that stops the test, because the lines below dereference the pointer.
    ASSERT_NE(manager.RunnerObject(), nullptr);
    EXPECT_EQ(manager.RunnerObject()->name(), std::string(Selvane::kCommandRunnerPrefix) + "linear");
    EXPECT_EQ(manager.RunnerObject()->parent(), &Selvane::Commandor::Instance().gameObject());
}

TEST_F(CommandsTest, LinearStepsOncePerUnpausedFrame) {
    Selvane::LiniarCommandManager<CommandHelper> manager("linear", false);
    manager.Add(Make(3, 1));
    manager.Add(Make(1, 2)); // waits its turn
    // Add has already executed the first command once, leaving 2 of its 3 steps; the second
    // command is queued behind it and has not run.
    EXPECT_EQ(log, std::vector<int>{1});
    engine.Step(0.1);
    EXPECT_EQ(log, (std::vector<int>{1, 1}));
    Selvane::Commandor::Instance().PauseAll(true);
    // The count of 2 alone would not show a stray execution in a paused frame. The journal check
    // after the pause does: it holds exactly three 1s, one each from Add, the first Step and the
    // Step after the pause.
    engine.RunFrames(3, 0.1);
    EXPECT_EQ(manager.GetCommandsCount(), 2);
    Selvane::Commandor::Instance().PauseAll(false);
    engine.Step(0.1);
    EXPECT_EQ(log, (std::vector<int>{1, 1, 1, 2})); // the next command starts in the same frame
    EXPECT_EQ(manager.GetCommandsCount(), 0);
}

TEST_F(CommandsTest, LinearSelfDestructReleasesOnFirstIdleFrame) {
    Selvane::LiniarCommandManager<CommandHelper> manager("once", true);
    // Two steps: one is used up inside Add, the other in the first frame. The manager therefore
    // goes idle in the second frame, not before.
    manager.Add(Make(2, 1));
    // A handle rather than a raw pointer, since the runner is destroyed during the test and the
    // handle then reads as false.
    engine::Handle<engine::GameObject> runner(manager.RunnerObject());
    engine.Step(0.1); // finishes the command
    EXPECT_TRUE(runner);
    engine.Step(0.1); // idle frame: release, destroyed at the frame's end
    EXPECT_FALSE(runner);
}

TEST_F(CommandsTest, SelectiveExpandsActionsAndRemovesByType) {
    Selvane::SelectiveCommandManager<CommandHelper> manager("selective", true);
    int actions = 0;
    bool ready = false;
    // A command together with an action becomes two entries: the command under the given type, and
    // the action as a MultipleRun entry of its own. Hence the counts of 2 and 1 below.
    manager.Add(SelectiveCommand{[] { return true; }, Make(1, 0), [&] { ++actions; },
                                 Type::MultipleRunTillCommandEndThenRemoveCommand});
    EXPECT_EQ(manager.GetCommandsCount(), 2);
    EXPECT_EQ(manager.GetCommandsCountByType(Type::MultipleRun), 1);
    manager.Add(SelectiveCommand{[&] { return ready; }, Make(5, 1), nullptr, Type::SingleRun});
    manager.Add(SelectiveCommand{[] { return true; }, Make(99, 2), nullptr, Type::MultipleRun});
    manager.Add(SelectiveCommand{[&] { return ready; }, Make(5, 3), nullptr, Type::SingleRun});
    // A selective command with neither command nor action adds no entry: 2 from the first Add and
    // 3 from the next ones make the 5 expected.
    manager.Add(SelectiveCommand{});
    EXPECT_EQ(manager.GetCommandsCount(), 5);

    engine.RunFrames(5, 0.1); // entry 0 ends after its first frame
    EXPECT_EQ(manager.GetCommandsCount(), 4);
    // The action runs in all five frames, although the command it was added with left after the
    // first. Adding it did not run it, or the count would be 6.
    EXPECT_EQ(actions, 5);
    // Opens the condition of ids 1 and 3 at once. They stand on either side of id 2, so removing
    // both in one step also checks that the first removal does not shift the second onto the wrong
    // entry.
    ready = true;
    engine.Step(0.1);
    // Both single runs fired once and left together; the rest kept their order.
    EXPECT_EQ(manager.GetCommandsCount(), 2);
    EXPECT_EQ(manager.GetCommandsCountByType(Type::SingleRun), 0);
    // Both commands need five executions to be done, yet SingleRun drops them after one, whatever
    // Execute returned.
    EXPECT_EQ(std::count(log.begin(), log.end(), 1), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), 3), 1);
    EXPECT_NE(manager.RunnerObject(), nullptr); // entries are left: no self-release
}

// An error from a condition or a command ends that frame's step, and the entries run before it
// are removed all the same: a single run is never run twice, and no later step erases another
// entry for it.
TEST_F(CommandsTest, SelectiveErrorEndsTheStepAndKeepsItsRemovals) {
    // The same sequence is run twice, with the error raised once by an entry's condition and once
    // by its action. Both variants journal a 2 when they succeed, so the expectations are shared.
    enum class Thrower { Condition, Command };
    for (const Thrower thrower : {Thrower::Condition, Thrower::Command}) {
        SCOPED_TRACE(thrower == Thrower::Condition ? "condition" : "command");
        // The fixture, and with it the journal, is shared by both passes of the loop.
        log.clear();
        engine::LogCapture capture; // the engine logs each step's error
        Selvane::SelectiveCommandManager<CommandHelper> manager("throwing", true);
        bool failing = true;
        manager.Add(SelectiveCommand{[] { return true; }, Make(1, 1), nullptr, Type::SingleRun});
        if (thrower == Thrower::Condition)
            manager.Add(SelectiveCommand{[&] {
                                             if (failing)
                                                 throw std::runtime_error("condition failed");
                                             return true;
                                         },
                                         Make(99, 2), nullptr, Type::MultipleRun});
        else
            manager.Add(SelectiveCommand{[] { return true; }, nullptr,
                                         [&] {
                                             if (failing)
                                                 throw std::runtime_error("command failed");
                                             log.push_back(2);
                                         },
                                         Type::MultipleRun});
        // Ids 3 and 4 stand behind the throwing entry, so they show whether a step goes on after
        // an error.
        manager.Add(SelectiveCommand{[] { return true; }, Make(1, 3), nullptr, Type::SingleRun});
        manager.Add(SelectiveCommand{[] { return true; }, Make(2, 4), nullptr,
                                     Type::MultipleRunTillCommandEndThenRemoveCommand});

        engine.RunFrames(3, 0.1);
        // The first frame runs id 1 and then meets the error; the next two meet it straight away.
        // So id 1 appears once, ids 3 and 4 never ran, three entries stay and three exceptions are
        // logged.
        EXPECT_EQ(log, std::vector<int>{1});
        EXPECT_EQ(manager.GetCommandsCount(), 3);
        EXPECT_EQ(capture.Count(engine::LogKind::Exception), 3u);

        failing = false;
        engine.RunFrames(3, 0.1);
        // After the leading 1, the first good frame adds 2, 3, 4, the second 2, 4 and the third 2.
        // Id 3 leaves after its single run and id 4 after its second execution, which leaves the
        // repeating entry alone.
        EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 2, 4, 2}));
        EXPECT_EQ(manager.GetCommandsCount(), 1);
        EXPECT_EQ(manager.GetCommandsCountByType(Type::MultipleRun), 1);
        EXPECT_NE(manager.RunnerObject(), nullptr);
    }
}

TEST_F(CommandsTest, RunCommandsDelayAndWait) {
    int runs = 0;
    // Without a delay the command is done at once. Executing it again still returns true but must
    // not run the action a second time.
    ActionDelayCommand immediate([&] { ++runs; });
    EXPECT_TRUE(immediate.Execute());
    EXPECT_TRUE(immediate.Execute());
    EXPECT_EQ(runs, 1);

    Selvane::LiniarCommandManager<CommandHelper> manager("delay", false);
    manager.Add(std::make_shared<ActionDelayCommand>([&] { ++runs; }, 0.25f));
    // The action has run inside Add, before any frame: the delay comes after the action and holds
    // back the next command, not the action itself.
    EXPECT_EQ(runs, 2);
    bool open = false;
    manager.Add(std::make_shared<WaitUntilCommand>([&] { return open; }));
    engine.RunFrames(3, 0.1); // 0.25 s of scaled time have passed after the third step
    EXPECT_EQ(manager.GetCommandsCount(), 2);
    // The delay ends in this fourth step. The waiting command moves to the head but stays there
    // while open is false.
    engine.Step(0.1);
    EXPECT_EQ(manager.GetCommandsCount(), 1);
    open = true;
    engine.Step(0.1);
    EXPECT_EQ(manager.GetCommandsCount(), 0);
}

TEST(NumericTypeHelperTest, TypesAndValues) {
    enum class Small : std::uint8_t { A };
    using HyperUtils::Command::NumericTypeHelper;
    // Checked at compile time: enumerations count by their underlying type, while bool and char
    // are left out although C++ treats both as integral types.
    static_assert(NumericTypeHelper::IsNumeric<std::int32_t>() && NumericTypeHelper::IsNumeric<double>() &&
                  NumericTypeHelper::IsNumeric<long double>() && NumericTypeHelper::IsNumeric<Small>());
    static_assert(!NumericTypeHelper::IsNumeric<bool>() && !NumericTypeHelper::IsNumeric<char>() &&
                  !NumericTypeHelper::IsNumeric<std::string>());
    EXPECT_TRUE(NumericTypeHelper::IsNumeric(engine::Boxed(std::int64_t{1})));
    EXPECT_FALSE(NumericTypeHelper::IsNumeric(engine::Boxed(true)));
    // An empty box is answered with false rather than an error.
    EXPECT_FALSE(NumericTypeHelper::IsNumeric(engine::Boxed{}));
    // A boxed enumeration counts by its integer type.
    EXPECT_TRUE(NumericTypeHelper::IsNumeric(engine::Boxed(command_test::Rank::Silver)));
    EXPECT_FALSE(NumericTypeHelper::IsNumeric(engine::Boxed(command_test::Flag::On)))
        << "a truth value underneath";
    // Wide has no ENGINE_ENUM_NAMES line, so it is registered by hand before it is boxed.
    engine::RegisterBoxedEnum<command_test::Wide>();
    EXPECT_TRUE(NumericTypeHelper::IsNumeric(engine::Boxed(command_test::Wide::Big)));
}

} // namespace
