#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/Engine.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Notes its object's name in every Update and LateUpdate.
struct Caller : ComponentOf<Caller> {
    Calls* updates = nullptr;
    Calls* lateUpdates = nullptr;
    void Update() override { updates->push_back(gameObject().name()); }
    void LateUpdate() override { lateUpdates->push_back(gameObject().name()); }
};

struct PhaseLists : ::testing::Test {
    Engine engine;
    Calls updates, lateUpdates;

    Caller& Add(const std::string& name, GameObject* parent = nullptr) {
        Caller& caller = engine.CreateObject(name, parent).AddComponent<Caller>();
        caller.updates = &updates;
        caller.lateUpdates = &lateUpdates;
        return caller;
    }
    Calls Frame() {
        updates.clear();
        lateUpdates.clear();
        engine.Step(1.0 / 60);
        return updates;
    }
};

// Components switched off are skipped, and switched on again they come back in their place in the
// hierarchy, whether it was the component or its object (or a parent) that was switched.
TEST_F(PhaseLists, SwitchedOffAndOnAgainKeepTheirPlace) {
    Add("a");
    Caller& b = Add("b");
    Caller& c = Add("c");
    Caller& child = Add("c.child", &c.gameObject());
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c", "c.child"}));

    b.SetEnabled(false);
    EXPECT_EQ(Frame(), (Calls{"a", "c", "c.child"}));
    b.SetEnabled(true);
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c", "c.child"}));

    c.gameObject().SetActive(false);
    EXPECT_EQ(Frame(), (Calls{"a", "b"}));
    Add("d");
    EXPECT_EQ(Frame(), (Calls{"a", "b", "d"})) << "the lists were rebuilt while c was off";
    c.gameObject().SetActive(true);
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c", "c.child", "d"}));

    // Off and on within one frame, between two phases: the later phase still calls it.
    struct Toggler : ComponentOf<Toggler> {
        Caller* target = nullptr;
        void Update() override {
            target->gameObject().SetActive(false);
            target->gameObject().SetActive(true);
        }
    };
    engine.CreateObject("toggler").AddComponent<Toggler>().target = &child;
    Frame();
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c", "c.child", "d"}));
    EXPECT_EQ(lateUpdates, (Calls{"a", "b", "c", "c.child", "d"}));
}

// Destroyed components are not called again, in the frame of their destruction or later, and the
// others keep their order, when components, objects or subtrees go.
TEST_F(PhaseLists, DestroyedComponentsLeaveAndTheRestKeepTheirOrder) {
    Add("a");
    Caller& b = Add("b");
    Caller& c = Add("c");
    Add("c.child", &c.gameObject());
    Caller& d = Add("d");
    Add("e");
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c", "c.child", "d", "e"}));

    engine.DestroyImmediate(b);
    EXPECT_EQ(Frame(), (Calls{"a", "c", "c.child", "d", "e"}));
    engine.Destroy(c.gameObject());
    EXPECT_EQ(Frame(), (Calls{"a", "c", "c.child", "d", "e"})) << "deferred to the frame's destroy pass";
    EXPECT_EQ(Frame(), (Calls{"a", "d", "e"}));

    // Destroyed by a later component during the walk: skipped from the next phase on.
    struct Destroyer : ComponentOf<Destroyer> {
        Caller* target = nullptr;
        void Update() override {
            if (target) {
                Engine::Require().DestroyImmediate(target->gameObject());
                target = nullptr;
            }
        }
    };
    engine.CreateObject("destroyer").AddComponent<Destroyer>().target = &d;
    EXPECT_EQ(Frame(), (Calls{"a", "d", "e"})) << "the destroyer comes last";
    EXPECT_EQ(lateUpdates, (Calls{"a", "e"}));
    EXPECT_EQ(Frame(), (Calls{"a", "e"}));
    Add("f");
    EXPECT_EQ(Frame(), (Calls{"a", "e", "f"}));
}

