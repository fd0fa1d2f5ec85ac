/*
 * Checks when the scene manager loads, activates, unloads and reports scenes, using an engine that
 * is stepped by hand. A fixture registers three small scenes whose components and scene
 * notifications append to one shared journal; a test makes a request, steps the engine, then
 * compares the journal or the list of loaded scenes with what it expects. Load requests take
 * effect while the engine steps and not inside the call, so many checks are made on both sides of
 * a step. Two parameterised suites cover hook order and the completion frame of async operations;
 * single tests cover held activation, failures, the registry and listeners.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "support/Recorder.h"

namespace engine {
namespace {

using testing_support::Journal;
using testing_support::Recorder;

constexpr double kDt = 1.0 / 60.0;

// An engine with scenes "A" (root a with child a1), "B" (root b) and "C" (root c), whose
// components and the scene notifications write into one journal. Per-frame hooks are left out.
class SceneFixture {
public:
    // Registration order matters: it gives A, B and C the build indices 0, 1 and 2 that later
    // tests rely on. The builders and listeners capture this, so they are tied to the address of
    // this fixture.
    SceneFixture() : scenes(engine.System<SceneManager>()) {
        scenes.AddScene("A", [this](Engine& e) {
            GameObject& a = e.CreateObject("a");
            a.AddComponent<Recorder>(&journal, "a");
            e.CreateObject("a1", &a).AddComponent<Recorder>(&journal, "a1");
        });
        scenes.AddScene("B",
                        [this](Engine& e) { e.CreateObject("b").AddComponent<Recorder>(&journal, "b"); });
        scenes.AddScene("C",
                        [this](Engine& e) { e.CreateObject("c").AddComponent<Recorder>(&journal, "c"); });
        scenes.AddSceneLoaded(
            SceneManager::SceneLoadedListener::From([this](Scene& scene, LoadSceneMode mode) {
                // The mode is part of the entry, so a load reported with the wrong mode fails the
                // comparison too.
                journal.push_back("loaded " + scene.name() +
                                  (mode == LoadSceneMode::Single ? " Single" : " Additive"));
            }));
        scenes.AddSceneUnloaded(SceneManager::SceneUnloadedListener::From(
            [this](Scene& scene) { journal.push_back("unloaded " + scene.name()); }));
    }

    // Loads a scene and steps the frame it activates in, then clears the journal.
    void Preload(const char* name, LoadSceneMode mode = LoadSceneMode::Single) {
        scenes.LoadScene(name, mode);
        engine.Step(kDt);
        // The step has also run Start on the new objects, so whatever is in the journal from here
        // on was caused by what the test does next.
        journal.clear();
    }
    Journal Hooks() const {
        Journal kept;
        // The filter goes by suffix: "a.Update" is dropped, "a.Start" and "loaded A Single" stay,
        // and the order of the kept entries is unchanged.
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(kept),
                     [](const std::string& entry) { return !entry.ends_with("Update"); });
        return kept;
    }
    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        // Names keep the engine's own order, which the tests compare as well: A followed by an
        // additive B gives {"A", "B"}.
        for (const auto& scene : engine.LoadedScenes())
            names.push_back(scene->name());
        return names;
    }

    // The order of these members is needed. The journal comes first so that it outlives the
    // engine, whose components hold a pointer to it, and the reference comes last because it is
    // taken from the engine.
    Journal journal;
    Engine engine;
    SceneManager& scenes;
};

// One row of the order suite: run makes the requests and steps a fresh fixture, and expected is
// the complete filtered journal since the last Preload, or since construction if there was none.
struct LoadOrderCase {
    const char* name;
    std::function<void(SceneFixture&)> run;
    Journal expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the type. Without it a failing case would be printed as raw bytes.
void PrintTo(const LoadOrderCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class SceneLoadOrder : public ::testing::TestWithParam<LoadOrderCase> {};

TEST_P(SceneLoadOrder, HooksAndNotificationsRunInOrder) {
    SceneFixture fixture;
    GetParam().run(fixture);
    // Whole journals are compared, so an extra or missing entry fails just as a swapped pair does.
    EXPECT_EQ(fixture.Hooks(), GetParam().expected);
}

const LoadOrderCase kLoadOrderCases[] = {
    {"FirstSingleLoad",
     [](SceneFixture& f) {
         f.scenes.LoadScene("A");
         // The marker separates the call from the step. It is the first expected entry, which
         // proves that LoadScene itself ran no hook and sent no notification. The scene the engine
         // starts with, "Untitled", is then unloaded like any other.
         f.journal.push_back("-- frame");
         f.engine.Step(kDt);
     },
     {"-- frame", "unloaded Untitled", "a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable", "loaded A Single",
      "a.Start", "a1.Start"}},
    {"SingleReplacesLoadedScene",
     [](SceneFixture& f) {
         f.Preload("A");
         f.scenes.LoadScene("B");
         f.engine.Step(kDt);
     },
     {"a.OnDisable", "a1.OnDisable", "a.OnDestroy", "a1.OnDestroy", "unloaded A", "b.Awake", "b.OnEnable",
      "loaded B Single", "b.Start"}},
    {"SingleTearsDownEveryOldSceneBeforeTheirNotifications",
     [](SceneFixture& f) {
         f.Preload("A");
         // With two scenes loaded the phases become visible: the objects of A and of C are all
         // destroyed before "unloaded A" is sent, and B is built only after "unloaded C".
         f.Preload("C", LoadSceneMode::Additive);
         f.scenes.LoadScene("B");
         f.engine.Step(kDt);
     },
     {"a.OnDisable", "a1.OnDisable", "a.OnDestroy", "a1.OnDestroy", "c.OnDisable", "c.OnDestroy",
      "unloaded A", "unloaded C", "b.Awake", "b.OnEnable", "loaded B Single", "b.Start"}},
    {"AdditiveLeavesLoadedScenes",
     [](SceneFixture& f) {
         f.Preload("A");
         f.scenes.LoadScene("B", LoadSceneMode::Additive);
         f.engine.Step(kDt);
     },
     {"b.Awake", "b.OnEnable", "loaded B Additive", "b.Start"}},
    {"ReloadIsASingleLoadOfTheSameScene",
     [](SceneFixture& f) {
         f.Preload("B");
         // Asking for the scene that is already loaded is not skipped: the old b is destroyed and
         // reported before a new b wakes.
         f.scenes.LoadScene("B");
         f.engine.Step(kDt);
     },
     {"b.OnDisable", "b.OnDestroy", "unloaded B", "b.Awake", "b.OnEnable", "loaded B Single", "b.Start"}},
    {"AsyncUnload",
     [](SceneFixture& f) {
         f.Preload("A");
         f.Preload("B", LoadSceneMode::Additive);
         // Only the named scene goes. A stays loaded, so no entry from a or a1 may appear.
         f.scenes.UnloadSceneAsync("B");
         f.engine.Step(kDt);
     },
     {"b.OnDisable", "b.OnDestroy", "unloaded B"}},
    {"RequestsRunInOrder",
     [](SceneFixture& f) {
         f.Preload("A");
         f.scenes.LoadScene("B", LoadSceneMode::Additive);
         // Both requests are handled in the same step. B is activated and then torn down by the
         // Single load of C before its first Start, which is why the expected list has "b.Awake"
         // but no "b.Start".
         f.scenes.LoadScene("C");
         f.engine.Step(kDt);
     },
     {"b.Awake", "b.OnEnable", "loaded B Additive", "a.OnDisable", "a1.OnDisable", "a.OnDestroy",
      "a1.OnDestroy", "b.OnDisable", "b.OnDestroy", "unloaded A", "unloaded B", "c.Awake", "c.OnEnable",
      "loaded C Single", "c.Start"}},
};

// The case name becomes part of the test name, so it must be unique within the suite and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneLoadOrder, ::testing::ValuesIn(kLoadOrderCases),
                         [](const ::testing::TestParamInfo<LoadOrderCase>& testInfo) {
                             return testInfo.param.name;
                         });

TEST(SceneManager, SingleLoadKeepsOnlyObjectsKeptAcrossLoads) {
    SceneFixture f;
    f.Preload("A");
    GameObject& kept = f.engine.CreateObject("kept");
    GameObject& keptChild = f.engine.CreateObject("keptChild", &kept);
    keptChild.AddComponent<Recorder>(&f.journal, "keptChild");
    // Only the root is marked, and keptChild has to survive along with it.
    f.engine.DontDestroyOnLoad(kept);
    // This object is created in the active scene A and not marked, so the load of B must destroy
    // it. The handle can be tested afterwards, where a plain reference would dangle.
    Handle<GameObject> dropped(&f.engine.CreateObject("dropped"));
    Handle<GameObject> keptHandle(&kept);
    f.engine.Step(kDt); // the kept component has started
    // Clearing after the step keeps the child's own Awake, OnEnable and Start out of the check
    // below.
    f.journal.clear();

    f.scenes.LoadScene("B");
    f.engine.Step(kDt);

    EXPECT_FALSE(dropped);
    ASSERT_TRUE(keptHandle);
    EXPECT_EQ(kept.transform().childCount(), 1u);
    // The kept objects are still alive here, yet no further scene shows up in the list because of
    // them.
    EXPECT_EQ(f.LoadedNames(), std::vector<std::string>{"B"});
    EXPECT_EQ(&f.scenes.GetActiveScene(), f.scenes.GetSceneByName("B"));
    // Surviving a load must be invisible to the component: update entries are fine, but a second
    // Awake or an OnDisable from keptChild would fail.
    for (const std::string& entry : f.journal)
        EXPECT_FALSE(entry.starts_with("keptChild.") && !entry.ends_with("Update")) << entry;
}

TEST(SceneManager, AdditiveLoadKeepsTheActiveScene) {
    SceneFixture f;
    f.Preload("A");
    f.Preload("B", LoadSceneMode::Additive);
    EXPECT_EQ(f.LoadedNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(&f.scenes.GetActiveScene(), f.scenes.GetSceneByName("A"));
    // The additive scene's objects were built into it, not into the active scene.
    EXPECT_EQ(f.scenes.GetSceneByName("B")->RootCount(), 1u);
    EXPECT_EQ(f.scenes.GetSceneByName("A")->RootCount(), 1u);
}

TEST(SceneManager, ActivationWaitsUntilAllowed) {
    SceneFixture f;
    f.Preload("A");
    // Loading now takes three frames, and each adds a third of the 0.9 that is reachable before
    // activation: 0.3, 0.6, 0.9.
    f.scenes.SetLoadFrames(3);
    auto held = f.scenes.LoadSceneAsync("B");
    ASSERT_TRUE(held);
    // This is set in time because activation cannot happen inside the call, only in a later step.
    held->allowSceneActivation = false;
    auto later = f.scenes.LoadSceneAsync("C", LoadSceneMode::Additive);

    // The first three values are the loading itself; the other three show progress resting at 0.9
    // for as long as activation is held back.
    const float expected[] = {0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f};
    for (float progress : expected) {
        f.engine.Step(kDt);
        EXPECT_FLOAT_EQ(held->Progress(), progress);
        EXPECT_FALSE(held->IsDone());
        EXPECT_EQ(held->scene(), nullptr);
    }
    // The held load keeps the request behind it waiting, and nothing was torn down.
    EXPECT_EQ(later->Progress(), 0.0f);
    EXPECT_EQ(f.LoadedNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(f.Hooks(), Journal{});

    held->allowSceneActivation = true;
    f.engine.Step(kDt);
    EXPECT_TRUE(held->IsDone());
    EXPECT_FLOAT_EQ(held->Progress(), 1.0f);
    EXPECT_EQ(held->scene(), f.scenes.GetSceneByName("B"));
    EXPECT_EQ(f.LoadedNames(), std::vector<std::string>{"B"});
    // The request for C only starts to load once B is through, so it needs three frames of its
    // own, which the next line runs.
    EXPECT_FALSE(later->IsDone());
    f.engine.RunFrames(3);
    EXPECT_TRUE(later->IsDone());
    EXPECT_EQ(f.LoadedNames(), (std::vector<std::string>{"B", "C"}));
}

// Where the operation is asked for: between frames, inside an Update hook, inside the loaded
// notification of another load (which runs at the activation point itself).
enum class CallSite { BetweenFrames, Update, LoadedNotification };
// One combination of call site and operation. The start function must return a non-null operation,
// as the test reads it straight away.
struct CallCase {
    const char* name;
    CallSite site;
    std::function<std::shared_ptr<AsyncOperation>(SceneManager&)> start;
};

void PrintTo(const CallCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class AsyncCompletion : public ::testing::TestWithParam<CallCase> {};

TEST_P(AsyncCompletion, CompletesOnTheNextFrameNeverInsideTheCall) {
    SceneFixture f;
    f.Preload("A");
    f.Preload("C", LoadSceneMode::Additive);
    // Declared outside the switch, since the callbacks below fill it by reference and may run
    // during a later step.
    std::shared_ptr<AsyncOperation> operation;
    bool doneRightAfterCall = true;
    auto start = [&] {
        operation = GetParam().start(f.scenes);
        // Sampled inside the call site itself, because by the time the step returns the state
        // could have changed. The flag begins as true, so a start that never ran cannot pass
        // unnoticed.
        doneRightAfterCall = operation->IsDone();
    };
    switch (GetParam().site) {
    case CallSite::BetweenFrames:
        start();
        break;
    case CallSite::Update: {
        Recorder& caller = f.engine.CreateObject("caller").AddComponent<Recorder>();
        // The hook is installed after this step, so the request comes from an ordinary Update in
        // the step that follows.
        f.engine.Step(kDt); // started
        // The component goes on updating in the final step too. Without the flag it would start a
        // second operation there and replace the one being checked.
        caller.onUpdate = [&, called = false](Recorder&) mutable {
            if (!called)
                start();
            called = true;
        };
        f.engine.Step(kDt);
        break;
    }
    case CallSite::LoadedNotification: {
        f.scenes.AddSceneLoaded(SceneManager::SceneLoadedListener::From([&](Scene& scene, LoadSceneMode) {
            // Filtering on "B" and on an empty operation makes this fire once, even though the
            // started operation may itself load a scene and raise the same notification.
            if (scene.name() == "B" && !operation)
                start();
        }));
        f.scenes.LoadScene("B", LoadSceneMode::Additive);
        f.engine.Step(kDt);
        break;
    }
    }
    ASSERT_TRUE(operation);
    EXPECT_FALSE(doneRightAfterCall);
    // For the two call sites inside a step, that step is over by now, so this proves the operation
    // was not completed later in the frame that requested it.
    EXPECT_FALSE(operation->IsDone());
    f.engine.Step(kDt);
    EXPECT_TRUE(operation->IsDone());
}

const CallCase kCallCases[] = {
    {"LoadBetweenFrames", CallSite::BetweenFrames,
     [](SceneManager& s) { return s.LoadSceneAsync("B", LoadSceneMode::Additive); }},
    {"LoadInUpdate", CallSite::Update,
     [](SceneManager& s) { return s.LoadSceneAsync("B", LoadSceneMode::Additive); }},
    {"LoadInLoadedNotification", CallSite::LoadedNotification,
     [](SceneManager& s) { return s.LoadSceneAsync("A", LoadSceneMode::Additive); }},
    {"UnloadBetweenFrames", CallSite::BetweenFrames, [](SceneManager& s) { return s.UnloadSceneAsync("C"); }},
    {"UnloadInUpdate", CallSite::Update, [](SceneManager& s) { return s.UnloadSceneAsync("C"); }},
    {"UnloadInLoadedNotification", CallSite::LoadedNotification,
     [](SceneManager& s) { return s.UnloadSceneAsync("C"); }},
    {"AssetsBetweenFrames", CallSite::BetweenFrames, [](SceneManager& s) { return s.UnloadUnusedAssets(); }},
    {"AssetsInUpdate", CallSite::Update, [](SceneManager& s) { return s.UnloadUnusedAssets(); }},
    {"AssetsInLoadedNotification", CallSite::LoadedNotification,
     [](SceneManager& s) { return s.UnloadUnusedAssets(); }},
};

INSTANTIATE_TEST_SUITE_P(Scenes, AsyncCompletion, ::testing::ValuesIn(kCallCases),
                         [](const ::testing::TestParamInfo<CallCase>& testInfo) {
                             return testInfo.param.name;
                         });

TEST(SceneManager, LoadSceneTakesEffectBetweenFrames) {
    SceneFixture f;
    f.Preload("A");
    // Index 1 is B, the second scene registered by the fixture.
    f.scenes.LoadScene(1);
    EXPECT_EQ(f.LoadedNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(f.Hooks(), Journal{});
    f.engine.Step(kDt);
    EXPECT_EQ(f.LoadedNames(), std::vector<std::string>{"B"});
}

// A routine holding activation back until its own flag is set, as a cover fade would.
class Loader : public ComponentOf<Loader> {
public:
    // The routine belongs to this component, so its object must survive the Single load it asks
    // for; the test marks the host for that.
    void Start() override { StartRoutine(Load()); }
    Routine Load() {
        co_await NextFrame{};
        auto operation = engine().System<SceneManager>().LoadSceneAsync("B");
        operation->allowSceneActivation = false;
        // The loop has two ways out: the flag is set once progress has reached 0.9, or the
        // operation is done without having been released, as a failed load would be.
        while (!operation->IsDone()) {
            if (operation->Progress() >= 0.9f && ready) {
                operation->allowSceneActivation = true;
                break;
            }
            co_await NextFrame{};
        }
        // Resumes when the operation has completed. The scene pointer is only meaningful after
        // that, and it is null for a failed load, which gives "none".
        co_await operation;
        finishedIn = operation->scene() ? operation->scene()->name() : "none";
    }
    bool ready = false;
    std::string finishedIn;
};

TEST(SceneManager, RoutineWaitsForHeldLoad) {
    SceneFixture f;
    f.Preload("A");
    GameObject& host = f.engine.CreateObject("host");
    Loader& loader = host.AddComponent<Loader>();
    f.engine.DontDestroyOnLoad(host);
    // Five frames are enough for the load to reach its holding point, and A must still be the
    // loaded scene.
    f.engine.RunFrames(5);
    EXPECT_EQ(f.LoadedNames(), std::vector<std::string>{"A"});
    loader.ready = true;
    ASSERT_TRUE(f.engine.RunUntil([&] { return !loader.finishedIn.empty(); }, 5));
    EXPECT_EQ(loader.finishedIn, "B");
}

TEST(SceneManager, MissingSceneLogsAnErrorAndLoadsNothing) {
    // Each row pairs a text that the error must contain with a call that returns whether it
    // behaved as expected. LoadScene gives nothing back to test, so its row returns true and
    // relies on the checks below.
    const std::pair<const char*, std::function<bool(SceneManager&)>> calls[] = {
        {"Nowhere", [](SceneManager& s) { return s.LoadSceneAsync("Nowhere") == nullptr; }},
        {"build index 7", [](SceneManager& s) { return s.LoadSceneAsync(7) == nullptr; }},
        {"build index -1", [](SceneManager& s) { return s.LoadSceneAsync(-1) == nullptr; }},
        {"Nowhere",
         [](SceneManager& s) {
             s.LoadScene("Nowhere");
             return true;
         }},
        {"Gone", [](SceneManager& s) { return s.UnloadSceneAsync("Gone") == nullptr; }},
    };
    for (const auto& [text, call] : calls) {
        SceneFixture f;
        f.Preload("A");
        LogCapture capture;
        EXPECT_TRUE(call(f.scenes)) << text;
        // Stepping on shows that the rejected call left no request behind that would act later.
        f.engine.RunFrames(2);
        EXPECT_TRUE(capture.Contains(text, LogKind::Error)) << text;
        EXPECT_EQ(f.LoadedNames(), std::vector<std::string>{"A"}) << text;
        EXPECT_EQ(f.Hooks(), Journal{}) << text;
    }
}

TEST(SceneManager, ForcedFailureLeavesLoadedScenesAndReportsFailure) {
    SceneFixture f;
    f.Preload("A");
    f.scenes.SetForcedFailure(true);
    LogCapture capture;
    auto operation = f.scenes.LoadSceneAsync("B");
    f.engine.Step(kDt);
    // A failed operation still counts as done, so code waiting for completion does not hang;
    // HasFailed and the null scene tell it apart from a success.
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->HasFailed());
    EXPECT_EQ(operation->scene(), nullptr);
    EXPECT_TRUE(capture.Contains("\"B\" failed to load", LogKind::Error));
    EXPECT_EQ(f.LoadedNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(f.Hooks(), Journal{});

    f.scenes.SetForcedFailure(false);
    // The same request works once the switch is off, so a failure neither blocks the queue nor
    // spoils the scene.
    auto retry = f.scenes.LoadSceneAsync("B");
    f.engine.Step(kDt);
    EXPECT_FALSE(retry->HasFailed());
    EXPECT_EQ(f.LoadedNames(), std::vector<std::string>{"B"});
}

TEST(SceneManager, BuilderErrorUnloadsTheHalfBuiltScene) {
    SceneFixture f;
    f.scenes.AddScene("Broken", [&](Engine& e) {
        e.CreateObject("part").AddComponent<Recorder>(&f.journal, "part");
        // Thrown after the part was created, so there is something half-built to clean up.
        throw std::runtime_error("missing field");
    });
    f.Preload("A");
    LogCapture capture;
    auto operation = f.scenes.LoadSceneAsync("Broken", LoadSceneMode::Additive);
    f.engine.Step(kDt);
    EXPECT_TRUE(operation->HasFailed());
    EXPECT_TRUE(capture.Contains("missing field", LogKind::Exception));
    // The part goes through a full teardown but never reaches Start, and neither a loaded nor an
    // unloaded notification is sent for the broken scene.
    EXPECT_EQ(f.Hooks(), (Journal{"part.Awake", "part.OnEnable", "part.OnDisable", "part.OnDestroy"}));
    EXPECT_EQ(f.LoadedNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(&f.scenes.GetActiveScene(), f.scenes.GetSceneByName("A"));
}

TEST(SceneManager, RegistryGivesBuildIndicesInOrderAndRejectsDuplicates) {
    SceneFixture f;
    LogCapture capture;
    // The second registration under a known name is refused with an error: the count stays at 3
    // and the indices do not move.
    f.scenes.AddScene("B", [](Engine&) {});
    EXPECT_TRUE(capture.Contains("\"B\" is already registered", LogKind::Error));
    EXPECT_EQ(f.scenes.sceneCountInBuildSettings(), 3);
    EXPECT_EQ(f.scenes.SceneNameOf(0), "A");
    EXPECT_EQ(f.scenes.SceneNameOf(2), "C");
    EXPECT_EQ(f.scenes.SceneNameOf(3), "");
    EXPECT_EQ(f.scenes.BuildIndexOf("C"), 2);
    EXPECT_EQ(f.scenes.BuildIndexOf("D"), -1);
    f.Preload("C");
    EXPECT_EQ(f.scenes.GetSceneByName("C")->buildIndex(), 2);
}

// Records scene names through a member function, so that two listeners built from the same object
// and method can be compared for equality.
class Watcher : public ComponentOf<Watcher> {
public:
    void OnLoaded(Scene& scene, LoadSceneMode) { seen.push_back(scene.name()); }
    std::vector<std::string> seen;
};

TEST(SceneManager, ListenersHaveIdentity) {
    SceneFixture f;
    GameObject& host = f.engine.CreateObject("host");
    // The Single loads below would otherwise destroy the watcher along with its scene while it is
    // still registered.
    f.engine.DontDestroyOnLoad(host);
    Watcher& watcher = host.AddComponent<Watcher>();
    f.scenes.AddSceneLoaded(MakeListener(&watcher, &Watcher::OnLoaded));
    f.scenes.AddSceneLoaded(MakeListener(&watcher, &Watcher::OnLoaded)); // replaces the first
    f.Preload("A");
    // Had both registrations been kept, A would appear twice.
    EXPECT_EQ(watcher.seen, std::vector<std::string>{"A"});

    f.scenes.RemoveSceneLoaded(MakeListener(&watcher, &Watcher::OnLoaded)); // a fresh equal one removes it
    f.Preload("B");
    EXPECT_EQ(watcher.seen, std::vector<std::string>{"A"});
}

TEST(SceneManager, ThrowingListenerIsLoggedAndOthersStillRun) {
    SceneFixture f;
    f.scenes.AddSceneLoaded(SceneManager::SceneLoadedListener::From(
        [](Scene&, LoadSceneMode) { throw std::runtime_error("listener broke"); }));
    bool lateListenerRan = false;
    // Registered after the throwing listener, so it only runs if the exception is caught for each
    // listener and does not end the whole round.
    f.scenes.AddSceneLoaded(
        SceneManager::SceneLoadedListener::From([&](Scene&, LoadSceneMode) { lateListenerRan = true; }));
    LogCapture capture;
    f.Preload("A");
    EXPECT_TRUE(capture.Contains("listener broke", LogKind::Exception));
    EXPECT_TRUE(lateListenerRan);
}

} // namespace
} // namespace engine
