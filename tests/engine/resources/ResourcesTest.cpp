/*
 * Checks loading by path: what each kind of asset gives when asked for as various types, when a
 * build runs again, and how failed builds and repeated paths are handled. The fixture registers a
 * record, a template and a text; the first two come from functions that run on loading and count
 * their runs. A table of cases drives both load calls through one parameterised test, with a new
 * engine for each case. The other tests read the counters to tell a cached result from a new
 * build.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

struct Levels {
    int count = 0;
};
struct Sounds {
    std::string first;
};
class Controller : public ComponentOf<Controller> {
public:
    int speed = 3;
};
class Other : public ComponentOf<Other> {};

// Resources with a record, a template with a Controller on its root and a text, each counting
// its builds.
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() : resources(engine.System<Resources>()) {
        resources.AddAsset("Db/Levels", [this] {
            ++levelBuilds;
            // The build number goes into the record, so a test can tell which build it holds: the
            // first gives count 1, and the one after an unload gives 2.
            return Levels{levelBuilds};
        });
        resources.AddTemplate("Prefabs/Controller", [this](Engine& e) {
            ++templateBuilds;
            auto made = e.CreateTemplate("Controller");
            // Differs from the default of 3, so a 7 found on an instance must have come from the
            // template.
            made->AddComponent<Controller>().speed = 7;
            return made;
        });
        resources.AddText("Texts/Hello", "hello");
    }

    // Must stay above resources, which refers to a system of this engine: members are initialised
    // in the order they are declared.
    Engine engine;
    Resources& resources;
    int levelBuilds = 0;
    int templateBuilds = 0;
};

enum class Outcome { Null, Value, CastError };

struct LoadCase {
    const char* name;
    // Loads through Load (typed, never throws) and LoadAs (raises on another type).
    std::function<bool(Resources&)> load;
    std::function<bool(Resources&)> loadAs;
    bool loads;
    // Kept apart from loads because Load gives null both for a missing path and for another type,
    // while LoadAs tells them apart: Null for the first, CastError for the second.
    Outcome asOutcome;
};

// T is used up inside the two lambdas, so cases for different types fit in one array. They capture
// path as a bare pointer, so it must outlive the table, as a string literal does.
template <class T> LoadCase Case(const char* name, const char* path, bool loads, Outcome asOutcome) {
    return {name, [path](Resources& r) { return r.Load<T>(path) != nullptr; },
            [path](Resources& r) { return r.LoadAs<T>(path) != nullptr; }, loads, asOutcome};
}

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of LoadCase.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const LoadCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class LoadByKind : public ResourcesTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadByKind, MissingAndOtherTypesAreNoneOrCastErrors) {
    const LoadCase& c = GetParam();
    EXPECT_EQ(c.load(resources), c.loads);
    switch (c.asOutcome) {
    case Outcome::Null:
        EXPECT_FALSE(c.loadAs(resources));
        break;
    case Outcome::Value:
        EXPECT_TRUE(c.loadAs(resources));
        break;
    case Outcome::CastError:
        EXPECT_THROW(c.loadAs(resources), InvalidCastError);
        break;
    }
}

const LoadCase kLoadCases[] = {
    Case<Levels>("RecordOfItsType", "Db/Levels", true, Outcome::Value),
    Case<Sounds>("RecordOfAnotherType", "Db/Levels", false, Outcome::CastError),
    Case<Levels>("MissingRecord", "Db/Nothing", false, Outcome::Null),
    Case<GameObject>("TemplateAsObject", "Prefabs/Controller", true, Outcome::Value),
    Case<Controller>("TemplateAsRootComponent", "Prefabs/Controller", true, Outcome::Value),
    Case<Other>("TemplateWithoutThatComponent", "Prefabs/Controller", false, Outcome::CastError),
    Case<GameObject>("MissingTemplate", "Prefabs/Nothing", false, Outcome::Null),
    Case<GameObject>("RecordAskedAsTemplate", "Db/Levels", false, Outcome::CastError),
    Case<Levels>("TemplateAskedAsRecord", "Prefabs/Controller", false, Outcome::CastError),
    Case<TextAsset>("Text", "Texts/Hello", true, Outcome::Value),
};

INSTANTIATE_TEST_SUITE_P(Resources, LoadByKind, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& testInfo) {
                             // Becomes part of the test's name, so each case name must be unique
                             // and hold only letters, digits or underscores.
                             return testInfo.param.name;
                         });

TEST_F(ResourcesTest, AssetsAreBuiltOnceAndCached) {
    auto first = resources.Load<Levels>("Db/Levels");
    auto again = resources.Load<Levels>("Db/Levels");
    EXPECT_EQ(first, again);
    EXPECT_EQ(levelBuilds, 1);

    GameObject* prefab = resources.Load<GameObject>("Prefabs/Controller");
    // Asking for the component gives the one on the root of the same cached template, which is why
    // two loads of different types count one build.
    EXPECT_EQ(resources.Load<Controller>("Prefabs/Controller"), prefab->GetComponent<Controller>());
    EXPECT_EQ(templateBuilds, 1);
    EXPECT_TRUE(prefab->IsTemplate());

    // Each instance is a new live object; the template stays as it was.
    Controller& copy = engine.Instantiate(*resources.Load<Controller>("Prefabs/Controller"));
    Controller& second = *engine.Instantiate(*prefab).GetComponent<Controller>();
    EXPECT_NE(&copy, &second);
    EXPECT_EQ(copy.speed, 7);
    copy.speed = 1;
    EXPECT_EQ(resources.Load<Controller>("Prefabs/Controller")->speed, 7);
    EXPECT_EQ(resources.Load<TextAsset>("Texts/Hello")->text(), "hello");
}

TEST_F(ResourcesTest, UnloadedRecordIsBuiltAgain) {
    auto held = resources.Load<Levels>("Db/Levels");
    ASSERT_TRUE(resources.IsLoaded(held));
    resources.UnloadAsset("Db/Levels");
    // IsLoaded tells whether the cache still has this record, not whether the pointer can be read.
    EXPECT_FALSE(resources.IsLoaded(held));
    EXPECT_EQ(held->count, 1); // the holder's copy stays readable

    auto reloaded = resources.Load<Levels>("Db/Levels");
    EXPECT_EQ(levelBuilds, 2);
    EXPECT_EQ(reloaded->count, 2);
    EXPECT_TRUE(resources.IsLoaded(reloaded));
}

TEST_F(ResourcesTest, UnloadUnusedAssetsReleasesOnlyRecordsNobodyHolds) {
    resources.AddAsset("Db/Sounds", [] { return Sounds{"jump"}; });
    auto held = resources.Load<Sounds>("Db/Sounds");
    // The returned pointer is dropped at the end of this statement, which leaves the record
    // without a holder when the unload runs.
    resources.Load<Levels>("Db/Levels"); // cached, not held
    GameObject* prefab = resources.Load<GameObject>("Prefabs/Controller");

    auto operation = engine.System<SceneManager>().UnloadUnusedAssets();
    EXPECT_TRUE(resources.IsLoaded(held));
    engine.Step(1.0 / 60);
    ASSERT_TRUE(operation->IsDone());

    EXPECT_TRUE(resources.IsLoaded(held));
    EXPECT_EQ(resources.Load<Sounds>("Db/Sounds"), held);
    resources.Load<Levels>("Db/Levels");
    // The count of 2 proves the release: had the record stayed cached, the load above would have
    // left it at 1.
    EXPECT_EQ(levelBuilds, 2);
    EXPECT_EQ(resources.Load<GameObject>("Prefabs/Controller"), prefab); // templates stay
}

TEST_F(ResourcesTest, FailedBuildIsLoggedAndTriedAgain) {
    int attempts = 0;
    resources.AddAsset("Db/Broken", [&] {
        if (++attempts == 1)
            throw std::runtime_error("unreadable data");
        return Levels{9};
    });
    resources.AddTemplate("Prefabs/Empty", [](Engine&) { return std::unique_ptr<GameObject>(); });
    LogCapture capture;
    // A throwing build gives the caller null and a log entry, and the failure is not cached. The
    // next load runs the function again, where attempts is 2 and the record with 9 comes back.
    EXPECT_EQ(resources.Load<Levels>("Db/Broken"), nullptr);
    EXPECT_TRUE(capture.Contains("unreadable data", LogKind::Exception));
    EXPECT_EQ(resources.Load<Levels>("Db/Broken")->count, 9);
    EXPECT_EQ(attempts, 2);

    // A builder that returns null without throwing is logged as an Error naming the path, not as
    // an Exception.
    EXPECT_EQ(resources.Load<GameObject>("Prefabs/Empty"), nullptr);
    EXPECT_TRUE(capture.Contains("Prefabs/Empty", LogKind::Error));
}

TEST_F(ResourcesTest, PathRegisteredTwiceKeepsItsFirstAsset) {
    LogCapture capture;
    resources.AddAsset("Db/Levels", [] { return Sounds{"other"}; });
    EXPECT_TRUE(capture.Contains("Db/Levels", LogKind::Error));
    EXPECT_NE(resources.Load<Levels>("Db/Levels"), nullptr);
    // Had the second registration replaced the first, this load would give a Sounds and the one
    // above would give null.
    EXPECT_EQ(resources.Load<Sounds>("Db/Levels"), nullptr);
}

} // namespace
} // namespace engine