// A hook that steps a whole frame (through a routine it starts, say) inside the walk: the inner
// frame calls every hook once, with the lists as they now are, and the walk around it then ends,
// calling nobody twice. What was destroyed meanwhile is freed only when the outer frame ends.
TEST_F(PhaseLists, AFrameSteppedFromAHookEndsTheWalkAroundIt) {
    struct Stepper : ComponentOf<Stepper> {
        Calls* updates = nullptr;
        bool step = false;
        std::function<void()> before; // what the hook changes before it steps
        void Update() override {
            updates->push_back("stepper");
            if (!std::exchange(step, false))
                return;
            if (before)
                before();
            Engine::Require().Step(1.0 / 60);
        }
    };
    Add("a");
    Stepper& stepper = engine.CreateObject("stepper").AddComponent<Stepper>();
    stepper.updates = &updates;
    Add("b");
    Caller& c = Add("c");
    EXPECT_EQ(Frame(), (Calls{"a", "stepper", "b", "c"}));

    // The lists as they were.
    stepper.step = true;
    EXPECT_EQ(Frame(), (Calls{"a", "stepper", "a", "stepper", "b", "c"}));
    EXPECT_EQ(lateUpdates, (Calls{"a", "b", "c", "a", "b", "c"})) << "the inner frame's, then the outer one's";

    // Rebuilt by the inner frame (a component came), with one component destroyed before it.
    stepper.step = true;
    stepper.before = [&] {
        engine.DestroyImmediate(c.gameObject());
        Add("d");
    };
    EXPECT_EQ(Frame(), (Calls{"a", "stepper", "a", "stepper", "b", "d"}));
    EXPECT_EQ(lateUpdates, (Calls{"a", "b", "d", "a", "b", "d"}));
    EXPECT_EQ(Frame(), (Calls{"a", "stepper", "b", "d"}));
}

// A component that takes its late hook out of the walks and back in (as a resting coin does).
struct Lender : ComponentOf<Lender> {
    Calls* updates = nullptr;
    Calls* lateUpdates = nullptr;
    bool wantLateFromUpdate = false;
    void Update() override {
        updates->push_back(gameObject().name());
        if (wantLateFromUpdate)
            WantPhase(kPhaseLateUpdate, true);
    }
    void LateUpdate() override { lateUpdates->push_back(gameObject().name()); }
    void Want(bool wanted) { WantPhase(kPhaseLateUpdate, wanted); }
};

TEST_F(PhaseLists, AHookTakenOutAndBackInComesBackInItsPlace) {
    Add("a");
    Lender& b = engine.CreateObject("b").AddComponent<Lender>();
    b.updates = &updates;
    b.lateUpdates = &lateUpdates;
    b.Want(false); // before its start: it is never listed for the late walk
    Add("c");
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c"})) << "the other hooks go on";
    EXPECT_EQ(lateUpdates, (Calls{"a", "c"}));

    b.Want(true);
    Frame();
    EXPECT_EQ(lateUpdates, (Calls{"a", "b", "c"})) << "back in, in tree order";
    b.Want(false);
    Frame();
    EXPECT_EQ(lateUpdates, (Calls{"a", "c"}));

    // Wanted again during the frame's updates: the same frame's late walk calls it.
    b.wantLateFromUpdate = true;
    Frame();
    EXPECT_EQ(lateUpdates, (Calls{"a", "b", "c"}));
    b.Want(false);
    b.wantLateFromUpdate = false;

    // Back in while switched off: nothing until it is on again, then in its place.
    b.SetEnabled(false);
    b.Want(true);
    Frame();
    EXPECT_EQ(lateUpdates, (Calls{"a", "c"}));
    b.SetEnabled(true);
    Frame();
    EXPECT_EQ(lateUpdates, (Calls{"a", "b", "c"}));
}

} // namespace
} // namespace engine
