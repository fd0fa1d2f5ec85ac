// The spot registry: calling order from the heap layout, removal results, global listeners after
// the key's own, exceptions that end a walk, and changes to a key's listeners during its walk.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/profile/RoundDTO.h"
#include "data/spots/SpotExtensionMethods.h"
#include "data/spots/SpotService.h"
#include "engine/loop/Engine.h"

namespace {

using Services::Spots::GlobalSpotAction;
using Services::Spots::SpotAction;
using Services::Spots::SpotArgs;
using Services::Spots::SpotService;

// The registry is reached through static calls and the tests reuse keys such as "walk" and "grow",
// so the expected orders and counts hold only if each test starts without listeners from the one
// before.
class SpotServiceTest : public ::testing::Test {
protected:
    // A listener that records its name.
    SpotAction Named(std::string name) {
        // The name is captured by value, but calls is reached through this, so the action must not
        // run after the fixture is gone. Keep the returned action if it has to be removed later: a
        // copy of it matches the registered one.
        return SpotAction::From([this, name](const SpotArgs&) { calls.push_back(name); });
    }

    engine::Engine engine;
    std::vector<std::string> calls;
};

// Listeners are named after their position in the adding order, and removeByAddIndex uses that
// same position, not the slot in the heap.
struct OrderCase {
    std::vector<float> priorities;
    std::vector<int> removeByAddIndex;
    std::vector<std::string> expected;
};

TEST_F(SpotServiceTest, ListenersAreCalledInHeapOrder) {
    // In the third case, 2 rises above 1 and then 3 above 2, leaving the array as 3, 1, 2, which
    // is "2", "0", "1" by name. In the last case 5 stays on top and nothing moves, so 1 is called
    // before 4. Only the first place is guaranteed to the highest priority; the rest is not
    // sorted.
    const OrderCase cases[] = {
        {{0, 0, 0}, {}, {"0", "1", "2"}},
        {{0, 0, 0}, {0}, {"2", "1"}},     // the last entry moves into the freed slot
        {{1, 2, 3}, {}, {"2", "0", "1"}}, // 3 first, then heap-array order
        {{5, 1, 4}, {}, {"0", "1", "2"}},
    };
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        // A key of its own for each case, because the listeners of earlier cases stay registered.
        const std::string key = "order." + std::to_string(c);
        std::vector<SpotAction> added;
        for (std::size_t i = 0; i < cases[c].priorities.size(); ++i) {
            added.push_back(Named(std::to_string(i)));
            SpotService::AddListener(key, added.back(), cases[c].priorities[i]);
        }
        for (int index : cases[c].removeByAddIndex)
            EXPECT_TRUE(SpotService::RemoveListener(key, added[static_cast<std::size_t>(index)]));
        calls.clear();
        SpotService::Invoke(key, {});
        EXPECT_EQ(calls, cases[c].expected) << "case " << c;
    }
}

// Removing from a key that was never used counts as success, while removing an unknown listener
// from a key in use returns false. Global listeners receive the key alone, and hear it even when
// the key has no listeners.
TEST_F(SpotServiceTest, RemovalResultsAndGlobalListeners) {
    EXPECT_TRUE(SpotService::RemoveListener("never.used", Named("x")));
    SpotService::AddListener("used", Named("a"), 0);
    EXPECT_FALSE(SpotService::RemoveListener("used", Named("b")));

    std::vector<std::string> keys;
    SpotService::AddListener(GlobalSpotAction::From([&](const std::string& key) { keys.push_back(key); }), 0);
    SpotService::Invoke("used", {});
    SpotService::Invoke("nobody.listens", {});
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_EQ(keys, (std::vector<std::string>{"used", "nobody.listens"}));
}

TEST_F(SpotServiceTest, EveryListenerGetsTheSameArguments) {
    // Addresses are collected rather than values, so the test fails if the arguments are copied
    // for a listener.
    std::vector<const SpotArgs*> seen;
    for (int i = 0; i < 2; ++i)
        SpotService::AddListener("args",
                                 SpotAction::From([&](const SpotArgs& args) { seen.push_back(&args); }), 0);
    const SpotArgs args{std::string("Publisher"), std::int64_t{7}};
    SpotService::Invoke("args", args);
    EXPECT_EQ(seen, (std::vector<const SpotArgs*>{&args, &args}));
}

