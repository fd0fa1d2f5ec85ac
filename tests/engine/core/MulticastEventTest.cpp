// Notification fields: a handler added twice is called twice and each removal takes the latest
// equal copy away; handlers of destroyed objects are skipped; changes made during a call apply
// from the next one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MulticastEvent.h"
#include "engine/loop/Engine.h"

namespace {

using engine::MulticastEvent;

// A component, so that a listener bound to it can tell when its object is destroyed.
class Listening final : public engine::ComponentOf<Listening> {
public:
    void OnValue(int value) { seen.push_back(value); }
    std::vector<int> seen;
};

TEST(MulticastEventTest, EachAddIsOneCallAndEachRemoveTakesOneCopy) {
    engine::Engine engine;
    auto& target = engine.CreateObject("target").AddComponent<Listening>();
    MulticastEvent<int> action;
    const auto handler = engine::MakeListener(&target, &Listening::OnValue);
    // Two copies hear 1, one copy hears 2 and none hears 3, which gives {1, 1, 2}.
    action += handler;
    action += handler;
    action.Invoke(1);
    action -= handler;
    action.Invoke(2);
    action -= handler;
    action -= handler; // nothing left: no effect
    action.Invoke(3);
    EXPECT_EQ(target.seen, (std::vector<int>{1, 1, 2}));
    EXPECT_TRUE(action.IsEmpty());
}

TEST(MulticastEventTest, HandlersOfDestroyedObjectsAreSkipped) {
    engine::Engine engine;
    auto& gone = engine.CreateObject("gone").AddComponent<Listening>();
    std::vector<int> kept;
    MulticastEvent<int> action;
    action += engine::MakeListener(&gone, &Listening::OnValue);
    action += engine::Listener<void(int)>::From([&kept](int value) { kept.push_back(value); });
    // The handler stays in the event while its object is freed, so gone must not be read from here
    // on. The lambda added behind it shows that the walk carries on past the dead entry.
    engine.DestroyImmediate(gone.gameObject());
    action.Invoke(7);
    EXPECT_EQ(kept, (std::vector<int>{7}));
}

TEST(MulticastEventTest, ChangesDuringACallApplyFromTheNextCall) {
    MulticastEvent<> action;
    std::vector<std::string> calls;
    const auto late = engine::Listener<void()>::From([&calls] { calls.push_back("late"); });
    // Declared empty first, since the lambda has to capture the variable it removes; by the time
    // it runs, first holds the listener itself.
    engine::Listener<void()> first;
    first = engine::Listener<void()>::From([&] {
        calls.push_back("first");
        // Changes the stored list while the running call goes on: call one logs "first", call two
        // logs "late".
        action -= first;
        action += late;
    });
    action += first;
    action.Invoke();
    action.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(MulticastEventTest, RemoveTakesTheLastEqualListenerAndAnInvokeWalksItsSnapshot) {
    MulticastEvent<int> event;
    std::vector<std::string> calls;
    auto first = engine::Listener<void(int)>::From([&](int v) { calls.push_back("a" + std::to_string(v)); });
    engine::Listener<void(int)> late =
        engine::Listener<void(int)>::From([&](int) { calls.push_back("late"); });
    auto adder = engine::Listener<void(int)>::From([&](int) { event.Add(late); });
    event.Add(first);
    event.Add(adder);
    // The list is now first, adder, first. The invoke walks those three, and late joins as a
    // fourth entry behind them.
    event.Add(first);
    event.Invoke(1); // "late" is added during the walk and heard only next time
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a1"}));
    event.Remove(first);
    calls.clear();
    // Leaves one copy of first, then late, for the second invoke.
    event.Remove(adder);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "late"}));
}

} // namespace
