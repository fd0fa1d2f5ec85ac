/*
 * Checks how a level manager hands out track sections, places an end-game platform, feeds gates
 * and shares gold among coins, and how the level provider and the gap react to the level and the
 * leader. The gate and coin tests share one rhythm: objects are created, a Step lets them
 * register, and only then is the manager called, so its lists are filled by the time it reads
 * them. The platform and the gates are recording doubles from the fixture, whose journals are read
 * back afterwards. The value table is tested on its own because it needs no engine.
 */
#include <gtest/gtest.h>

#include "catalog/DatabaseProvider.h"
#include "content/run/RunPaths.h"
#include "engine/log/Log.h"
#include "engine/spline/Spline.h"
#include "run/level/GapObj.h"
#include "run/level/LevelManagerObject.h"
#include "run/level/LevelProvider.h"
#include "run/pickups/GoldCoin.h"
#include "run/support/BareRunFixture.h"
#include "run/support/RunFixture.h"

namespace run_test {
namespace {

using run::LevelManagerObject;

// One row of the table: a point total and the six gate values that must come out of it, in rising
// order.
struct TableCase {
    std::int32_t totalPoints;
    std::vector<std::int32_t> values;
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const TableCase& c, std::ostream* out) {
    *out << "Total" << c.totalPoints;
}

class GateValueTableTest : public ::testing::TestWithParam<TableCase> {};

// The first value is a quarter of the total and the last is capped at half, both rounded and at
// least 1. A total of 50 gives 12, then climbs by 3 to 15, 18, 21 and 24, and the next step, 27,
// is cut to 25. A total of 30 climbs by 1 from 8 and ends at 13, short of its half, 15.
TEST_P(GateValueTableTest, ClimbsFromAQuarterTowardsHalfTheTotal) {
    EXPECT_EQ(LevelManagerObject::GateValueTable(GetParam().totalPoints), GetParam().values);
}

// Halves go to the even neighbour in single precision: 7.5 -> 8, 2.5 -> 2, 12.5 -> 12, 0.5 -> 0.
INSTANTIATE_TEST_SUITE_P(
    WorkedTables, GateValueTableTest,
    ::testing::Values(TableCase{0, {1, 1, 1, 1, 1, 1}}, TableCase{1, {1, 1, 1, 1, 1, 1}},
                      TableCase{2, {1, 1, 1, 1, 1, 1}}, TableCase{3, {1, 2, 2, 2, 2, 2}},
                      TableCase{5, {1, 2, 2, 2, 2, 2}}, TableCase{10, {2, 3, 4, 5, 5, 5}},
                      TableCase{20, {5, 6, 7, 8, 9, 10}}, TableCase{30, {8, 9, 10, 11, 12, 13}},
                      TableCase{40, {10, 12, 14, 16, 18, 20}}, TableCase{50, {12, 15, 18, 21, 24, 25}},
                      TableCase{100, {25, 30, 35, 40, 45, 50}}),
    ::testing::PrintToStringParamName());

// Sets up a manager with two straight sections laid end to end, z 0 to 40 and 40 to 80. Their
// deviations differ, 2.5 and 3.0, so a test can tell which section it was given.
class LevelManagerTest : public BareRunFixture {
protected:
    LevelManagerTest() {
        engine::GameObject& root = engine.CreateObject("Level");
        manager = &root.AddComponent<LevelManagerObject>();
        for (int i = 0; i < 2; ++i) {
            auto& spline = root.CreateChild("Track" + std::to_string(i)).AddComponent<engine::Spline>();
            spline.SetPoints({{0.0f, 0.0f, 40.0f * static_cast<float>(i)},
                              {0.0f, 0.0f, 40.0f * static_cast<float>(i + 1)}});
            splines.push_back(&spline);
        }
        manager->SetLevelSplines({{splines[0], 2.5f, false}, {splines[1], 3.0f, false}});
    }

