// What a state starts through its work (routines, tweens, callbacks handed out) ends when the
// state is left, re-entered or destroyed, and never calls back into it afterwards; work started
// by a later entry runs normally. Frame-stepped through the real loop.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/state/ABaseState.h"
#include "core/utils/GameUtils.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenSystem.h"

namespace {

class IWorkState : public Selvane::IBaseState {};
class Holder;

// On each entry: a routine 0.1 s later, a 0.2 s tween with completion and kill callbacks, and a
// callback handed to the holder; each writes "<name>.<what>" into the holder's journal.
class WorkState final : public Selvane::ABaseState<Holder, WorkState, IWorkState> {
public:
    WorkState(Holder& holder, std::string name) : ABaseState(holder), m_name(std::move(name)) {}
    void Enabled() override;
    void Enabled(const Selvane::Pack&) override { Enabled(); }
    void Disabled() override {}

    // Set to move on from inside the routine (the routine then ends its own state).
    WorkState* next = nullptr;

private:
    void Note(const std::string& what);
    std::string m_name;
};

class Holder final : public engine::ComponentOf<Holder>, public Selvane::StateHolder<IWorkState> {
public:
    std::vector<std::string> journal;
    std::function<void()> handedOut;
};

void WorkState::Note(const std::string& what) {
    StateOwner().journal.push_back(m_name + "." + what);
}

void WorkState::Enabled() {
    Holder& holder = StateOwner();
    Work().Start(holder, core::GameUtils::CallAfterSeconds(0.1f, [this] {
                     Note("routine");
                     if (next)
                         GotoState(next);
                 }));
    Work()
        .Own(engine::TweenSystem::Of(holder.engine()).FromTo<float>([](float) {}, 0.0f, 1.0f, 0.2f))
        .OnComplete([this] { Note("tween"); })
        .OnKill([this] { Note("killed"); });
    holder.handedOut = Work().WhileActive([this] { Note("callback"); });
}

class StateWorkTest : public ::testing::Test {
protected:
    StateWorkTest() {
        holder = &engine.CreateObject("Holder").AddComponent<Holder>();
        first = std::make_unique<WorkState>(*holder, "first");
        second = std::make_unique<WorkState>(*holder, "second");
        first->SetAvailableStates({second.get()});
        second->SetAvailableStates({first.get()});
        holder->SetCurrentState(first.get());
        first->Enable();
    }
    void Run(double seconds) { engine.RunFrames(static_cast<std::uint32_t>(seconds * 60.0 + 0.5)); }

    engine::Engine engine;
    Holder* holder = nullptr;
    std::unique_ptr<WorkState> first;
    std::unique_ptr<WorkState> second;
};

using Journal = std::vector<std::string>;

TEST_F(StateWorkTest, WorkOfAStateThatStaysRunsToItsEnd) {
    holder->handedOut();
    Run(0.5);
    EXPECT_EQ(holder->journal, (Journal{"first.callback", "first.routine", "first.tween", "first.killed"}));
}

TEST_F(StateWorkTest, LeavingEndsTheWorkOfTheLeftStateOnly) {
    Run(0.05);
    const std::function<void()> handedByFirst = holder->handedOut;
    first->GotoState(second.get());
    handedByFirst(); // disarmed
    holder->handedOut();
    Run(0.5);
    EXPECT_EQ(holder->journal,
              (Journal{"second.callback", "second.routine", "second.tween", "second.killed"}));
}

TEST_F(StateWorkTest, ReEnteringEndsTheWorkOfTheEarlierEntry) {
    Run(0.05);
    const std::function<void()> handedByFirstEntry = holder->handedOut;
    first->GotoState(first.get());
    handedByFirstEntry();
    Run(0.5);
    EXPECT_EQ(holder->journal, (Journal{"first.routine", "first.tween", "first.killed"}));
}

TEST_F(StateWorkTest, ADestroyedStateIsNeverCalledBack) {
    Run(0.05);
    const std::function<void()> handed = holder->handedOut;
    holder->SetCurrentState(nullptr);
    first.reset(); // the owner rebuilds its machine without leaving the state
    handed();
    Run(0.5);
    EXPECT_TRUE(holder->journal.empty());
}

TEST_F(StateWorkTest, ARoutineMayMoveItsOwnStateOn) {
    first->next = second.get();
    Run(0.15); // the routine leaves "first" from inside itself; its tween ends with it
    EXPECT_EQ(holder->journal, Journal{"first.routine"});
    EXPECT_EQ(holder->CurrentState(), second.get());
    Run(0.5);
    EXPECT_EQ(holder->journal, (Journal{"first.routine", "second.routine", "second.tween", "second.killed"}));
}

} // namespace