TEST_F(SpotServiceTest, AThrowingListenerEndsTheWalk) {
    SpotService::AddListener("throws", Named("first"), 0);
    SpotService::AddListener("throws",
                             SpotAction::From([](const SpotArgs&) { throw std::runtime_error("boom"); }), 0);
    SpotService::AddListener("throws", Named("after"), 0);
    std::vector<std::string> keys;
    SpotService::AddListener(GlobalSpotAction::From([&](const std::string& key) { keys.push_back(key); }), 0);
    // The exception passes through Invoke to the publisher. It cuts off the listeners behind the
    // throwing one and also the global listeners, which would have come after them.
    EXPECT_THROW(SpotService::Invoke("throws", {}), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(keys.empty());
}

TEST_F(SpotServiceTest, RemovalDuringAWalkSkipsNoOtherListener) {
    // Removing the first listener moves the last into its slot; the walk must still call the
    // second and the moved one exactly once, and never the removed one afterwards.
    std::vector<SpotAction> listeners;
    listeners.push_back(Named("a"));
    listeners.push_back(SpotAction::From([&](const SpotArgs&) {
        calls.push_back("b removes a and c");
        SpotService::RemoveListener("walk", listeners[0]);
        SpotService::RemoveListener("walk", listeners[2]);
    }));
    listeners.push_back(Named("c"));
    listeners.push_back(Named("d"));
    for (const auto& listener : listeners)
        SpotService::AddListener("walk", listener, 0);

    // The array starts as a, b, c, d. While b runs, removing a moves d into slot 0, which the walk
    // has already passed, and removing c then leaves d, b. A walk by slot number alone would miss
    // d.
    SpotService::Invoke("walk", {});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b removes a and c", "d"}));

    calls.clear();
    // The second walk shows the array order left by the removals. Here b tries to remove a and c
    // again, which are no longer there, and nothing changes.
    SpotService::Invoke("walk", {});
    EXPECT_EQ(calls, (std::vector<std::string>{"d", "b removes a and c"}));
}

TEST_F(SpotServiceTest, SelfRemovalDuringAWalkKeepsTheRestOnce) {
    // Declared before it is assigned, because the lambda refers to the variable in order to remove
    // its own action. The variable must therefore outlive the registration's use in Invoke.
    SpotAction self;
    self = SpotAction::From([&](const SpotArgs&) {
        calls.push_back("self");
        SpotService::RemoveListener("walk", self);
    });
    SpotService::AddListener("walk", self, 0);
    SpotService::AddListener("walk", Named("x"), 0);
    SpotService::AddListener("walk", Named("y"), 0);
    // Removing self from self, x, y moves y into the slot just walked, giving y, x. Both must
    // still be called once, with x ahead of y.
    SpotService::Invoke("walk", {});
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "x", "y"}));
    EXPECT_EQ(SpotService::ListenerCount("walk"), 2);
}

TEST_F(SpotServiceTest, ListenersAddedDuringAWalkRunInThatWalk) {
    bool added = false;
    SpotService::AddListener("grow", SpotAction::From([&](const SpotArgs&) {
                                 calls.push_back("adder");
                                 if (!added) {
                                     added = true;
                                     // Priority 5 lifts the new listener above the running one to
                                     // the top of the heap, a place the walk has already passed.
                                     // It must still be called in this walk, and the adder, pushed
                                     // down by it, must not be called again.
                                     SpotService::AddListener("grow", Named("late"), 5);
                                 }
                             }),
                             0);
    SpotService::AddListener("grow", Named("second"), 0);
    SpotService::Invoke("grow", {});
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "second", "late"}));
}

