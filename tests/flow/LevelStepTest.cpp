// The level step: what the levels database spawned is cleared before the next step runs; without
// a levels database the step still runs, with an error.

#include <gtest/gtest.h>

#include "catalog/DatabaseProvider.h"
#include "catalog/LevelsDatabase.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "flow/LevelStep.h"

namespace {

TEST(LevelStep, ClearsTheSpawnedLevelBeforeTheStepRuns) {
    engine::Engine engine;
    auto& resources = engine.System<engine::Resources>();
    resources.AddTemplate("Levels/One", [](engine::Engine& e) { return e.CreateTemplate("Level"); });
    resources.AddAsset(run::LevelsDatabase::kPath, [] {
        return run::LevelsDatabase({{"Levels/One", run::LevelType::l3}}, {});
    });
    auto levels =
        run::DatabaseProvider::Instance().GetDatabaseAs<run::LevelsDatabase>(run::DatabaseKind::Levels);
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(levels->InstantiateLevel(run::LevelType::l3), nullptr);

    std::size_t spawnedWhenStepRan = 99;
    flow::LevelStep::Advance([&] { spawnedWhenStepRan = levels->UsedObjects().size(); });
    EXPECT_EQ(spawnedWhenStepRan, 0u);
}

TEST(LevelStep, WithoutALevelsDatabaseTheStepStillRuns) {
    engine::Engine engine;
    engine::LogCapture log;
    bool ran = false;
    flow::LevelStep::Advance([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.Contains("no levels database", engine::LogKind::Error));
}

} // namespace
