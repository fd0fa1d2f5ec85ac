// Every level of the scenario table played headless from its first spline to the end-of-track
// fight, steered by the autopilot through the touch input, with the walls built from the real
// remote percentage: the runners reach the end game, every good gate and double gate on the way is
// passed (the better side), bad single gates are kept clear of, and the walls give way. A level
// with a gap is also run without steering, and the fall ends that run; on the others the
// unsteered leader meets a bad gate or a hit zone.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "catalog/DatabaseProvider.h"
#include "catalog/LevelsDatabase.h"
#include "content/run/RunPaths.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/ui/Screen.h"
#include "run/fight/Kombat.h"
#include "run/fight/KombatStates.h"
#include "run/fight/WallsCtrl.h"
#include "run/gates/AGate.h"
#include "run/gates/DoubleGate.h"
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

// How the game is set up on a device: the run speed and swipe sensitivity of the remote settings
// and the screen's density, which the autopilot has to turn its finger's moves into.
// With points bought the gates draw different values, so the sides of a double gate differ.
struct PlayStyle {
    const char* name;
    float runSpeed;
    float sensitivity;
    float dpi;
    std::int32_t powerBought;
    std::int32_t healthBought;
};
constexpr PlayStyle kPlayStyles[] = {
    {"the defaults", 8.0f, 1.0f, 0.0f, 0, 0},
    {"a fast run on a dense screen with points bought", 12.0f, 0.6f, 320.0f, 20, 12},
};

TEST_P(LevelsScenario, TheAutopilotSteersToTheEndGameThroughTheBetterGates) {
    for (const PlayStyle& style : kPlayStyles) {
        SCOPED_TRACE(style.name);
        engine::LogCapture log;
        FightRun run(GetParam().path, run::Kombat::kDefaultWallPowerReduce,
                     [&style](DudirIvazidazi::PlayerData::UserData& data) {
                         data.SetPowerPointsPurchased(style.powerBought);
                         data.SetHealthPointsPurchased(style.healthBought);
                     },
                     [&style](engine::Engine& engine, startup::PlayableWorld::Options& options) {
                         options.runSpeed = style.runSpeed;
                         options.sensitivity = style.sensitivity;
                         engine.System<engine::Screen>().SetDpi(style.dpi);
                     });
        startup::AutopilotSteering pilot(run.engine, *run.hero, *run.level,
                                         startup::AutopilotSteering::Options{.sensitivity = style.sensitivity});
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
            if (auto* twin = dynamic_cast<run::DoubleGate*>(gate)) {
                // The passed side's frame is gone; it is the side that showed the larger value.
                const bool tookA = !twin->GateA().ItemsToRemoveOnPass.front();
                const bool tookB = !twin->GateB().ItemsToRemoveOnPass.front();
                ASSERT_NE(tookA, tookB);
                const run::GateData& taken = tookA ? twin->GateA() : twin->GateB();
                const run::GateData& other = tookA ? twin->GateB() : twin->GateA();
                EXPECT_GE(taken.AmplValue, other.AmplValue);
            }
        }
        EXPECT_GE(passed, 3);
        EXPECT_EQ(log.Count(engine::LogKind::Error), 0u) << log.AllText();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelsScenario, testing::ValuesIn(ScenarioLevels()), CaseName);

// The autopilot holds one finger down while it steers, lets go when it goes, and does nothing
// once the level it steered through is cleared away.
TEST(AutopilotScenario, TheFingerIsLiftedAndAClearedLevelIsLeftAlone) {
    FightRun run(content::runpaths::kScenarioLevels[0], run::Kombat::kDefaultWallPowerReduce);
    auto& input = run.engine.System<engine::InputSystem>();
    {
        startup::AutopilotSteering pilot(run.engine, *run.hero, *run.level);
        for (int frame = 0; frame < 30; ++frame) {
            pilot.Steer();
            run.engine.Step(FightRun::kFrame);
        }
        EXPECT_EQ(input.touchCount(), 1);
        run::DatabaseProvider::Instance()
            .GetDatabaseAs<run::LevelsDatabase>(run::DatabaseKind::Levels)
            ->ClearUsedObjects();
        run.engine.Step(FightRun::kFrame);
        const std::size_t pending = input.PendingEvents();
        pilot.Steer();
        EXPECT_EQ(input.PendingEvents(), pending);
    }
    run.engine.Step(FightRun::kFrame);
    run.engine.Step(FightRun::kFrame);
    EXPECT_EQ(input.touchCount(), 0);
}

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

// Without steering the leader runs down the centre line: into the level's gap, where there is
// one, and otherwise through a bad gate or a hit zone that steering keeps clear of.
TEST(LevelsUnsteeredScenario, TheCentreLineFallsIntoTheGapOrMeetsWhatSteeringAvoids) {
    int levelsWithGaps = 0;
    for (const LevelCase& level : ScenarioLevels()) {
        SCOPED_TRACE(level.path);
        FightRun run(level.path, run::Kombat::kDefaultWallPowerReduce);
        engine::GameObject& root = run.level->gameObject();
        int hits = 0;
        for (run::UserCatcher* zone : root.GetComponentsInChildren<run::UserCatcher>())
            zone->AddEventListener(Selvane::ChangedEventHandler::From(
                [&hits](Selvane::Observable*, const Selvane::ERespond&) { ++hits; }));
        ASSERT_TRUE(run.RunToEnd(60 * 150));
        if (!root.GetComponentsInChildren<run::GapObj>().empty()) {
            ++levelsWithGaps;
            EXPECT_TRUE(run.lost);
            EXPECT_FALSE(run.won.has_value());
            continue;
        }
        EXPECT_FALSE(run.lost);
        int badGatesPassed = 0;
        for (run::SingleGate* gate : root.GetComponentsInChildren<run::SingleGate>(true))
            badGatesPassed += !gate->GateA().PositiveStat && gate->Passed() ? 1 : 0;
        EXPECT_GT(badGatesPassed + hits, 0);
    }
    EXPECT_GE(levelsWithGaps, 10);
}

} // namespace
