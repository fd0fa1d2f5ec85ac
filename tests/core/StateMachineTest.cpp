// The generic state machine's GotoState forms: order of exit, store and entry, nested moves,
// exact-class search and its failures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/ABaseState.h"

namespace {

using Selvane::Pack;

// Drives a state machine whose states write each entry and exit into a journal on their owner, so
// that the order of calls can be compared as text. A move disables the current state, finds the
// target, stores it as current with the old one as previous, and then enables it. The target is
// given as an object or searched by class in the list of the state that makes the move. Failed
// moves stop partway, and the tests fix what they leave behind.
class IProbeState : public Selvane::IBaseState {};
// Declared early because the states name their owner's type as a template argument. The bodies
// that use the journal come after Owner is complete.
class Owner;

class ProbeState : public Selvane::ABaseState<Owner, ProbeState, IProbeState> {
public:
    ProbeState(Owner& owner, std::string name) : ABaseState(owner), m_name(std::move(name)) {}
    void Enabled() override;
    void Enabled(const Pack& data) override;
    void Disabled() override;
    // Runs at the end of an entry without data, after the journal line; an entry with a pack does
    // not call it.
    std::function<void()> onEnter;

protected:
    std::string m_name;
};
class StateA final : public ProbeState {
public:
    using ProbeState::ProbeState;
};
class StateB : public ProbeState {
public:
    using ProbeState::ProbeState;
};
// Derives from StateB so that the searches can show that a subclass does not count as a match.
class StateC final : public StateB {
public:
    using StateB::StateB;
};

class Owner : public Selvane::StateHolder<IProbeState> {
public:
    std::vector<std::string> journal;
};

void ProbeState::Enabled() {
    // The "current=self" part records that the holder already stores the new state when its entry
    // runs.
    StateOwner().journal.push_back("enter " + m_name +
                                   " current=" + (StateOwner().CurrentState() == this ? "self" : "other"));
    if (onEnter)
        onEnter();
}
void ProbeState::Enabled(const Pack& data) {
    // The pack's first value must be an int32.
    StateOwner().journal.push_back("enter " + m_name + " with " + std::to_string(data.At<std::int32_t>(0)));
}
void ProbeState::Disabled() {
    StateOwner().journal.push_back("exit " + m_name);
}

class StateMachineTest : public ::testing::Test {
protected:
    // The owner comes before the states because they are built with a reference to it; members are
    // destroyed in reverse, so it also outlives them.
    Owner owner;
    StateA a{owner, "a"};
    StateB b{owner, "b"};
    StateB b2{owner, "b2"};
    StateC c{owner, "c"};
};

TEST_F(StateMachineTest, FirstMoveOfAnUnstartedOwnerDisablesNothing) {
    a.SetAvailableStates({&b});
    a.GotoState<StateB>();
    EXPECT_EQ(owner.journal, std::vector<std::string>{"enter b current=self"});
    EXPECT_EQ(owner.PreviousState(), nullptr);
}

TEST_F(StateMachineTest, ObjectFormsAndTheMoveToItself) {
    owner.SetCurrentState(&a);
    // A move to itself is a full move: the state is left and entered again, and becomes its own
    // previous state.
    a.GotoState(&a);
    EXPECT_EQ(owner.PreviousState(), &a);
    a.GotoState(&b, Pack::Of(std::int32_t{5}));
    EXPECT_EQ(owner.journal,
              (std::vector<std::string>{"exit a", "enter a current=self", "exit a", "enter b with 5"}));
    EXPECT_EQ(owner.CurrentState(), &b);
    EXPECT_EQ(owner.PreviousState(), &a);
}

TEST_F(StateMachineTest, TypeSearchTakesTheFirstExactClass) {
    owner.SetCurrentState(&a);
    a.SetAvailableStates({&c, &b2, &b});
    a.GotoState<StateB>(Pack::Of(std::int32_t{1}));
    EXPECT_EQ(owner.CurrentState(), &b2); // c is a subclass: not a match
    EXPECT_EQ(owner.journal.back(), "enter b2 with 1");
}

TEST_F(StateMachineTest, NestedMoveFromAnEntry) {
    owner.SetCurrentState(&a);
    a.SetAvailableStates({&b});
    b.SetAvailableStates({&c});
    // The inner move runs while a's move is still inside b's entry. As b was stored before its
    // entry, the inner move records b as previous, and the outer move does not overwrite c
    // afterwards.
    b.onEnter = [this] { b.GotoState<StateC>(); };
    a.GotoState<StateB>();
    EXPECT_EQ(owner.CurrentState(), &c);
    EXPECT_EQ(owner.PreviousState(), &b);
}

TEST_F(StateMachineTest, FailuresLeaveTheOldStateDisabledButCurrent) {
    struct Case {
        const char* name;
        std::vector<ProbeState*> available;
        bool setAvailable;
        bool argumentError;
    };
    // A list without an exact match, empty or not, is an invalid operation; a list that was never
    // set is an argument error.
    const Case cases[] = {
        {"only a subclass", {&c}, true, false},
        {"nothing listed", {}, true, false},
        {"never set", {}, false, true},
    };
    for (const auto& test : cases) {
        // A fresh owner per case keeps the journal to the single exit line.
        Owner fresh;
        StateA start(fresh, "start");
        if (test.setAvailable)
            start.SetAvailableStates(test.available);
        fresh.SetCurrentState(&start);
        if (test.argumentError)
            EXPECT_THROW(start.GotoState<StateB>(), std::invalid_argument) << test.name;
        else
            EXPECT_THROW(start.GotoState<StateB>(), core::InvalidOperationError) << test.name;
        EXPECT_EQ(fresh.CurrentState(), &start) << test.name;
        // The old state is disabled and recorded as previous before the search fails, so current
        // and previous both point to it.
        EXPECT_EQ(fresh.PreviousState(), &start) << test.name;
        EXPECT_EQ(fresh.journal, std::vector<std::string>{"exit start"}) << test.name;
    }
}

TEST_F(StateMachineTest, AbsentTargetAndSetAsFirstStateFail) {
    owner.SetCurrentState(&a);
    EXPECT_THROW(a.GotoState(static_cast<ProbeState*>(nullptr)), core::NullReferenceError);
    EXPECT_THROW(a.SetAsFirstState(), core::NotImplementedError);
}

TEST_F(StateMachineTest, NotFoundMessageNamesTypeAndCaller) {
    a.SetAvailableStates({});
    try {
        a.GotoState<StateC>();
        FAIL();
    } catch (const core::InvalidOperationError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("StateC"), std::string::npos);
        // The message names the class searched for first, then the class of the state that asked.
        EXPECT_LT(text.find("StateC"), text.find("StateA"));
    }
}

} // namespace
