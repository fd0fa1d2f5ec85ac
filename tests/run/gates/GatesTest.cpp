/*
 * Spawns gates from run content and checks what a side shows, what it hands to the leader that
 * enters it, and when a gate stays silent. The usual order is spawn, one step, feed, then move the
 * leader in and out; the values come straight from FeedValue or from the level manager at the
 * start of a run. Outcomes are read from the accesses the leader records and from the gate's own
 * state. A gate reacts to the first side entered and is closed afterwards, so a test spawns its
 * own gates.
 */
#include <gtest/gtest.h>

#include "content/run/RunPaths.h"
#include "engine/physics/BoxCollider.h"
#include "run/gates/DoubleGate.h"
#include "run/gates/SingleGate.h"
#include "run/level/LevelManagerObject.h"
#include "run/support/RunFixture.h"

namespace run_test {
namespace {

using content::runpaths::kDoubleGate;
using content::runpaths::kSingleGateBad;
using content::runpaths::kSingleGateGood;

// Content amplifiers: Power x10, Health x5.
std::int32_t Amplifier(run::StatKind kind) {
    return kind == run::StatKind::Power ? 10 : 5;
}

class GatesTest : public RunFixture {
protected:
    // The result of GetComponent is dereferenced unchecked, so the object at the path must itself
    // carry a Gate component.
    template <class Gate> Gate& SpawnGate(const char* path, float z) {
        return *Spawn(path, {0.0f, 0.0f, z}).GetComponent<Gate>();
    }
    // Moves the leader through z and back out, one frame each.
    void PassThrough(TestLeader& leader, float x, float z) {
        leader.transform().SetPosition({x, 0.0f, z});
        Step();
        // Ending 5 units past z leaves the gate, so the next call enters it afresh instead of
        // continuing the same contact.
        leader.transform().SetPosition({x, 0.0f, z + 5.0f});
        Step();
    }
};

// The fed number is a plain magnitude; the gate's side gives it the sign, which is what positive
// stands for here.
struct SideCase {
    const char* path;
    std::int32_t fed;
    bool positive;
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const SideCase& c, std::ostream* out) {
    *out << (c.positive ? "Good" : "Bad");
}

class GateSideTest : public GatesTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(GateSideTest, ShowsTheAmplifiedValueAndPassesTheSignedBaseValue) {
    const SideCase& side = GetParam();
    auto& gate = SpawnGate<run::SingleGate>(side.path, 10.0f);
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f});
    Step();
    gate.FeedValue({side.fed});

    run::GateData& a = gate.GateA();
    // The good case feeds 5 and keeps 5; the bad case feeds 3 and must hold -3. The stat is drawn
    // by the gate, so the expected display follows it: 50 for Power or 25 for Health on the good
    // side, -30 or -15 on the bad one.
    const std::int32_t signedValue = side.positive ? side.fed : -side.fed;
    EXPECT_EQ(a.LogicValue, signedValue);
    EXPECT_EQ(a.AmplValue, signedValue * Amplifier(a.StatType));
    const std::string amount = std::to_string(a.AmplValue);
    // A bad side needs no prefix, as to_string already writes the minus.
    EXPECT_EQ(a.ProductCount->text(), side.positive ? run::AGate::GoodSidePrefix() + amount : amount);
    EXPECT_EQ(a.ProductName->text(), a.StatType == run::StatKind::Power ? "Power" : "Health");
    EXPECT_EQ(a.GateMesh->sharedMaterial(), side.positive ? a.UnlockedMat : a.LockedMat);
    EXPECT_EQ(gate.FinalAmplValue(), std::vector<std::int32_t>{a.AmplValue});

