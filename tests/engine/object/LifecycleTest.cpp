/*
 * Checks the order in which component hooks run as objects are created, hidden, copied, disabled
 * and destroyed. In the journal tests a Recorder appends lines such as "a.Awake" to a Journal,
 * which is compared whole, so a missing, extra or misplaced hook fails. Lines starting with "--"
 * are pushed by the scenarios themselves, to show which call ran the hooks around them. The table
 * cases share one test body; the tests after them need checks between steps or component types of
 * their own.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "support/Recorder.h"

namespace engine {
namespace {

using testing_support::Journal;
using testing_support::Recorder;

struct LifecycleCase {
    const char* name;
    // Builds the scenario between frames and steps it; returns what was journaled.
    std::function<void(Engine&, Journal&)> run;
    Journal expected;
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const LifecycleCase& c, std::ostream* out) {
    *out << c.name;
}

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, HooksRunInOrder) {
    // Declared before the engine so that it is destroyed after it: recorders are given the
    // journal's address, and the engine with its objects must go first.
    Journal journal;
    Engine engine;
    GetParam().run(engine, journal);
    EXPECT_EQ(journal, GetParam().expected);
}

const LifecycleCase kLifecycleCases[] = {
    {"CreatedActive",
     [](Engine& engine, Journal& journal) {
         GameObject& object = engine.CreateObject("a");
         object.AddComponent<Recorder>(&journal, "a");
         // Awake and OnEnable must land before this marker, so they run inside AddComponent, while
         // Start waits for the first step.
         journal.push_back("-- frame 1");
         engine.Step(1.0 / 60);
         // OnDisable comes from this call, ahead of the "-- destroy" marker. Destroying the object
         // while it is inactive must then add OnDestroy alone, with no second OnDisable.
         object.SetActive(false);
         journal.push_back("-- destroy");
         engine.Destroy(object);
         engine.Step(1.0 / 60);
     },
     {"a.Awake", "a.OnEnable", "-- frame 1", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
      "a.OnDisable", "-- destroy", "a.OnDestroy"}},
    {"CreatedInactiveThenActivated",
     [](Engine& engine, Journal& journal) {
         GameObject& object = engine.CreateObject("a");
         // Hidden before the component is added, so even Awake is held back. The step that follows
         // must journal nothing, which is why the marker is the first expected line.
         object.SetActive(false);
         object.AddComponent<Recorder>(&journal, "a");
         engine.Step(1.0 / 60);
         journal.push_back("-- activate");
         object.SetActive(true);
         engine.Step(1.0 / 60);
     },
     {"-- activate", "a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
    {"InstantiatedUnderActiveParent",
     [](Engine& engine, Journal& journal) {
         auto prefab = engine.CreateTemplate("prefab");
         // Recorders on the template stay silent: the first expected line is the copy's Awake, and
         // each hook appears once.
         prefab->AddComponent<Recorder>(&journal, "copy");
         prefab->CreateChild("child").AddComponent<Recorder>(&journal, "child");
         GameObject& parent = engine.CreateObject("parent");
         // Waking goes object by object, parent first: the copy gets both Awake and OnEnable
         // before its child gets Awake. In the step the order is by phase instead, so both Starts
         // precede both FixedUpdates.
         engine.Instantiate(*prefab, &parent.transform());
         journal.push_back("-- returned");
         engine.Step(1.0 / 60);
     },
     {"copy.Awake", "copy.OnEnable", "child.Awake", "child.OnEnable", "-- returned", "copy.Start",
      "child.Start", "copy.FixedUpdate", "child.FixedUpdate", "copy.Update", "child.Update",
      "copy.LateUpdate", "child.LateUpdate"}},
    {"InstantiatedUnderInactiveParent",
     [](Engine& engine, Journal& journal) {
         auto prefab = engine.CreateTemplate("prefab");
         prefab->AddComponent<Recorder>(&journal, "copy");
         GameObject& parent = engine.CreateObject("parent");
         parent.SetActive(false);
         // The copy itself is not switched off; its inactive parent alone holds back its hooks,
         // through the step below as well.
         engine.Instantiate(*prefab, &parent.transform());
         engine.Step(1.0 / 60);
         journal.push_back("-- activate parent");
         // No step follows, so Awake and OnEnable must come from this call itself, and Start is
         // not expected.
         parent.SetActive(true);
     },
     {"-- activate parent", "copy.Awake", "copy.OnEnable"}},
    {"DestroyedDuringUpdate",
     [](Engine& engine, Journal& journal) {
         GameObject& object = engine.CreateObject("a");
         Recorder& recorder = object.AddComponent<Recorder>(&journal, "a");
         recorder.onUpdate = [&engine](Recorder& self) { engine.Destroy(self.gameObject()); };
         engine.Step(1.0 / 60);
         // The object is gone by now; a hook still reaching it would add lines after a.OnDestroy.
         engine.Step(1.0 / 60);
     },
     // The destroy waits for the frame's destroy pass: the late update of that frame still runs.
     {"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
      "a.OnDestroy"}},
};

// The printed case name becomes part of the test name, so names in the table must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engine, LifecycleOrder, ::testing::ValuesIn(kLifecycleCases),
                         ::testing::PrintToStringParamName());

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    Journal journal;
    Engine engine;
    GameObject& object = engine.CreateObject("a");
    Recorder& first = object.AddComponent<Recorder>(&journal, "first");
    // The frame check makes the addition happen once. Without it the second step would add another
    // recorder, whose Awake and OnEnable would show up in the compared journal.
    first.onUpdate = [&](Recorder& self) {
        if (engine.time().frameCount == 1)
            self.gameObject().AddComponent<Recorder>(&journal, "second");
    };
    engine.Step(1.0 / 60);
    // Drops the first frame's lines, including the Awake and OnEnable of "second", so that only
    // the next frame is compared. There its Start comes before any FixedUpdate, even that of the
    // older component.
    journal.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(journal, (Journal{"second.Start", "first.FixedUpdate", "second.FixedUpdate", "first.Update",
                                "second.Update", "first.LateUpdate", "second.LateUpdate"}));
}

TEST(Lifecycle, HidingItselfInAwakeSkipsEnableAndLaterComponents) {
    struct Hider : ComponentOf<Hider> {
        void Awake() override { gameObject().SetActive(false); }
    };
    Journal journal;
    Engine engine;
    auto prefab = engine.CreateTemplate("screen");
    // Must be added before the recorder: components wake in the order they were added, and the
    // recorder has to be the one still waiting when the object is hidden.
    prefab->AddComponent<Hider>();
    prefab->AddComponent<Recorder>(&journal, "later");
    GameObject& copy = engine.Instantiate(*prefab);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(journal.empty());
    // Hider has already had its Awake and does not get it again; a second call would hide the copy
    // once more. Only the recorder still has to wake.
    copy.SetActive(true);
    EXPECT_EQ(journal, (Journal{"later.Awake", "later.OnEnable"}));
}

TEST(Lifecycle, DisablingComponentPairsEnableAndDisable) {
    Journal journal;
    Engine engine;
    Recorder& recorder = engine.CreateObject("a").AddComponent<Recorder>(&journal, "a");
    recorder.SetEnabled(false);
    // The repeat changes nothing, so a single a.OnDisable is expected. All three switches happen
    // before the first step, and Start still runs just once, after the last OnEnable.
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    engine.Step(1.0 / 60);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start",
                                "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, ExceptionInHookIsLoggedAndLoopGoesOn) {
    struct Thrower : ComponentOf<Thrower> {
        int updates = 0;
        void Update() override {
            ++updates;
            throw std::runtime_error("boom");
        }
    };
    LogCapture capture;
    Engine engine;
    Thrower& thrower = engine.CreateObject("a").AddComponent<Thrower>();
    // Throwing every frame must not switch the component off or end the loop: three frames give
    // three updates and three logged exceptions.
    engine.RunFrames(3);
    EXPECT_EQ(thrower.updates, 3);
    EXPECT_EQ(capture.Count(LogKind::Exception), 3u);
    // The log entry names the component type and the hook, then the exception's own text.
    EXPECT_TRUE(capture.Contains("Thrower.Update: boom"));
}

TEST(Lifecycle, ChildrenFollowParentActivity) {
    Journal journal;
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    GameObject& child = parent.CreateChild("child");
    child.AddComponent<Recorder>(&journal, "child");
    parent.SetActive(false);
    // activeSelf is the object's own flag and stays true under a hidden parent; activeInHierarchy
    // also takes the parents into account.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    // Clears the child's own flag while the parent already hides it, so no hook runs. Showing the
    // parent again then leaves the child inactive.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    child.SetActive(true);
    // The first two lines come from AddComponent, OnDisable from hiding the parent, and the last
    // OnEnable from the child's final activation. Awake is not repeated.
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable"}));
}

TEST(Lifecycle, ApplicationEventsReachActiveComponentsAtInput) {
    struct Listener : ComponentOf<Listener> {
        std::vector<std::string> heard;
        void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
        void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
        void OnApplicationQuit() override { heard.push_back("quit"); }
    };
    Engine engine;
    Listener& active = engine.CreateObject("a").AddComponent<Listener>();
    GameObject& hidden = engine.CreateObject("b");
    Listener& inactive = hidden.AddComponent<Listener>();
    hidden.SetActive(false);
    engine.SetFocus(false);
    engine.SetPause(true);
    // Focus and pause changes are held until the next step, which delivers them in the order they
    // were made.
    EXPECT_TRUE(active.heard.empty());
    engine.Step(1.0 / 60);
    // Quitting is also heard in a step, and the pause set earlier does not keep that step from
    // delivering it.
    engine.Quit();
    engine.Step(1.0 / 60);
    EXPECT_EQ(active.heard, (std::vector<std::string>{"blur", "pause", "quit"}));
    EXPECT_TRUE(inactive.heard.empty());
    EXPECT_TRUE(engine.HasQuit());
}

} // namespace
} // namespace engine
