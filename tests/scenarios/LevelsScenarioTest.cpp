// Every level of the scenario table played headless from its first spline to the end-of-track
// fight, steered by the autopilot through the touch input, with the walls built from the real
// remote percentage: the runners reach the end game, every good gate and double gate on the way is
// passed (the better side), bad single gates are kept clear of, and the walls give way. A level
// with a gap is also run without steering, and the fall ends that run.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "catalog/DatabaseProvider.h"
#include "catalog/LevelsDatabase.h"
#include "content/run/RunPaths.h"
#include "engine/log/Log.h"
#include "run/fight/Kombat.h"
#include "run/fight/KombatStates.h"
#include "run/fight/WallsCtrl.h"
#include "run/gates/AGate.h"
#include "run/gates/SingleGate.h"
#include "run/level/GapObj.h"
#include "run/obstacles/UserCatcher.h"
#include "startup/AutopilotSteering.h"
#include "tests/scenarios/FightRun.h"

namespace {

using scenarios::FightRun;

struct LevelCase {
    run::LevelType type;
    const char* path;
};

void PrintTo(const LevelCase& level, std::ostream* out) {
    *out << level.path;
}

std::string CaseName(const testing::TestParamInfo<LevelCase>& info) {
    return engine::EnumToText(info.param.type);
}

std::vector<LevelCase> ScenarioLevels() {
    std::vector<LevelCase> cases;
    for (std::size_t i = 0; i < content::runpaths::kScenarioLevels.size(); ++i)
        cases.push_back({static_cast<run::LevelType>(i + 1), content::runpaths::kScenarioLevels[i]});
    return cases;
}

class LevelsScenario : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelsScenario, TheAutopilotSteersToTheEndGameThroughTheBetterGates) {
    engine::LogCapture log;
    FightRun run(GetParam().path, run::Kombat::kDefaultWallPowerReduce);
    startup::AutopilotSteering pilot(run.engine, *run.hero, *run.level);
    // Every contact of the leader with a hit zone, whether or not an obstacle charges for it.
    int hits = 0;
    for (run::UserCatcher* zone : run.level->gameObject().GetComponentsInChildren<run::UserCatcher>())
        zone->AddEventListener(Selvane::ChangedEventHandler::From(
            [&hits](Selvane::Observable*, const Selvane::ERespond&) { ++hits; }));
    bool fightStarted = false;
    ASSERT_TRUE(run.RunToEnd(60 * 150, [&] {
        pilot.Steer();
        if (run.Platform() && !dynamic_cast<run::KombatWaitState*>(run.Platform()->CurrentState()))
            fightStarted = true;
    }));
    EXPECT_FALSE(run.lost) << "the leader fell";
    EXPECT_TRUE(fightStarted);
    ASSERT_TRUE(run.won.has_value());
    ASSERT_NE(run.Platform(), nullptr);
    EXPECT_FALSE(run.Platform()->WallCtrl()->StageLost()) << "the gates gave the walls' power";

    EXPECT_EQ(hits, 0) << "the leader ran into a hit zone";
    int passed = 0;

    for (run::AGate* gate : run.level->gameObject().GetComponentsInChildren<run::AGate>(true)) {
        auto* single = dynamic_cast<run::SingleGate*>(gate);
        const bool bad = single && !single->GateA().PositiveStat;
        SCOPED_TRACE(gate->gameObject().name());
        EXPECT_EQ(gate->Passed(), !bad);
        passed += gate->Passed() ? 1 : 0;
    }
    EXPECT_GE(passed, 3);
    EXPECT_EQ(log.Count(engine::LogKind::Error), 0u) << log.AllText();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelsScenario, testing::ValuesIn(ScenarioLevels()), CaseName);

// The database names each scenario level under its own type.
TEST(LevelsDatabaseScenario, EveryLevelTypeHasItsOwnLevel) {
    FightRun run(content::runpaths::kLevelShort, run::Kombat::kDefaultWallPowerReduce);
    auto levels = run::DatabaseProvider::Instance().GetDatabaseAs<run::LevelsDatabase>(run::DatabaseKind::Levels);
    ASSERT_NE(levels, nullptr);
    for (const LevelCase& level : ScenarioLevels()) {
        const auto found = std::find_if(levels->Data().begin(), levels->Data().end(),
                                        [&](const run::LevelData& data) { return data.LevelType == level.type; });
        ASSERT_NE(found, levels->Data().end()) << engine::EnumToText(level.type);
        EXPECT_EQ(found->LevelGo, level.path);
    }
}

// Without steering the leader runs down the centre line into the level's gap.
TEST(LevelsGapScenario, AnUnsteeredRunFallsIntoTheGap) {
    int levelsWithGaps = 0;
    for (const LevelCase& level : ScenarioLevels()) {
        SCOPED_TRACE(level.path);
        FightRun run(level.path, run::Kombat::kDefaultWallPowerReduce);
        if (run.level->gameObject().GetComponentsInChildren<run::GapObj>().empty())
            continue;
        ++levelsWithGaps;
        ASSERT_TRUE(run.RunToEnd(60 * 150));
        EXPECT_TRUE(run.lost);
        EXPECT_FALSE(run.won.has_value());
    }
    EXPECT_GE(levelsWithGaps, 10);
}

} // namespace
