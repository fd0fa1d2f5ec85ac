// Singleton lookup and creation rules, with a fresh engine per test: MonoSingleton's names,
// boot-object parenting and duplicate guard; SingletonComponent's replacement; plain singletons.

#include <gtest/gtest.h>

#include "core/singletons/MonoSingleton.h"
#include "core/singletons/Ref.h"
#include "core/singletons/SingletonComponent.h"
#include "core/singletons/SingletonObject.h"
#include "core/singletons/Utilities.h"
#include "engine/camera/Camera.h"
#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"
#include "engine/ui/Screen.h"

namespace game_test {

// Exercises singleton lookups that take no engine argument and so depend on the engine alive at
// that moment. Each test makes its own engine, and where two are needed the first is scoped to end
// before the second starts. The small types below count wake-ups, stand in for the boot object or
// carry a value, so that reuse, replacement and a clean start can be told apart. The last tests
// cover reading and writing through closures, indexed iteration and camera fitting.
class Service final : public engine::ComponentOf<Service, Services::MonoSingleton<Service>> {
public:
    int awakened = 0;

protected:
    void SingletonAwake() override { ++awakened; }
};

// Instance creates a Manager when none is found, so it returns a reference.
class Manager final : public engine::ComponentOf<Manager, Selvane::SingletonComponent<Manager>> {};
// Instance only looks for a Found and never makes one, so it returns a pointer that may be null.
class Found final : public engine::ComponentOf<Found, Selvane::SingletonEComponent<Found>> {};

// When an object with this component exists, a newly created service is parented to it and reports
// the same persistence.
class Boot final : public engine::ComponentOf<Boot>, public Services::IBootObject {
public:
    bool persistent = true;
    engine::Transform& MyTransform() override { return transform(); }
    bool IsPersistent() const override { return persistent; }
};

struct Counter : Selvane::SingletonObject<Counter> {
    int value = 0;
};

} // namespace game_test

