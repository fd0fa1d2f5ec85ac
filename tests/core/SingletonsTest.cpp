// Singleton lookup and creation rules, with a fresh engine per test: MonoSingleton's names,
// boot-object parenting and duplicate guard; SingletonComponent's replacement; plain singletons.

#include <gtest/gtest.h>

#include "core/singletons/MonoSingleton.h"
#include "core/singletons/Ref.h"
#include "core/singletons/SingletonComponent.h"
#include "core/singletons/SingletonObject.h"
#include "core/singletons/Utilities.h"
#include "engine/loop/Engine.h"

namespace game_test {

class Service final : public engine::ComponentOf<Service, Services::MonoSingleton<Service>> {
public:
    int awakened = 0;

protected:
    void SingletonAwake() override { ++awakened; }
};

class Manager final : public engine::ComponentOf<Manager, Selvane::SingletonComponent<Manager>> {};
class Found final : public engine::ComponentOf<Found, Selvane::SingletonEComponent<Found>> {};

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
    EXPECT_EQ(engine.FindFirstObjectByType<Service>(), nullptr);
    EXPECT_NE(&Service::Instance(), nullptr);
    (void)previous;
}

TEST(SingletonComponentTest, FoundThenReplacedAfterDestroy) {
    engine::Engine engine;
    Manager& placed = engine.CreateObject("placed").AddComponent<Manager>();
    EXPECT_EQ(&Manager::Instance(), &placed);
    engine.DestroyImmediate(placed.gameObject());
    Manager& created = Manager::Instance();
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
    held = 4;
    EXPECT_EQ(ref.Value(), 4);
    ref.SetValue(9);
    EXPECT_EQ(held, 9);
    Selvane::Ref<std::int64_t> readOnly([&] { return held; });
    EXPECT_THROW(readOnly.SetValue(1), core::InvalidOperationError);

    std::vector<int> source{1, 2};
    Selvane::Iteration<int> copy(source);
    source.clear();
    std::vector<std::pair<int, int>> seen;
    Selvane::Utilities::Each(copy, [&](int v, std::int32_t i) { seen.emplace_back(v, i); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
}

} // namespace
