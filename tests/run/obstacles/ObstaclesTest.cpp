/*
 * Drives a leader into spawned obstacles and watches what it loses, which effect appears and how
 * the moving parts travel. A hit is an entry into the obstacle's zone, so the tests place the
 * leader outside, run a frame, and then move it in. Motion is separate from hitting: it begins
 * through a delayed call after the obstacle starts, so the motion tests first run until it has
 * begun and then sample the part frame by frame. Positions and flags that shape the motion are
 * therefore set before the first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/run/RunPaths.h"
#include "engine/math/Mathf.h"
#include "presentation/FxManager.h"
#include "run/obstacles/Obstacles.h"
#include "run/support/RunFixture.h"

namespace run_test {
namespace {

using namespace content::runpaths;

class ObstaclesTest : public RunFixture {
protected:
    // The path must name a prefab whose object carries Obstacle, because the result of
    // GetComponent is dereferenced directly.
    template <class Obstacle> Obstacle& SpawnObstacle(const char* path, float z) {
        return *Spawn(path, {0.0f, 0.0f, z}).GetComponent<Obstacle>();
    }
    // Steps until the obstacle's motion has started; false when it never does.
    bool RunUntilMotion(const run::ADelayedObstacle& obstacle, std::uint32_t maxFrames = 240) {
        // The default limit of 240 frames is four seconds at 60 frames a second, far beyond the
        // half-second delay of the rotators.
        return engine.RunUntil([&] { return obstacle.MotionStarted(); }, maxFrames, kFrame);
    }
};

// Money before and after a ten percent cut. The cut itself is rounded, halves to even: 25 loses
// 2.5, taken as 2, and keeps 23, while 35 loses 3.5, taken as 4, and keeps 31.
struct CutCase {
    std::int64_t carried;
    std::int64_t left;
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const CutCase& c, std::ostream* out) {
    *out << "Carried" << c.carried;
}

class ObstacleCutTest : public ObstaclesTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(ObstacleCutTest, AHitCutsThePercentOfTheCarriedMoneyHalvesToEven) {
    SpawnObstacle<run::MovingCyl>(kMovingCyl, 20.0f);
    Finance().AddLevelMoney(GetParam().carried);
    // The leader is 4 units wide and the cylinder shuttles between x -1 and 1, so contact does not
    // depend on where the cylinder happens to be.
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 2.0f});
    // A frame with the leader still outside, so that the move below counts as an entry.
    Step();
    leader.transform().SetPosition({0.0f, 0.0f, 20.0f});
    Step();
    EXPECT_EQ(leader.cutPercents, std::vector<float>{10.0f});
    EXPECT_EQ(Finance().CurrentLevelMoney(), GetParam().left);
    // Staying inside costs nothing more.
    Step(5);
    EXPECT_EQ(leader.cutPercents.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(TenPercent, ObstacleCutTest,
                         ::testing::Values(CutCase{25, 23}, CutCase{35, 31}, CutCase{0, 0},
                                           CutCase{1000, 900}),
                         ::testing::PrintToStringParamName());

TEST_F(ObstaclesTest, EveryNewEntryIsAHitAndZonesOfThornsCutNothing) {
    SpawnObstacle<run::MovingCyl>(kMovingCyl, 20.0f);
    SpawnObstacle<run::GraterThorns>(kGraterThorns, 40.0f);
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 2.0f});
    // The leader enters the cylinder twice and the thorns at 40 once, and each return to 0 ends a
    // contact. Three entries but two cuts: the thorns take nothing.
    for (float z : {20.0f, 0.0f, 20.0f, 0.0f, 40.0f, 0.0f}) {
        leader.transform().SetPosition({0.0f, 0.0f, z});
        Step();
    }
    EXPECT_EQ(leader.cutPercents.size(), 2u);
}

// The name doubles as the test name, so it must stay unique and free of spaces.
struct HitFxCase {
    const char* name;
    bool season;
    run::FxType shown;
};
void PrintTo(const HitFxCase& c, std::ostream* out) {
    *out << c.name;
}

class ObstacleHitFxTest : public ObstaclesTest, public ::testing::WithParamInterface<HitFxCase> {};

// The zone shows its effect on every hit, even with nothing to cut; the kind follows the season
// mode as it was when the zone started.
TEST_P(ObstacleHitFxTest, TheZoneShowsTheEffectOfItsSeasonAtTheContact) {
    // Has to be set before the spawn, since the zone reads the mode once, when it starts in the
    // Step below.
    Player().SetSeason_isSwitchedOn(GetParam().season);
    auto& cyl = SpawnObstacle<run::MovingCyl>(kMovingCyl, 20.0f);
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 2.0f});
    Step();
    // Flips the mode after the zone has started. A zone that read it at the moment of the hit
    // would now fill the other effect's pool and fail the size check.
    Player().SetSeason_isSwitchedOn(!GetParam().season);
    EXPECT_EQ(cyl.Catchers()[0]->SeasonFx(), GetParam().season);
    leader.transform().SetPosition({0.0f, 0.0f, 20.0f});
    Step();
    EXPECT_EQ(presentation::FxManager::Instance().Pool(GetParam().shown).size(), 1u);
    EXPECT_EQ(Finance().CurrentLevelMoney(), 0);
    // The cut is still requested with no money carried; it just takes nothing.
    EXPECT_EQ(leader.cutPercents.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Seasons, ObstacleHitFxTest,
                         ::testing::Values(HitFxCase{"Normal", false, run::FxType::Blood},
                                           HitFxCase{"Season", true, run::FxType::SeasonObstacle}),
                         ::testing::PrintToStringParamName());

TEST_F(ObstaclesTest, ADisabledObstacleCutsNothing) {
    auto& cyl = SpawnObstacle<run::MovingCyl>(kMovingCyl, 20.0f);
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 2.0f});
    Step();
    // Disabled only after it has started, so this covers switching off a live obstacle, not one
    // that was never set up.
    cyl.SetEnabled(false);
    leader.transform().SetPosition({0.0f, 0.0f, 20.0f});
    Step();
    EXPECT_TRUE(leader.cutPercents.empty());
}

// Even with no delay the motion does not begin in the obstacle's first frame: it takes a second
// one for the delayed call to run. Code that reads the motion right after a spawn must allow for
// that.
TEST_F(ObstaclesTest, AZeroDelayStillStartsTheMotionThroughTheDelayedCall) {
    auto& cyl = SpawnObstacle<run::MovingCyl>(kMovingCyl, 20.0f);
    Step();
    EXPECT_FALSE(cyl.MotionStarted());
    Step();
    EXPECT_TRUE(cyl.MotionStarted());
}

TEST_F(ObstaclesTest, ADelayedObstacleStandsStillUntilItsDelayHasPassed) {
    auto& rotators = SpawnObstacle<run::Rotators>(kRotators, 20.0f);
    engine::Transform& arm = rotators._data[0].RotObj->transform();
    // Kept as a value, so it holds the old rotation while the arm itself may move on.
    const engine::Quaternion still = arm.localRotation();
    Step(27); // 0.45 s
    EXPECT_FALSE(rotators.MotionStarted());
    EXPECT_EQ(arm.localRotation(), still);
    // Now 33 frames, 0.55 s, have passed. With the check at 0.45 s this brackets the delay without
    // depending on the exact frame.
    Step(6);
    EXPECT_TRUE(rotators.MotionStarted());
}

// The arm is an index into the rotator's _data, and the sign of the speed gives the sense of
// turning.
struct SpinCase {
    const char* name;
    std::size_t arm;
    float degreesPerSecond;
};
void PrintTo(const SpinCase& c, std::ostream* out) {
    *out << c.name;
}

class RotatorSpinTest : public ObstaclesTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(RotatorSpinTest, ArmsTurnAtFiftyDegreesASecondInTheirSense) {
    auto& rotators = SpawnObstacle<run::Rotators>(kRotators, 20.0f);
    ASSERT_TRUE(RunUntilMotion(rotators));
    engine::Transform& arm = rotators._data[GetParam().arm].RotObj->transform();
    // One frame after the start, so that the reading is taken from an arm already turning.
    Step();
    const float before = arm.localEulerAngles().y;
    Step(30);
    // DeltaAngle gives the signed short way round, so passing 360 does no harm: from 350 to 15 is
    // 25, not -335. Thirty frames are half a second, hence 25 degrees one way or -25 the other,
    // well inside the half turn where the sign is clear.
    const float turned = engine::Mathf::DeltaAngle(before, arm.localEulerAngles().y);
    EXPECT_NEAR(turned, GetParam().degreesPerSecond * 0.5f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Arms, RotatorSpinTest,
                         ::testing::Values(SpinCase{"ClockWise", 0, 50.0f},
                                           SpinCase{"AntiClockWise", 1, -50.0f}),
                         ::testing::PrintToStringParamName());

// Collects the smallest and largest x seen. The limits start inverted, so the first Add sets both.
struct ShuttleRange {
    float minX = 1e9f;
    float maxX = -1e9f;
    void Add(float x) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
};

TEST_F(ObstaclesTest, ASawWithoutCustomPositionsJumpsToZeroThenShuttlesToThreeAndAQuarter) {
    auto& saw = SpawnObstacle<run::MovingSaw>(kMovingSaw, 20.0f);
    engine::Transform& part = saw._sawObj->transform();
    ASSERT_EQ(part.localPosition().x, -1.5f);
    ASSERT_TRUE(RunUntilMotion(saw));
    // The part leaves its prefab position of -1.5 in one jump when the motion starts, and the
    // shuttle then runs from zero. The -1.5 is not one of its ends.
    EXPECT_EQ(part.localPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
    ShuttleRange range;
    // Five seconds of samples. The window must be long enough to reach both ends, since the range
    // below is checked to within 0.01.
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        range.Add(part.localPosition().x);
        EXPECT_EQ(part.localPosition().y, 0.0f);
        EXPECT_EQ(part.localPosition().z, 0.0f);
    }
    EXPECT_NEAR(range.minX, 0.0f, 0.01f);
    EXPECT_NEAR(range.maxX, 3.25f, 0.01f);
}

TEST_F(ObstaclesTest, ACylinderKeepsItsHeightAndDepthAndShuttlesBetweenMinusOneAndOne) {
    auto& cyl = SpawnObstacle<run::MovingCyl>(kMovingCyl, 20.0f);
    engine::Transform& part = cyl._movObj->transform();
    // Set before the motion starts. The shuttle replaces the x of 0.3 but must carry the 0.5 and
    // 0.2 along unchanged, unlike the saw, which goes to zero on every axis.
    part.SetLocalPosition({0.3f, 0.5f, 0.2f});
    ASSERT_TRUE(RunUntilMotion(cyl));
    ShuttleRange range;
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        range.Add(part.localPosition().x);
        EXPECT_FLOAT_EQ(part.localPosition().y, 0.5f);
        EXPECT_FLOAT_EQ(part.localPosition().z, 0.2f);
    }
    EXPECT_NEAR(range.minX, -1.0f, 0.01f);
    EXPECT_NEAR(range.maxX, 1.0f, 0.01f);
}

TEST_F(ObstaclesTest, CustomPositionsReplaceTheDefaultShuttle) {
    auto& cyl = SpawnObstacle<run::MovingCyl>(kMovingCyl, 20.0f);
    // The flag and both positions are set before any frame runs, so the motion picks them up when
    // it starts.
    cyl.UseCustomPosition = true;
    cyl.LocalStartPosition = {0.0f, 0.0f, -2.0f};
    cyl.LocalEndPosition = {0.0f, 0.0f, 2.0f};
    ASSERT_TRUE(RunUntilMotion(cyl));
    engine::Transform& part = cyl._movObj->transform();
    EXPECT_EQ(part.localPosition(), engine::Vector3(0.0f, 0.0f, -2.0f));
    Step(120);
    EXPECT_EQ(part.localPosition().x, 0.0f);
    // Only checks that the part has left its start along z. The x check above shows that the
    // default sideways shuttle is not running as well.
    EXPECT_GT(part.localPosition().z, -2.0f);
}

} // namespace
} // namespace run_test
