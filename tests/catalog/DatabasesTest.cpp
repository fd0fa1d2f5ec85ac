/*
 * Exercises how run databases are fetched by kind and how the levels database spawns objects and
 * later clears them. Requests go through the provider, which gets its records from the engine's
 * resources; a record is shared until it is unloaded, and a miss is not remembered. Spawned
 * objects are tracked by the levels database until they are cleared, and their destruction waits
 * for the next engine step. The last cases check that data handed out is a copy.
 */
#include <gtest/gtest.h>

#include "catalog/DatabaseProvider.h"
#include "catalog/FxDatabase.h"
#include "catalog/GameParamsDatabase.h"
#include "catalog/LevelsDatabase.h"
#include "engine/log/Log.h"
#include "run/support/BareRunFixture.h"

namespace run_test {
namespace {

using run::DatabaseKind;
using run::DatabaseProvider;

// Adds a second level template whose objects are named "Other", so the name of a spawned object
// tells which entry was used.
class DatabasesTest : public BareRunFixture {
protected:
    static constexpr const char* kOtherLevel = "Test/OtherLevel";

    DatabasesTest() {
        engine.System<engine::Resources>().AddTemplate(
            kOtherLevel, [](engine::Engine& e) { return e.CreateTemplate("Other"); });
    }
    // Asks the provider anew on each call, so the tests go the way the game's code does instead of
    // holding on to one record.
    std::shared_ptr<const run::LevelsDatabase> Levels() {
        return DatabaseProvider::Instance().GetDatabaseAs<run::LevelsDatabase>(DatabaseKind::Levels);
    }
};

TEST_F(DatabasesTest, TheFirstEntryOfALevelTypeIsInstantiated) {
    // Both entries have the type l3, so the name "Level" below can only come from the first.
    levels = run::LevelsDatabase({{kLevelPath, run::LevelType::l3}, {kOtherLevel, run::LevelType::l3}}, {});
    engine::GameObject* level = Levels()->InstantiateLevel(run::LevelType::l3);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name(), "Level");
    EXPECT_FALSE(level->IsTemplate());
    EXPECT_EQ(Levels()->UsedObjects().size(), 1u);
}

TEST_F(DatabasesTest, ATypeWithoutEntryGivesNothingAndSpawnsNothing) {
    // A type without an entry is an ordinary null result, and nothing is added to the tracked
    // objects.
    EXPECT_EQ(Levels()->InstantiateLevel(run::LevelType::sl6), nullptr);
    EXPECT_EQ(Levels()->InstantiateEndGame(run::EndGameType::Unknown), nullptr);
    EXPECT_TRUE(Levels()->UsedObjects().empty());
}

TEST_F(DatabasesTest, ClearingDestroysEverySpawnedObjectAndLogsTheCount) {
    // Handles, not raw pointers, because they are tested again after the objects are destroyed,
    // when a handle reads as false.
    engine::Handle<engine::GameObject> level = Levels()->InstantiateLevel(run::LevelType::S1_t_l1);
    engine::Handle<engine::GameObject> platform = Levels()->InstantiateEndGame(run::EndGameType::CatFight);
    ASSERT_TRUE(level);
    ASSERT_TRUE(platform);
    // Started after the spawning, so it holds what the clearing itself logs: 2 for one level and
    // one platform.
    engine::LogCapture log;
    Levels()->ClearUsedObjects();
    EXPECT_TRUE(log.Contains(": 2 "));
    EXPECT_TRUE(Levels()->UsedObjects().empty());
    EXPECT_TRUE(level); // removal is deferred to the frame's destroy pass
    Step();
    EXPECT_FALSE(level);
    EXPECT_FALSE(platform);

    // Clearing an empty list still logs, with a count of 0.
    engine::LogCapture emptyLog;
    Levels()->ClearUsedObjects();
    EXPECT_TRUE(emptyLog.Contains(": 0 "));
}

TEST_F(DatabasesTest, ClearingMeetsObjectsAlreadyGone) {
    engine::GameObject* level = Levels()->InstantiateLevel(run::LevelType::S1_t_l1);
    // The object is destroyed and swept before the clearing, which therefore meets a tracked entry
    // whose object no longer exists.
    engine.Destroy(*level);
    Step();
    Levels()->ClearUsedObjects();
    Step();
    EXPECT_TRUE(Levels()->UsedObjects().empty());
}

TEST_F(DatabasesTest, TheProviderLoadsEachDatabaseOnceAndHandsOutTheSameRecord) {
    auto first = DatabaseProvider::Instance().GetDatabase(DatabaseKind::Levels);
    auto second = DatabaseProvider::Instance().GetDatabase(DatabaseKind::Levels);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_NE(DatabaseProvider::Instance().GetDatabaseAs<run::GameParamsDatabase>(DatabaseKind::GameParams),
              nullptr);
}

TEST_F(DatabasesTest, AnUnloadedDatabaseIsLoadedAgain) {
    auto first = DatabaseProvider::Instance().GetDatabase(DatabaseKind::Levels);
    // The first record is still held here, so the comparison below is between two separate loads.
    engine.System<engine::Resources>().UnloadAsset(run::LevelsDatabase::kPath);
    auto second = DatabaseProvider::Instance().GetDatabase(DatabaseKind::Levels);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
}

// Uses a bare engine with no databases registered. The first request fails, the asset is added,
// and the next succeeds, so the null was not kept. One build for the two later requests shows that
// the success was.
TEST(DatabaseProviderAlone, AMissingDatabaseIsTriedAgainOnEveryRequest) {
    engine::Engine engine;
    bool stored = false;
    int builds = 0;
    EXPECT_EQ(DatabaseProvider::Instance().GetDatabase(DatabaseKind::Levels), nullptr);
    engine.System<engine::Resources>().AddAsset(run::LevelsDatabase::kPath, [&] {
        ++builds;
        stored = true;
        return run::LevelsDatabase();
    });
    EXPECT_NE(DatabaseProvider::Instance().GetDatabase(DatabaseKind::Levels), nullptr);
    EXPECT_NE(DatabaseProvider::Instance().GetDatabase(DatabaseKind::Levels), nullptr);
    EXPECT_TRUE(stored);
    EXPECT_EQ(builds, 1);
}

// The text is what the logged exception must contain: the enumerator's name, or the plain number
// for a value that has none.
struct UnservedCase {
    DatabaseKind kind;
    const char* text;
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const UnservedCase& c, std::ostream* out) {
    *out << (std::string(c.text) == "7" ? "Seven" : c.text);
}

class UnservedKindTest : public ::testing::TestWithParam<UnservedCase> {};

TEST_P(UnservedKindTest, IsLoggedAsAnExceptionNamingTheKind) {
    engine::Engine engine;
    engine::LogCapture log;
    EXPECT_EQ(DatabaseProvider::Instance().GetDatabase(GetParam().kind), nullptr);
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
    EXPECT_TRUE(log.Contains(GetParam().text, engine::LogKind::Exception));
}

// One named kind the provider does not serve and one value outside the named kinds. The name
// generator prints through PrintTo, giving Fighters and Seven.
INSTANTIATE_TEST_SUITE_P(Kinds, UnservedKindTest,
                         ::testing::Values(UnservedCase{DatabaseKind::Fighters, "Fighters"},
                                           UnservedCase{static_cast<DatabaseKind>(7), "7"}),
                         ::testing::PrintToStringParamName());

TEST_F(DatabasesTest, LoadTemplateGivesTheTemplateOrANewInstance) {
    DatabaseProvider& provider = DatabaseProvider::Instance();
    // With false the stored template itself comes back, the same pointer each time; with true each
    // call makes a new object that is no template.
    engine::GameObject* stored = provider.LoadTemplate(kLevelPath, false);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->IsTemplate());
    EXPECT_EQ(provider.LoadTemplate(kLevelPath, false), stored);
    engine::GameObject* a = provider.LoadTemplate(kLevelPath, true);
    engine::GameObject* b = provider.LoadTemplate(kLevelPath, true);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_FALSE(a->IsTemplate());
    EXPECT_EQ(provider.LoadTemplate("Test/Nothing", false), nullptr);
    // Started after the first miss, so the one error counted belongs to the request for an
    // instance.
    engine::LogCapture log;
    EXPECT_EQ(provider.LoadTemplate("Test/Nothing", true), nullptr);
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
}

TEST(DatabaseCopies, ChangingACopyLeavesTheRecordAlone) {
    run::GameParamsDatabase params(run::ParamData{100, 10, 5, {}, 0.1f});
    // Data and DelayedFx must not give access to the record itself, since the provider shares one
    // record between callers and a change would reach them all.
    run::ParamData copy = params.Data();
    copy.StatAmpl_power = 99;
    EXPECT_EQ(params.Data().StatAmpl_power, 10);

    run::FxDatabase fx({}, run::FxDelayed{0.1f, 3, {run::FxType::GreenPuff}});
    run::FxDelayed delayed = fx.DelayedFx();
    delayed.FxTypes.clear();
    EXPECT_EQ(fx.DelayedFx().FxTypes.size(), 1u);
}

} // namespace
} // namespace run_test
