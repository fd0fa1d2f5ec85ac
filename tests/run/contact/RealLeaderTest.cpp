// The track objects against the real leader of the runner group template: what a gate, a coin,
// the magnet and an obstacle do reaches the run's points and carried money.

#include <gtest/gtest.h>

#include "content/hero/HeroPaths.h"
#include "content/run/RunPaths.h"
#include "engine/physics/Rigidbody.h"
#include "run/gates/SingleGate.h"
#include "run/leader/LeaderHero.h"
#include "run/level/LevelManagerObject.h"
#include "run/pickups/GoldCoin.h"
#include "run/pickups/MagneticBehaviour.h"
#include "run/support/RunFixture.h"

namespace run_test {
namespace {

using namespace content::runpaths;

// Spawns the runner group template and steers its leader by hand. The constructor throws when no
// leader is found, since a gtest ASSERT cannot leave a constructor.
class RealLeaderTest : public RunFixture {
protected:
    RealLeaderTest() {
        engine::GameObject& group = Spawn(content::heropaths::kRunnerGroup);
        leader = group.GetComponentInChildren<run::LeaderHero>();
        if (!leader)
            throw std::runtime_error("the runner group has no leader");
        leader->Init(1.0f);
        // A kinematic body is not pushed by gravity or contacts, so the leader stays exactly where
        // a test puts it.
        if (auto* body = leader->gameObject().GetComponent<engine::Rigidbody>())
            body->SetIsKinematic(true);
        manager = &engine.CreateObject("Level").AddComponent<run::LevelManagerObject>();
    }

    // Places the leader, then steps the world so that contacts at the new spot take effect before
    // the caller checks anything.
    void MoveLeader(float z) {
        leader->transform().SetPosition({0.0f, 0.0f, z});
        Step();
    }

    run::LeaderHero* leader = nullptr;
    run::LevelManagerObject* manager = nullptr;
};

TEST_F(RealLeaderTest, AGateAddsItsBaseValueToTheRunPointsOfItsStat) {
    auto& gate = *Spawn(kSingleGateGood, {0.0f, 0.0f, 20.0f}).GetComponent<run::SingleGate>();
    Step();
    gate.FeedValue({3});
    MoveLeader(20.0f);
    // The gate itself says which stat it feeds, so the test holds for either kind and does not
    // depend on the template's choice.
    const std::int32_t points = gate.GateA().StatType == run::StatKind::Power ? Player().TempPowerPoints()
                                                                              : Player().TempHealthPoints();
    EXPECT_EQ(points, 3);
}

TEST_F(RealLeaderTest, CoinsPayTheLeaderDirectlyAndThroughItsMagnetAndObstaclesCutIt) {
    Spawn(kGoldCoin, {0.0f, 0.0f, 20.0f});
    Spawn(kGoldCoin, {0.0f, 0.5f, 44.0f});
    Spawn(kMovingCyl, {0.0f, 0.0f, 60.0f});
    Step();
    manager->DistributeLevelGoldValue(50); // 25 each
    MoveLeader(20.0f);
    EXPECT_EQ(Finance().CurrentLevelMoney(), 25);

    // Sets the position without a step, so the magnet is in place before the world next runs. The
    // leader stops 4 short of the coin at z = 44, which leaves the magnet to bring in the second
    // 25.
    leader->transform().SetPosition({0.0f, 0.0f, 40.0f});
    leader->InstallMagnet(5.0f);
    ASSERT_NE(leader->magnet(), nullptr);
    EXPECT_TRUE(leader->magnet()->IsWorking());
    Step(60);
    EXPECT_EQ(Finance().CurrentLevelMoney(), 50);

    MoveLeader(60.0f); // 10 % of 50
    EXPECT_EQ(Finance().CurrentLevelMoney(), 45);
}

} // namespace
} // namespace run_test
