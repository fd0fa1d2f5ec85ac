/*
 * Checks how engine objects live, are found, copied, placed and destroyed, as seen through
 * handles, listeners and lookups. Tests build a fresh Engine, and those about order attach a
 * Recorder that writes its lifecycle calls to a Journal as "name.Hook". Destroy() only marks its
 * target and the destroy pass of a later step carries it out, so tests run frames between asking
 * and checking, while DestroyImmediate() acts at once. Where a Journal is used it is declared
 * before the Engine and so outlives the components that write to it.
 */
#include <gtest/gtest.h>

#include "engine/core/Listener.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "support/Recorder.h"

namespace engine {
namespace {

using testing_support::Journal;
using testing_support::Recorder;

TEST(Handle, ReadsAbsentOnceDestroyTakesEffect) {
    Engine engine;
    GameObject& object = engine.CreateObject("a");
    Recorder& recorder = object.AddComponent<Recorder>();
    Handle<GameObject> objectHandle(object);
    Handle<Recorder> componentHandle(recorder);
    // A handle to a derived type converts to one of its base and follows the same target, so both
    // read absent together.
    Handle<Component> asBase = componentHandle;

    engine.Destroy(object);
    EXPECT_TRUE(objectHandle) << "deferred destroy waits for the destroy pass";
    engine.Step(1.0 / 60);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_FALSE(asBase);
    // Going through a dead handle throws instead of reaching released memory.
    EXPECT_THROW(componentHandle->Write("x"), MissingReferenceError);
    // Two dead handles to the same target still compare equal, so equality does not fall back on
    // both being absent.
    EXPECT_EQ(asBase, Handle<Component>(componentHandle)) << "identity survives the destroy";
}

TEST(Handle, DestroyingTwiceOrAfterImmediateIsHarmless) {
    Journal journal;
    Engine engine;
    GameObject& object = engine.CreateObject("a");
    object.AddComponent<Recorder>(&journal, "a");
    Handle<GameObject> handle(object);
    engine.Destroy(object);
    engine.Destroy(object);
    engine.DestroyImmediate(object);
    // Takes the object from the life record instead of through the handle, to pass an already
    // destroyed object to Destroy() once more.
    engine.Destroy(*handle.LifeRecord()->object);
    engine.RunFrames(2);
    // The hooks appear once in spite of four requests. There is no Start or Update because the
    // object was gone before its first frame.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(handle);
}

TEST(Handle, ImmediateDestroyFromOwnAwakeSurvives) {
    struct SelfDestroyer : ComponentOf<SelfDestroyer> {
        // Awake runs inside AddComponent, so the object vanishes while that call is still at work
        // on it. The test therefore leaves the returned reference alone.
        void Awake() override { engine().DestroyImmediate(gameObject()); }
    };
    Engine engine;
    GameObject& object = engine.CreateObject("dup");
    Handle<GameObject> handle(object);
    object.AddComponent<SelfDestroyer>();
    EXPECT_FALSE(handle);
    // Running frames would bring out a leftover entry for the dead component in the loop's own
    // lists.
    engine.RunFrames(2);
    EXPECT_EQ(engine.FindFirstObjectByType<SelfDestroyer>(), nullptr);
}

TEST(Handle, DestroyingComponentKeepsObject) {
    Journal journal;
    Engine engine;
    GameObject& object = engine.CreateObject("a");
    Recorder& recorder = object.AddComponent<Recorder>(&journal, "a");
    engine.Destroy(recorder);
    engine.Step(1.0 / 60);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Handle<GameObject>(object));
    // The component still gets its whole frame, Start to LateUpdate, before it is disabled and
    // destroyed: the destroy pass comes after the updates.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Handle, TimedDestroyFollowsScaledTime) {
    Engine engine;
    Handle<GameObject> handle(engine.CreateObject("a"));
    engine.Destroy(*handle, 0.5f);
    engine.SetTimeScale(0.0f);
    // At time scale 0 these frames add nothing to the delay, however many run.
    engine.RunFrames(60);
    EXPECT_TRUE(handle);
    engine.SetTimeScale(1.0f);
    // At 1/60 s a frame, 29 frames make about 0.483 s and 31 about 0.517 s, on either side of the
    // 0.5 s delay. The frame in between is left unchecked, so rounding cannot decide the test.
    engine.RunFrames(29);
    EXPECT_TRUE(handle);
    engine.RunFrames(2);
    EXPECT_FALSE(handle);
}

TEST(Listener, SameObjectAndMethodCompareEqualAndDeadTargetIsSkipped) {
    struct Target : ComponentOf<Target> {
        int calls = 0;
        void Hit(int amount) { calls += amount; }
        void Other(int) {}
    };
    Engine engine;
    Target& target = engine.CreateObject("t").AddComponent<Target>();
    auto first = MakeListener(&target, &Target::Hit);
    // Both ways of making a listener give equal ones, since equality goes by target and method. A
    // lambda has neither, so it equals itself but not another made from the same text.
    auto second = Listener<void(int)>::Bind(&target, &Target::Hit);
    auto other = MakeListener(&target, &Target::Other);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    auto lambda = Listener<void(int)>::From([](int) {});
    EXPECT_EQ(lambda, lambda);
    EXPECT_NE(lambda, Listener<void(int)>::From([](int) {}));

    first(2);
    EXPECT_EQ(target.calls, 2);
    engine.Destroy(target.gameObject());
    engine.Step(1.0 / 60);
    // From here on `target` refers to a released component, so the test asks the listener and no
    // longer reads target.calls.
    EXPECT_FALSE(first.IsAlive());
    first(5); // skipped; the memory is already released
}

struct Follower : ComponentOf<Follower> {
    Handle<GameObject> inside;
    Handle<GameObject> outside;
    int value = 0;
    // Shows the engine which handles this component holds, so that Instantiate can point them into
    // the copy. `value` is plain data and is copied without being named here.
    void VisitHandles(HandleVisitor& visitor) override {
        visitor.Visit(inside);
        visitor.Visit(outside);
    }
};

TEST(Instantiate, CopiesValuesAndRemapsHandlesInsideTheHierarchy) {
    Engine engine;
    GameObject& world = engine.CreateObject("world");
    auto prefab = engine.CreateTemplate("prefab");
    GameObject& child = prefab->CreateChild("child");
    child.SetLayer(5);
    child.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    Follower& original = prefab->AddComponent<Follower>();
    original.inside = Handle<GameObject>(child);
    original.outside = Handle<GameObject>(world);
    original.value = 42;

    GameObject& copy = engine.Instantiate(*prefab);
    Follower* copied = copy.GetComponent<Follower>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 42);
    // The template's handle pointed at its own child, so the copy's points at the copy's child;
    // `world` lies outside the hierarchy and stays the target of both.
    EXPECT_EQ(copied->inside.Get(), &copy.GetChild(0));
    EXPECT_EQ(copied->outside.Get(), &world);
    EXPECT_EQ(copy.GetChild(0).layer(), 5);
    EXPECT_EQ(copy.GetChild(0).transform().localPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_FALSE(prefab->activeInHierarchy()) << "templates never become active";
}

TEST(Instantiate, InactiveTemplateGivesInactiveCopyAndTypedFormFindsTheCopy) {
    Engine engine;
    auto prefab = engine.CreateTemplate("prefab");
    prefab->CreateChild("child");
    Follower& original = prefab->AddComponent<Follower>();
    prefab->SetActive(false);
    // Passing a component copies its whole object, child included, and returns the matching
    // component of the copy. The inactive state set on the template is copied too.
    Follower& copied = engine.Instantiate(original);
    EXPECT_NE(&copied, &original);
    EXPECT_EQ(copied.gameObject().name(), "prefab");
    EXPECT_EQ(copied.gameObject().ChildCount(), 1u);
    EXPECT_FALSE(copied.gameObject().activeSelf());
    EXPECT_FALSE(copied.gameObject().activeInHierarchy());
}

TEST(Instantiate, PlacementUnderParentKeepsLocalValues) {
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    GameObject& live = engine.CreateObject("live");
    live.transform().SetPosition({1.0f, 0.0f, 0.0f});

    // The local position (1, 0, 0) is kept under a parent at x = 10, which gives x = 11 in the
    // world. With `true` as the last argument the world position is kept instead, so x stays 1.
    GameObject& local = engine.Instantiate(live, &parent.transform());
    EXPECT_EQ(local.transform().position(), Vector3(11.0f, 0.0f, 0.0f));
    EXPECT_EQ(&parent.GetChild(parent.ChildCount() - 1), &local) << "appended as last child";
    GameObject& world = engine.Instantiate(live, &parent.transform(), true);
    EXPECT_EQ(world.transform().position(), Vector3(1.0f, 0.0f, 0.0f));
}

TEST(Lookup, ByInterfaceInChildrenAndSceneWide) {
    struct IHittable {
        virtual ~IHittable() = default;
        virtual int Hit() = 0;
    };
    struct Wall : ComponentOf<Wall>, IHittable {
        int Hit() override { return 1; }
    };
    Engine engine;
    GameObject& root = engine.CreateObject("root");
    GameObject& hidden = root.CreateChild("hidden");
    Wall& hiddenWall = hidden.AddComponent<Wall>();
    hidden.SetActive(false);
    Wall& visibleWall = root.CreateChild("visible").AddComponent<Wall>();

    EXPECT_EQ(root.GetComponent<IHittable>(), nullptr);
    // The hidden wall is the earlier child but is skipped as inactive; passing true below includes
    // it, and then it comes first.
    EXPECT_EQ(root.GetComponentInChildren<IHittable>(), static_cast<IHittable*>(&visibleWall));
    EXPECT_EQ(root.GetComponentInChildren<Wall>(true), &hiddenWall);
    EXPECT_EQ(engine.FindFirstObjectByType<Wall>(), &visibleWall);

    GameObject& kept = engine.CreateObject("kept");
    Wall& keptWall = kept.AddComponent<Wall>();
    engine.DontDestroyOnLoad(kept);
    // `kept` was created last, so creation order alone would have given visibleWall.
    EXPECT_EQ(engine.FindFirstObjectByType<Wall>(), &keptWall) << "kept-across-loads objects come first";
}

TEST(Lookup, FinalTypesAreToldApartFromTheirSiblingsAndBases) {
    struct Shape : ComponentOf<Shape> {};
    struct Square final : ComponentOf<Square, Shape> {};
    struct Circle final : ComponentOf<Circle, Shape> {};
    // A final type made without its own ComponentOf: only its base's tag tells it.
    struct Dot final : Shape {};
    Engine engine;
    GameObject& object = engine.CreateObject("shapes");
    Shape& shape = object.AddComponent<Shape>();
    Circle& circle = object.AddComponent<Circle>();
    Dot& dot = object.AddComponent<Dot>();

    EXPECT_EQ(object.GetComponent<Square>(), nullptr);
    EXPECT_EQ(object.GetComponent<Circle>(), &circle);
    // The plain Shape was added first and shares its tag with Dot, so a lookup by tag alone would
    // return it here.
    EXPECT_EQ(object.GetComponent<Dot>(), &dot);
    EXPECT_EQ(object.GetComponent<Shape>(), &shape);
    // Asking for the base finds the Shape itself, the Circle and the Dot; the single lookup above
    // returns the first one added.
    EXPECT_EQ(object.GetComponents<Shape>().size(), 3u);

    GameObject& copy = engine.Instantiate(object);
    EXPECT_NE(copy.GetComponent<Circle>(), nullptr) << "a copy keeps its exact type";
    EXPECT_EQ(copy.GetComponent<Square>(), nullptr);
}

TEST(Scene, UnloadRunsDisableThenDestroyAndKeepsPersistentObjects) {
    Journal journal;
    Engine engine;
    Scene& level = engine.CreateScene("Level");
    // Objects created from here on belong to this scene, which is why unloading it takes them
    // along.
    engine.SetActiveScene(level);
    GameObject& a = engine.CreateObject("a");
    a.AddComponent<Recorder>(&journal, "a");
    engine.CreateObject("b").AddComponent<Recorder>(&journal, "b");
    GameObject& kept = engine.CreateObject("kept");
    kept.AddComponent<Recorder>(&journal, "kept");
    engine.DontDestroyOnLoad(kept);
    // Drops the Awake and OnEnable entries, so the journal below holds only what the unload
    // causes.
    journal.clear();

    engine.UnloadScene(level);
    // Both objects are disabled before either is destroyed, each round in creation order, and
    // without a frame being run. Nothing from "kept" appears because it was moved out of the
    // scene.
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_TRUE(Handle<GameObject>(kept));
    engine.Step(1.0 / 60);
    EXPECT_NE(engine.FindFirstObjectByType<Recorder>(), nullptr);
}

TEST(Transform, ReparentingKeepsWorldPlacementAndRunsActivityHooks) {
    Journal journal;
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    parent.transform().SetPosition({5.0f, 0.0f, 0.0f});
    parent.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    parent.SetActive(false);
    GameObject& child = engine.CreateObject("child");
    child.AddComponent<Recorder>(&journal, "child");
    child.transform().SetPosition({5.0f, 0.0f, 1.0f});

    // The world position stays put, so the local one is worked out anew: the offset (0, 0, 1) from
    // the parent becomes (-1, 0, 0) in its turned axes. The parent is inactive, so the move also
    // disables the child.
    child.transform().SetParent(&parent.transform());
    EXPECT_FALSE(child.activeInHierarchy());
    Vector3 world = child.transform().position();
    EXPECT_NEAR(world.x, 5.0f, 1e-5f);
    EXPECT_NEAR(world.z, 1.0f, 1e-5f);
    Vector3 local = child.transform().localPosition();
    EXPECT_NEAR(local.x, -1.0f, 1e-5f) << "+Z of the world is -X of a parent turned 90 degrees about Y";
    EXPECT_EQ(journal.back(), "child.OnDisable");

    LogCapture capture;
    // The child already sits under this parent, so the call would close a loop; it is reported as
    // an error in the log, not thrown.
    parent.transform().SetParent(&child.transform());
    EXPECT_TRUE(capture.Contains("descendant", LogKind::Error));
}

TEST(Transform, EulerAnglesRoundTripAndLookAt) {
    const Vector3 cases[] = {{10.0f, 20.0f, 30.0f}, {0.0f, 270.0f, 0.0f}, {350.0f, 45.0f, 5.0f}};
    for (const Vector3& angles : cases) {
        // Angles come back in the 0 to 360 range: 350 must return as 350 and 270 as 270, not as
        // the equal turns -10 and -90.
        Vector3 back = Transform::ToEuler(Transform::FromEuler(angles));
        EXPECT_NEAR(back.x, angles.x, 1e-3f);
        EXPECT_NEAR(back.y, angles.y, 1e-3f);
        EXPECT_NEAR(back.z, angles.z, 1e-3f);
    }
    Engine engine;
    Transform& eye = engine.CreateObject("eye").transform();
    // The eye stands at the origin, so a target on +X makes its forward axis (1, 0, 0).
    eye.LookAt({3.0f, 0.0f, 0.0f});
    EXPECT_NEAR(eye.forward().x, 1.0f, 1e-5f);
    EXPECT_NEAR(eye.eulerAngles().y, 90.0f, 1e-3f) << "turning right is +90 about Y";
}

} // namespace
} // namespace engine