namespace {

using namespace game_test;

TEST(MonoSingletonTest, CreatedAtTheRootWithoutBootObject) {
    engine::Engine engine;
    Service& service = Service::Instance();
    EXPECT_EQ(service.gameObject().name(), "Singleton (Service)");
    EXPECT_EQ(service.gameObject().parent(), nullptr);
    EXPECT_FALSE(service.IsPersistent());
    EXPECT_EQ(service.awakened, 1);
    EXPECT_EQ(&Service::Instance(), &service);
}

TEST(MonoSingletonTest, CreatedUnderThePersistentBootObject) {
    // The parent is the boot object for both values; only what IsPersistent reports differs.
    for (bool persistent : {true, false}) {
        engine::Engine engine;
        auto& boot = engine.CreateObject("boot").AddComponent<Boot>();
        boot.persistent = persistent;
        Service& service = Service::Instance();
        EXPECT_EQ(service.gameObject().parent(), &boot.gameObject());
        EXPECT_EQ(service.IsPersistent(), persistent);
    }
}

TEST(MonoSingletonTest, SecondInstanceDestroysItselfAtOnce) {
    engine::Engine engine;
    Service& first = engine.CreateObject("first").AddComponent<Service>();
    engine::GameObject& secondObject = engine.CreateObject("second");
    // The handle must be taken before the component is added: the duplicate guard destroys the
    // whole object during AddComponent, after which secondObject refers to nothing and only the
    // handle can be asked.
    engine::Handle<engine::GameObject> second(&secondObject);
    secondObject.AddComponent<Service>();
    EXPECT_FALSE(second);
    EXPECT_EQ(&Service::Instance(), &first);
    EXPECT_EQ(first.awakened, 1);
}

TEST(MonoSingletonTest, EachEngineStartsClean) {
    Service* previous = nullptr;
    {
        engine::Engine engine;
        previous = &Service::Instance();
    }
    engine::Engine engine;
    // The service of the first engine ended with it, so the new engine holds none until Instance
    // makes one.
    EXPECT_EQ(engine.FindFirstObjectByType<Service>(), nullptr);
    EXPECT_NE(&Service::Instance(), nullptr);
    (void)previous;
}

TEST(SingletonComponentTest, FoundThenReplacedAfterDestroy) {
    engine::Engine engine;
    Manager& placed = engine.CreateObject("placed").AddComponent<Manager>();
    EXPECT_EQ(&Manager::Instance(), &placed);
    // The object is destroyed at once, not at the end of a frame, so the very next lookup has to
    // create a replacement. The placed reference must not be used after this.
    engine.DestroyImmediate(placed.gameObject());
    Manager& created = Manager::Instance();
    // The created object carries the full type name, unlike the "Singleton (Service)" form of the
    // other base.
    EXPECT_EQ(created.gameObject().name(), engine::FullTypeName<Manager>());
}

TEST(SingletonEComponentTest, AbsentUntilLoadedThenFound) {
    engine::Engine engine;
    EXPECT_EQ(Found::Instance(), nullptr);
    Found& placed = engine.CreateObject("found").AddComponent<Found>();
    EXPECT_EQ(Found::Instance(), &placed);
}

TEST(SingletonObjectTest, OnePerEngine) {
    {
        engine::Engine engine;
        Counter::Instance().value = 5;
        EXPECT_EQ(Counter::Instance().value, 5);
    }
    engine::Engine engine;
    EXPECT_EQ(Counter::Instance().value, 0);
}

TEST(RefTest, ReadsAndWritesThroughAndRefusesReadOnlyWrites) {
    std::int64_t held = 3;
    Selvane::Ref<std::int64_t> ref([&] { return held; }, [&](std::int64_t v) { held = v; });
    // The Ref reads through its getter each time, so a change made to held after the Ref was built
    // shows up as 4.
    held = 4;
    EXPECT_EQ(ref.Value(), 4);
    ref.SetValue(9);
    EXPECT_EQ(held, 9);
    // Without a setter the Ref can still be read, but writing throws.
    Selvane::Ref<std::int64_t> readOnly([&] { return held; });
    EXPECT_THROW(readOnly.SetValue(1), core::InvalidOperationError);

    std::vector<int> source{1, 2};
    // Iteration takes its own copy, so clearing the source leaves both values to visit. Each
    // passes the value first and then its index from zero.
    Selvane::Iteration<int> copy(source);
    source.clear();
    std::vector<std::pair<int, int>> seen;
    Selvane::Utilities::Each(copy, [&](int v, std::int32_t i) { seen.emplace_back(v, i); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
}

// Portrait and square screens take the height rule, a landscape screen the aspect rule; the
// corners are the world x and y of the viewport's lower left and upper right.
TEST(UtilitiesTest, ExecuteAdjustingFitsTheOrthographicCameraToTheScreen) {
    struct Case {
        std::int32_t width, height, screenAspect;
        float size;
    };
    const Case cases[] = {
        {1080, 1920, 1080, 9.6f}, // 1080 / 1080 x 960 / 100
        {1920, 1080, 1000, 5.0f}, // 1000 x 0.005
        {1000, 1000, 500, 2.5f},  // square: 500 / 1000 x 500 / 100
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        engine.System<engine::Screen>().SetResolution(c.width, c.height);
        auto& object = engine.CreateObject("camera");
        // The camera stands away from the origin so that the corners must include its position.
        object.transform().SetPosition({1.0f, 2.0f, -10.0f});
        auto& camera = object.AddComponent<engine::Camera>();
        camera.SetOrthographic(true);
        const auto corners = Selvane::Utilities::ExecuteAdjusting(camera, c.screenAspect);
        EXPECT_FLOAT_EQ(camera.orthographicSize(), c.size) << c.width << "x" << c.height;
        // The orthographic size is half the visible height. For 1080x1920 the half width is 9.6 x
        // 1080 / 1920 = 5.4, so x runs from -4.4 to 6.4 and y from -7.6 to 11.6.
        const float halfWidth = c.size * static_cast<float>(c.width) / static_cast<float>(c.height);
        EXPECT_NEAR(corners[0].x, 1.0f - halfWidth, 1e-4f);
        EXPECT_NEAR(corners[0].y, 2.0f - c.size, 1e-4f);
        EXPECT_NEAR(corners[1].x, 1.0f + halfWidth, 1e-4f);
        EXPECT_NEAR(corners[1].y, 2.0f + c.size, 1e-4f);
    }
}

} // namespace