    // The count is the number of sides and ampl holds one amplification for each side. The gate
    // registers only in a later frame, so a test has to Step before it starts the run.
    FakeGate& AddGate(std::int32_t count, std::vector<std::int32_t> ampl) {
        return engine.CreateObject("Gate").AddComponent<FakeGate>(count, std::move(ampl));
    }
    // The sum of all four numbers is the total that selects the gate values, so (10, 5, 10, 5)
    // means 30 points.
    void SetPoints(std::int32_t p1, std::int32_t p2, std::int32_t h1, std::int32_t h2) {
        Player().SetPowerPointsPurchased(p1);
        Player().SetPowerPointsByAd(p2);
        Player().SetHealthPointsPurchased(h1);
        Player().SetHealthPointsByAd(h2);
    }

    // Raw pointers to components that live on the engine's objects; the fixture does not own them.
    LevelManagerObject* manager = nullptr;
    std::vector<engine::Spline*> splines;
};

// The marker is an extra entry after the last real section: it has no spline, only its flag set.
// Asking again after the marker gives entries with neither, so a caller can tell the end game from
// a track that has simply run out.
TEST_F(LevelManagerTest, HandsOutSectionsThenTheEndMarkerOfAnInstalledPlatform) {
    manager->InstallEndGamePlatform(run::EndGameType::CatFight, {}, {});
    auto* platform = dynamic_cast<RecordingEndGame*>(manager->EndGameObj());
    ASSERT_NE(platform, nullptr);
    // The platform sits on the last section, not the first, at percent 1.0.
    EXPECT_EQ(platform->SplPositioner()->spline(), splines[1]);
    EXPECT_EQ(platform->SplPositioner()->percent(), 1.0);

    const run::SplineData first = manager->GetNextSpline();
    const run::SplineData second = manager->GetNextSpline();
    const run::SplineData marker = manager->GetNextSpline();
    const run::SplineData past = manager->GetNextSpline();
    EXPECT_EQ(first.Spline.Get(), splines[0]);
    EXPECT_FLOAT_EQ(first.DeltaDeviation, 2.5f);
    EXPECT_EQ(second.Spline.Get(), splines[1]);
    EXPECT_EQ(marker.Spline.Get(), nullptr);
    EXPECT_TRUE(marker.EndGameSpline);
    EXPECT_EQ(past.Spline.Get(), nullptr);
    EXPECT_FALSE(past.EndGameSpline);
    EXPECT_EQ(manager->GetNextSpline().Spline.Get(), nullptr);
}

TEST_F(LevelManagerTest, BuildsThePlatformAtTheEndOfTheFrameWithItsData) {
    Step();
    // Taken before the install, so that the build can be pinned to the very next frame.
    const std::uint64_t frame = engine.time().frameCount;
    manager->InstallEndGamePlatform(run::EndGameType::CatFight, {engine::Boxed(std::int32_t{3})},
                                    {{"WallPowerReduce", engine::Boxed(1.5f)}});
    auto* platform = dynamic_cast<RecordingEndGame*>(manager->EndGameObj());
    ASSERT_NE(platform, nullptr);
    // Installing creates the platform object at once, but its build waits for the frame to run.
    // Code that needs a built platform cannot use it straight after the install.
    EXPECT_TRUE(platform->builds.empty());
    Step();
    ASSERT_EQ(platform->builds.size(), 1u);
    EXPECT_EQ(platform->builds[0], frame + 1);
    ASSERT_EQ(platform->builtWith.size(), 1u);
    EXPECT_EQ(engine::As<std::int32_t>(platform->builtWith[0]), 3);
    EXPECT_EQ(platform->remoteCount, 1u);
}

TEST_F(LevelManagerTest, UnknownEndGameInstallsNothingAndAddsNoMarker) {
    manager->InstallEndGamePlatform(run::EndGameType::Unknown, {}, {});
    EXPECT_EQ(manager->EndGameObj(), nullptr);
    manager->GetNextSpline();
    manager->GetNextSpline();
    // The two calls above used up both sections. This third one would return the marker if a
    // platform had been installed.
    const run::SplineData past = manager->GetNextSpline();
    EXPECT_EQ(past.Spline.Get(), nullptr);
    EXPECT_FALSE(past.EndGameSpline);
}

TEST_F(LevelManagerTest, APlatformTypeWithoutTemplateIsLoggedAndTheTrackStaysAsItIs) {
    // Empties the fixture's level database before the install, so the lookup for the platform type
    // finds no template.
    levels = run::LevelsDatabase({}, {});
    // The capture has to exist before the install, since the error is logged during that call.
    engine::LogCapture log;
    manager->InstallEndGamePlatform(run::EndGameType::CatFight, {}, {});
    EXPECT_EQ(manager->EndGameObj(), nullptr);
    EXPECT_TRUE(log.Contains("CatFight", engine::LogKind::Error));
    manager->GetNextSpline();
    manager->GetNextSpline();
    EXPECT_FALSE(manager->GetNextSpline().EndGameSpline);
}

TEST_F(LevelManagerTest, FeedsEveryRegisteredGateFromTheTableAndPostsTheBuildData) {
    SetPoints(10, 5, 10, 5); // 30 points: 8 to 13
    FakeGate& single = AddGate(1, {40});
    FakeGate& pair = AddGate(2, {-20, -10});
    FakeGate& odd = AddGate(3, {99, 99, 99});
    manager->InstallEndGamePlatform(run::EndGameType::CatFight, {}, {});
    // Lets the three gates register and the platform build before the run starts.
    Step();
    manager->OnLevelStartRun({engine::Boxed(std::int64_t{120})});

    ASSERT_EQ(single.fed.size(), 1u);
    // A gate gets one value for each side, so the single gate is fed one number and the pair two.
    ASSERT_EQ(single.fed[0].size(), 1u);
    ASSERT_EQ(pair.fed.size(), 1u);
    ASSERT_EQ(pair.fed[0].size(), 2u);
    EXPECT_TRUE(odd.fed.empty());
    // The braced list copies both vectors, so one loop covers all three fed values. Only the range
    // is checked, because which table entry a side receives is not fixed here.
    for (const auto& values : {single.fed[0], pair.fed[0]})
        for (std::int32_t value : values) {
            EXPECT_GE(value, 8);
            EXPECT_LE(value, 13);
        }
    // A single gate adds its value when it is at least 1; a double gate its larger value,
    // whatever its sign. The three-sided gate is skipped.
    EXPECT_EQ(manager->MaxStats(), 40 - 10);

    auto* platform = dynamic_cast<RecordingEndGame*>(manager->EndGameObj());
    ASSERT_NE(platform, nullptr);
    ASSERT_EQ(platform->postBuilds.size(), 1u);
    // The posted array starts with two sums, each 10 + 5 = 15, followed by a purchased 10 and an
    // advertised 5. It ends with the boxed 120 that was handed to OnLevelStartRun, still a 64-bit
    // integer.
    const run::ObjectArray& data = platform->postBuilds[0];
    ASSERT_EQ(data.size(), 5u);
    EXPECT_EQ(engine::As<std::int32_t>(data[0]), 15);
    EXPECT_EQ(engine::As<std::int32_t>(data[1]), 15);
    EXPECT_EQ(engine::As<std::int32_t>(data[2]), 10);
    EXPECT_EQ(engine::As<std::int32_t>(data[3]), 5);
    EXPECT_EQ(engine::As<std::int64_t>(data[4]), 120);
}

// A total of zero makes the whole table ones, so the gate is fed 1 whichever entry is used. Its
// amplification of 0 is below 1 and leaves MaxStats at 0. No platform is installed, so starting
// the run must also work without one.
TEST_F(LevelManagerTest, NoPointsFeedsOnesAndASingleGateBelowOneAddsNothing) {
    FakeGate& single = AddGate(1, {0});
    Step();
    manager->OnLevelStartRun({engine::Boxed(std::int64_t{0})});
    EXPECT_EQ(single.fed, (std::vector<std::vector<std::int32_t>>{{1}}));
    EXPECT_EQ(manager->MaxStats(), 0);
}

TEST_F(LevelManagerTest, ADestroyedGateIsNotFed) {
    FakeGate& gone = AddGate(1, {5});
    Step();
    engine.Destroy(gone.gameObject());
    // After this frame the destroyed gate has left the manager's list, so its amplification of 5
    // cannot reach MaxStats.
    Step();
    EXPECT_EQ(manager->RegisteredGateCount(), 0u);
    manager->OnLevelStartRun({engine::Boxed(std::int64_t{0})});
    EXPECT_EQ(manager->MaxStats(), 0);
}

// The expected share is gold / coins in whole numbers, but at least 1. So 10 over 3 gives 3 each
// and one gold is not handed out, while 2 over 5 gives 1 each, five in all. With no coins there is
// nothing to compare, and the 0 in that row is not read.
struct GoldCase {
    std::int64_t gold;
    int coins;
    std::int64_t each;
};
// This text also becomes part of the test name, such as 10GoldOver3, so it must be unique for each
// case and hold only letters and digits.
void PrintTo(const GoldCase& c, std::ostream* out) {
    *out << c.gold << "GoldOver" << c.coins;
}

// The fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second test base.
class GoldShareTest : public BareRunFixture, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(GoldShareTest, EveryCoinGetsTheTruncatedShareAndAtLeastOne) {
    auto& manager = engine.CreateObject("Level").AddComponent<LevelManagerObject>();
    std::vector<run::GoldCoin*> coins;
    for (int i = 0; i < GetParam().coins; ++i)
        coins.push_back(&engine.CreateObject("Coin").AddComponent<run::GoldCoin>());
    Step();
    ASSERT_EQ(manager.RegisteredCoinCount(), coins.size());
    manager.DistributeLevelGoldValue(GetParam().gold);
    for (run::GoldCoin* coin : coins)
        EXPECT_EQ(coin->Value(), GetParam().each);
    // The list is forgotten: a second share reaches nobody.
    manager.DistributeLevelGoldValue(1000);
    // Three coins still on the list would now get 333 each, so unchanged values show that the
    // first share emptied it.
    for (run::GoldCoin* coin : coins)
        EXPECT_EQ(coin->Value(), GetParam().each);
}

INSTANTIATE_TEST_SUITE_P(Shares, GoldShareTest,
                         ::testing::Values(GoldCase{10, 3, 3}, GoldCase{2, 5, 1}, GoldCase{0, 2, 1},
                                           GoldCase{120, 24, 5}, GoldCase{7, 0, 0}),
                         ::testing::PrintToStringParamName());

TEST_F(BareRunFixture, ADisabledLevelManagerCollectsNoRegistration) {
    auto& manager = engine.CreateObject("Level").AddComponent<LevelManagerObject>();
    // Switched off before the coin exists, so the coin's registration in the coming frame finds no
    // one listening.
    manager.SetEnabled(false);
    engine.CreateObject("Coin").AddComponent<run::GoldCoin>();
    Step();
    EXPECT_EQ(manager.RegisteredCoinCount(), 0u);
}

TEST_F(BareRunFixture, LevelProviderShowsAndHidesTheLoadedLevel) {
    auto& provider = engine.CreateObject("Provider").AddComponent<run::LevelProvider>();
    provider.SetEnabled(false);
    provider.SetEnabled(true); // no level yet: nothing happens
    EXPECT_EQ(provider.LevelManager(), nullptr);

    engine::GameObject& level = engine.CreateObject("Level");
    level.AddComponent<LevelManagerObject>();
    // No frame runs between the toggles and the checks: the level's active state follows the
    // provider at once.
    provider.SetEnabled(false);
    EXPECT_FALSE(level.activeSelf());
    provider.SetEnabled(true);
    EXPECT_TRUE(level.activeSelf());
}

TEST_F(RunFixture, GapMakesTheLeaderFallOnEveryEntryAndIgnoresOtherBodies) {
    Spawn(content::runpaths::kGap, {0.0f, 0.0f, 10.0f});
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f});
    // Another body standing in the gap from the first frame. It has a collider but is not a
    // leader, so it must cause no fall.
    engine::GameObject& stranger = engine.CreateObject("Stranger");
    stranger.AddComponent<engine::BoxCollider>();
    stranger.transform().SetPosition({0.0f, 0.0f, 10.0f});
    Step();
    EXPECT_EQ(leader.falls, 0);
    for (int entry = 1; entry <= 2; ++entry) {
        leader.transform().SetPosition({0.0f, 0.0f, 10.0f});
        Step();
        EXPECT_EQ(leader.falls, entry);
        // The leader has to leave and a frame has to pass, or the next round would be a continued
        // stay and not a new entry.
        leader.transform().SetPosition({0.0f, 0.0f, 0.0f});
        Step();
    }
}

} // namespace
} // namespace run_test