    PassThrough(leader, 0.0f, 10.0f);
    // The leader receives the base value, 5 or -3, and not the amplified number shown on the gate.
    EXPECT_EQ(leader.accesses, (std::vector<TestLeader::AccessCall>{{a.StatType, signedValue}}));
    // A second pass through the same side does nothing.
    PassThrough(leader, 0.0f, 10.0f);
    EXPECT_EQ(leader.accesses.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sides, GateSideTest,
                         ::testing::Values(SideCase{kSingleGateGood, 5, true},
                                           SideCase{kSingleGateBad, 3, false}),
                         ::testing::PrintToStringParamName());

TEST_F(GatesTest, TheLevelFeedsItsGatesAndCountsTheirBestValues) {
    auto& manager = engine.CreateObject("Level").AddComponent<run::LevelManagerObject>();
    auto& single = SpawnGate<run::SingleGate>(kSingleGateGood, 10.0f);
    auto& pair = SpawnGate<run::DoubleGate>(kDoubleGate, 20.0f);
    Step();
    ASSERT_EQ(manager.RegisteredGateCount(), 2u);
    manager.OnLevelStartRun({engine::Boxed(std::int64_t{0})});
    // No bought or advert points: every base value is 1.
    EXPECT_EQ(single.FeedValues(), std::vector<std::int32_t>{1});
    EXPECT_EQ(pair.FeedValues(), (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(pair.GateB().LogicValue, -1);
    // Only the A sides add to the maximum, because the pair's B side is negative. With a base of 1
    // the sum is 10, 15 or 20, depending on the drawn stats.
    EXPECT_EQ(manager.MaxStats(), single.GateA().AmplValue + pair.GateA().AmplValue);
}

TEST_F(GatesTest, ADoubleGateTouchedOnBothSidesInOneStepAppliesOnlyOneSide) {
    auto& gate = SpawnGate<run::DoubleGate>(kDoubleGate, 10.0f);
    // Wide enough to enter both catchers in the same physics step.
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f}, {6.0f, 2.0f, 1.0f});
    Step();
    gate.FeedValue({4, 2});
    engine::GameObject* frameA = gate.GateA().ItemsToRemoveOnPass[0].Get();
    engine::GameObject* frameB = gate.GateB().ItemsToRemoveOnPass[0].Get();
    ASSERT_NE(frameA, nullptr);
    ASSERT_NE(frameB, nullptr);

    PassThrough(leader, 0.0f, 10.0f);
    ASSERT_EQ(leader.accesses.size(), 1u);
    // The 4 is the first fed value, so side A wins when both are touched, and the 2 of side B is
    // never applied.
    EXPECT_EQ(leader.accesses[0], (TestLeader::AccessCall{gate.GateA().StatType, 4}));
    EXPECT_TRUE(gate.Passed());
    // Only the side that was applied loses its frame; the closed side keeps its own.
    EXPECT_FALSE(gate.GateA().ItemsToRemoveOnPass[0]);
    EXPECT_TRUE(gate.GateB().ItemsToRemoveOnPass[0]);
    // The other side is closed too.
    engine::GameObject& narrow = engine.CreateObject("Narrow");
    narrow.AddComponent<engine::BoxCollider>();
    auto& other = narrow.AddComponent<TestLeader>();
    // At x 1.25 a narrow collider meets side B, which has not been used itself but must be closed
    // by the pass through A.
    PassThrough(other, 1.25f, 10.0f);
    EXPECT_TRUE(other.accesses.empty());
    EXPECT_TRUE(gate.GateB().ItemsToRemoveOnPass[0]);
}

TEST_F(GatesTest, AGatePassedBeforeItWasFedPassesZero) {
    auto& gate = SpawnGate<run::SingleGate>(kSingleGateGood, 10.0f);
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f});
    Step();
    PassThrough(leader, 0.0f, 10.0f);
    // The pass still reaches the leader, with the gate's current stat and a value of 0.
    EXPECT_EQ(leader.accesses, (std::vector<TestLeader::AccessCall>{{gate.GateA().StatType, 0}}));
}

TEST_F(GatesTest, BodiesWithoutTheGateUserInterfacePassWithoutEffect) {
    auto& gate = SpawnGate<run::SingleGate>(kSingleGateGood, 10.0f);
    engine::GameObject& body = engine.CreateObject("Body");
    body.AddComponent<engine::BoxCollider>();
    // The interface on a child of the entering collider's object does not count either.
    body.CreateChild("Inner").AddComponent<TestLeader>();
    Step();
    body.transform().SetPosition({0.0f, 0.0f, 10.0f});
    Step();
    EXPECT_FALSE(gate.Passed());
    EXPECT_TRUE(gate.GateA().ItemsToRemoveOnPass[0]);
}

TEST_F(GatesTest, AGateDisabledBeforeItIsPassedStaysDeafWhenEnabledAgain) {
    auto& gate = SpawnGate<run::SingleGate>(kSingleGateGood, 10.0f);
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f});
    Step();
    gate.SetEnabled(false);
    gate.SetEnabled(true);
    PassThrough(leader, 0.0f, 10.0f);
    EXPECT_TRUE(leader.accesses.empty());
}

TEST_F(GatesTest, BothSidesOfADoubleGateCanShowTheSameStat) {
    bool samePower = false;
    bool sameHealth = false;
    auto& gate = SpawnGate<run::DoubleGate>(kDoubleGate, 10.0f);
    Step();
    // A feed draws both stats again. With even, independent draws one given matching pair has a
    // chance of 1 in 4, so missing it 64 times in a row is about 1 in 100 million.
    for (int draw = 0; draw < 64 && !(samePower && sameHealth); ++draw) {
        gate.FeedValue({1, 1});
        if (gate.GateA().StatType == gate.GateB().StatType)
            (gate.GateA().StatType == run::StatKind::Power ? samePower : sameHealth) = true;
    }
    EXPECT_TRUE(samePower);
    EXPECT_TRUE(sameHealth);
}

} // namespace
} // namespace run_test
