// The stored run data holds what the code takes for granted: all four databases at their paths,
// every level template with a level manager and at least one track section, one stats entry per
// stat, every effect type at most once, every placed template present.

#include <gtest/gtest.h>

#include <set>

#include "catalog/CamParamsDatabase.h"
#include "catalog/DatabaseProvider.h"
#include "catalog/FxDatabase.h"
#include "catalog/GameParamsDatabase.h"
#include "catalog/LevelsDatabase.h"
#include "content/ContentData.h"
#include "content/run/LevelLayout.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "run/fight/AEndGame.h"
#include "run/level/LevelManagerObject.h"
#include "run/support/RunFixture.h"

namespace run_test {
namespace {

using run::DatabaseKind;
using run::DatabaseProvider;

// Adds nothing to the run fixture but a suite name of its own.
class StoredDataTest : public RunFixture {};

TEST_F(StoredDataTest, EveryServedDatabaseIsStored) {
    for (DatabaseKind kind :
         {DatabaseKind::Sounds, DatabaseKind::FX_Explosions, DatabaseKind::GameParams, DatabaseKind::Levels})
        EXPECT_NE(DatabaseProvider::Instance().GetDatabase(kind), nullptr) << engine::EnumToText(kind);
    // The camera parameters are loaded by path straight from the resources, not asked of the
    // provider by kind.
    EXPECT_NE(engine.System<engine::Resources>().Load<run::CamParamsDatabase>(run::CamParamsDatabase::kPath),
              nullptr);
}

TEST_F(StoredDataTest, EveryLevelHasAManagerAndATrack) {
    auto levels = DatabaseProvider::Instance().GetDatabaseAs<run::LevelsDatabase>(DatabaseKind::Levels);
    ASSERT_NE(levels, nullptr);
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GE(levels->Data().size(), 3u);
    std::set<run::LevelType> types;
    for (const run::LevelData& entry : levels->Data()) {
        SCOPED_TRACE(entry.LevelGo);
        // Insert reports false for a type already seen. InstantiateLevel looks up by type, so a
        // repeated type would also make this loop spawn the first entry's level twice.
        EXPECT_TRUE(types.insert(entry.LevelType).second) << "a second entry of a type is never used";
        // A fresh capture for each entry, so an error while spawning is charged to the level named
        // in the trace.
        engine::LogCapture log;
        engine::GameObject* level = levels->InstantiateLevel(entry.LevelType);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(log.Count(engine::LogKind::Error), 0u) << "every placed template exists";
        auto* manager = level->GetComponent<run::LevelManagerObject>();
        ASSERT_NE(manager, nullptr);
        // An empty list would let the section checks pass unseen, so it stops the test here.
        ASSERT_FALSE(manager->LevelSplines().empty());
        for (const run::SplineData& section : manager->LevelSplines()) {
            EXPECT_TRUE(section.Spline);
            EXPECT_GE(section.DeltaDeviation, 0.0f); // 0: crossed without turning or steering
            EXPECT_FALSE(section.EndGameSpline);
        }
    }
    // The levels spawned in the loop stay tracked by the database until this call.
    levels->ClearUsedObjects();
}

TEST_F(StoredDataTest, EveryPlatformTemplateCarriesAnEndGameOfItsType) {
    auto levels = DatabaseProvider::Instance().GetDatabaseAs<run::LevelsDatabase>(DatabaseKind::Levels);
    ASSERT_NE(levels, nullptr);
    for (const run::EndGameData& entry : levels->EndGame_Data()) {
        SCOPED_TRACE(entry.EndGameGo);
        // Loads the end-game component from the stored template without spawning it. The type is
        // recorded in the entry and in the component, and the two must agree, or choosing by type
        // would bring up a platform that reports a different one.
        auto* stored = engine.System<engine::Resources>().Load<run::AEndGame>(entry.EndGameGo);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->EndGameType(), entry.EndGameType);
    }
}

TEST_F(StoredDataTest, EveryStatHasItsNameAndIconAndTheAmplifiersArePositive) {
    auto params =
        DatabaseProvider::Instance().GetDatabaseAs<run::GameParamsDatabase>(DatabaseKind::GameParams);
    ASSERT_NE(params, nullptr);
    // A copy of the record's data, which stays valid for the loops whatever happens to the
    // database.
    const run::ParamData data = params->Data();
    // Counts the entries per kind instead of stopping at the first match, so a missing stat (0)
    // and a doubled one (2) both fail.
    for (run::StatKind kind : {run::StatKind::Power, run::StatKind::Health}) {
        int entries = 0;
        for (const run::StatsData& stat : data.Stats)
            if (stat.Type == kind) {
                ++entries;
                EXPECT_FALSE(stat.Name.empty());
                EXPECT_FALSE(stat.Sprite.empty());
            }
        EXPECT_EQ(entries, 1) << engine::EnumToText(kind);
    }
    // Strictly positive: a stored 0 is refused as well as a negative number.
    EXPECT_GT(data.StatAmpl_power, 0);
    EXPECT_GT(data.StatAmpl_health, 0);
    EXPECT_GT(data.StatStartPrice, 0);
}

TEST_F(StoredDataTest, EveryEffectTypeIsStoredOnceWithItsTemplate) {
    auto fx = DatabaseProvider::Instance().GetDatabaseAs<run::FxDatabase>(DatabaseKind::FX_Explosions);
    ASSERT_NE(fx, nullptr);
    // Serves twice: to catch a type stored a second time, and then as the set of known types for
    // the delayed effects, so the delayed check has to follow the loop.
    std::set<run::FxType> seen;
    for (const run::FxData& entry : fx->Data()) {
        EXPECT_TRUE(seen.insert(entry.FxType).second) << engine::EnumToText(entry.FxType);
        EXPECT_NE(engine.System<engine::Resources>().Load<engine::GameObject>(entry.FxGo), nullptr)
            << entry.FxGo;
    }
    // The delayed list holds types only, so each must have an entry above that supplies its
    // template.
    for (run::FxType delayed : fx->DelayedFx().FxTypes)
        EXPECT_TRUE(seen.count(delayed)) << engine::EnumToText(delayed);
    // Requires room for at least one call in a frame.
    EXPECT_GT(fx->DelayedFx().MaxCallsDuringFrame, 0);
}

// The text is well-formed JSON, but Points is a number where the layout needs another shape. The
// reader must throw instead of returning a partly filled layout, and no engine is needed to show
// it.
TEST(StoredDataFiles, ADamagedLayoutIsAClearError) {
    EXPECT_THROW(engine::JsonUtility::FromJson<content::LevelLayout>(R"({"Sections": [{"Points": 3}]})"),
                 engine::JsonError);
}

} // namespace
} // namespace run_test