// The pattern of a component that unsubscribes when disabled and subscribes when enabled, and is
// switched off and on again by the spot it handles: the walk must end and call it once, on its
// key's queue and on the global queue alike.
TEST_F(SpotServiceTest, AListenerThatLeavesAndJoinsWhileCalledIsCalledOnce) {
    int keyCalls = 0;
    SpotAction rejoin;
    rejoin = SpotAction::From([&](const SpotArgs&) {
        // A limit for the failing case: at the 100th call the assertion returns from the lambda
        // before it leaves and joins again, so a broken walk ends with a message instead of
        // hanging.
        ASSERT_LT(++keyCalls, 100) << "the walk does not end";
        SpotService::RemoveListener("toggle", rejoin);
        // Joining again places the listener behind "other", ahead of the walk's position. The walk
        // has to remember that it was already called.
        SpotService::AddListener("toggle", rejoin, 0);
    });
    int globalCalls = 0;
    GlobalSpotAction rejoinGlobal;
    rejoinGlobal = GlobalSpotAction::From([&](const std::string&) {
        ASSERT_LT(++globalCalls, 100) << "the global walk does not end";
        SpotService::RemoveListener(rejoinGlobal);
        SpotService::AddListener(rejoinGlobal, 0);
    });
    SpotService::AddListener("toggle", rejoin, 0);
    SpotService::AddListener("toggle", Named("other"), 0);
    SpotService::AddListener(rejoinGlobal, 0);

    SpotService::Invoke("toggle", {});
    EXPECT_EQ(keyCalls, 1);
    EXPECT_EQ(globalCalls, 1);
    // The rejoining listener counts in keyCalls and records no name, so only "other" appears here.
    // The listener count of 2 covers this key alone, without the global listener.
    EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
    EXPECT_EQ(SpotService::ListenerCount("toggle"), 2);

    // Still registered: the next spot calls it once again.
    SpotService::Invoke("toggle", {});
    EXPECT_EQ(keyCalls, 2);
    EXPECT_EQ(globalCalls, 2);
}

// A listener added during the walk joins it once, even when it leaves and joins again itself, or
// is added twice; one added by a listener that the walk calls late is still called.
TEST_F(SpotServiceTest, ListenersAddedDuringAWalkAreCalledAtMostOnce) {
    SpotAction late;
    late = SpotAction::From([&](const SpotArgs&) {
        calls.push_back("late");
        ASSERT_LT(calls.size(), 100u) << "the walk does not end";
        SpotService::RemoveListener("grow", late);
        SpotService::AddListener("grow", late, 0);
    });
    const SpotAction later = Named("later");
    bool added = false;
    SpotService::AddListener("grow", SpotAction::From([&](const SpotArgs&) {
                                 calls.push_back("adder");
                                 if (added)
                                     return;
                                 added = true;
                                 SpotService::AddListener("grow", late, 0);
                                 // The same action is registered twice on purpose: the walk must
                                 // call it once for both entries.
                                 SpotService::AddListener("grow", late, 0);
                                 SpotService::AddListener("grow", SpotAction::From([&](const SpotArgs&) {
                                                              calls.push_back("chained");
                                                              // Adds one more listener from a listener that itself
                                                              // joined during the walk, so the walk must keep
                                                              // looking for newcomers until none are left.
                                                              SpotService::AddListener("grow", later, 0);
                                                          }),
                                                          0);
                             }),
                             0);
    // The adder, late and chained each change the queue while it is walked, yet each name appears
    // once, and "later" is reached although it joins last.
    SpotService::Invoke("grow", {});
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "late", "chained", "later"}));
}

TEST_F(SpotServiceTest, ARecordWithoutPropertiesPublishesNothing) {
    std::vector<std::string> keys;
    // A global listener hears the key of every spot invoked, so an empty list shows that nothing
    // was published under any key, whatever prefix the record would have used.
    SpotService::AddListener(GlobalSpotAction::From([&](const std::string& key) { keys.push_back(key); }), 0);
    Services::Spots::SpotExtensionMethods::InvokeUpdateAllProperties(
        Project::Runner::ProfileModel::RoundDTO{}, "Round", "Test");
    EXPECT_TRUE(keys.empty());
}

} // namespace
