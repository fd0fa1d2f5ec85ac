// The playable world: the services come up over a fresh player record, a run starts on the sample
// level, and a template that is not what the composition needs is refused by name.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "content/ContentData.h"
#include "content/hero/HeroPaths.h"
#include "content/run/LevelLayout.h"
#include "content/run/RunPaths.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "run/hero/RunnerHero.h"
#include "run/level/LevelManagerObject.h"
#include "startup/PlayableWorld.h"

namespace {

using DudirIvazidazi::PlayerData::UserData;
using DudirIvazidazi::PlayerData::UserDataStore;

// The callback edits the record in place and the store is then read through its singleton, so the
// 3 written there must come back as 3 here.
TEST(PlayableWorldTest, ServicesStartOverAFreshRecordPreparedByTheCaller) {
    engine::Engine engine;
    startup::StartServices(engine, [](UserData& data) { data.SetWinStreakCount(3); });
    ASSERT_NE(UserDataStore::Instance().Data, nullptr);
    EXPECT_EQ(UserDataStore::Instance().Data->WinStreakCount(), 3);
}

TEST(PlayableWorldTest, ARunStartsOnTheSampleLevelAndTheRunTimeCounts) {
    engine::Engine engine;
    startup::PlayableWorld world(engine, {});
    ASSERT_NE(world.Hero(), nullptr);
    EXPECT_NE(world.Level().EndGameObj(), nullptr);
    world.StartRun();
    engine.RunFrames(30, startup::PlayableWorld::kFrame);
    EXPECT_GT(world.RunTime(), 0.0f);
}

TEST(PlayableWorldTest, TheLevelAloneHasNoRunners) {
    engine::Engine engine;
    // With the runners left out Hero() is null, so StartRun has to work without one, and RunTime
    // is still exactly 0 after it.
    startup::PlayableWorld world(engine, {.runners = startup::PlayableWorld::Runners::Stay});
    EXPECT_EQ(world.Hero(), nullptr);
    world.StartRun();
    EXPECT_EQ(world.RunTime(), 0.0f);
}

TEST(PlayableWorldTest, ALevelBuiltByTheCallerTakesThePlaceOfTheTemplate) {
    engine::Engine engine;
    // The template is owned out here because one local to the callback would be destroyed as the
    // callback returns. Declared after the engine and before the world, it is released after the
    // world and before the engine.
    std::unique_ptr<engine::GameObject> levelTemplate;
    int builds = 0;
    startup::PlayableWorld world(engine, {.buildLevel = [&](engine::Engine& built) -> engine::GameObject& {
                                              ++builds;
                                              // The layout is read from the kLevelFull record and
                                              // only its name is changed, so the run below has a
                                              // complete level to start on.
                                              content::LevelLayout layout = content::ReadDataRecord<content::LevelLayout>(
                                                  std::string(content::runpaths::kLevelFull) + ".json");
                                              layout.Name = "Built";
                                              levelTemplate = content::BuildLevelTemplate(built, layout);
                                              return built.Instantiate(*levelTemplate);
                                          }});
    EXPECT_EQ(builds, 1);
    ASSERT_NE(world.Hero(), nullptr);
    world.StartRun();
    engine.RunFrames(30, startup::PlayableWorld::kFrame);
    EXPECT_GT(world.RunTime(), 0.0f);
}

TEST(PlayableWorldTest, ABuiltLevelWithoutALevelManagerIsRefused) {
    engine::Engine engine;
    // The callback returns a live object, so the refusal has to come from what that object lacks,
    // not from a missing one.
    EXPECT_THROW(startup::PlayableWorld(
                     engine, {.buildLevel = [](engine::Engine& built) -> engine::GameObject& {
                                  return built.CreateObject("not a level");
                              }}),
                 std::runtime_error);
}

TEST(PlayableWorldTest, ALevelPathWithoutALevelIsRefused) {
    engine::Engine engine;
    engine::Log::SetEnabled(false);
    EXPECT_THROW(startup::PlayableWorld(engine, {.levelPath = content::heropaths::kCameraRig}),
                 std::runtime_error);
    // The switch is static and would stay off for later tests. EXPECT_THROW does not leave the
    // test when it fails, so this line is reached either way.
    engine::Log::SetEnabled(true);
}

} // namespace
