#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>

#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

using PairSet = std::set<std::pair<std::string, std::string>>;

// Records every entry this object hears, as (own name, other name).
class EntryLog : public ComponentOf<EntryLog> {
public:
    EntryLog() = default;
    explicit EntryLog(PairSet* pairs) : m_pairs(pairs) {}
    void OnTriggerEnter(Collider& other) override {
        m_pairs->emplace(gameObject().name(), other.gameObject().name());
    }

private:
    PairSet* m_pairs = nullptr;
};

// The same random scene in a fresh engine: mixed shapes, turned, on a few layers, half triggers.
PairSet EntriesOfOneStep(std::uint32_t seed, BroadPhase broadPhase, std::size_t* narrowTests) {
    Engine engine;
    PhysicsWorld& world = engine.System<PhysicsWorld>();
    world.SetBroadPhase(broadPhase);
    world.IgnoreLayerCollision(1, 2);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> across(-6.0f, 6.0f), along(0.0f, 200.0f), unit(0.0f, 1.0f);
    PairSet pairs;
    for (int i = 0; i < 400; ++i) {
        GameObject& object = engine.CreateObject("c" + std::to_string(i));
        object.SetLayer(static_cast<std::int32_t>(i % 3));
        object.transform().SetPosition({across(random), across(random) * 0.2f, along(random)});
        object.transform().SetEulerAngles({0.0f, unit(random) * 360.0f, 0.0f});
        Collider* collider = nullptr;
        switch (i % 3) {
        case 0:
            collider = &object.AddComponent<SphereCollider>();
            static_cast<SphereCollider*>(collider)->SetRadius(0.3f + unit(random));
            break;
        case 1:
            collider = &object.AddComponent<BoxCollider>();
            static_cast<BoxCollider*>(collider)->SetSize(
                {0.5f + unit(random), 1.0f, 0.5f + 2.0f * unit(random)});
            break;
        default:
            collider = &object.AddComponent<CapsuleCollider>();
            static_cast<CapsuleCollider*>(collider)->SetDirection(static_cast<std::int32_t>(i % 2) * 2);
            break;
        }
        collider->SetIsTrigger(unit(random) < 0.5f);
        object.AddComponent<EntryLog>(&pairs);
    }
    engine.Step(1.0 / 60.0);
    *narrowTests = world.NarrowPhaseTests();
    return pairs;
}

class SweepAndPrune : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(SweepAndPrune, FindsExactlyThePairsEveryPairTestFinds) {
    std::size_t sweepTests = 0, bruteTests = 0;
    const PairSet sweep = EntriesOfOneStep(GetParam(), BroadPhase::SweepAndPrune, &sweepTests);
    const PairSet brute = EntriesOfOneStep(GetParam(), BroadPhase::BruteForce, &bruteTests);
    EXPECT_FALSE(brute.empty());
    EXPECT_EQ(sweep, brute);
    EXPECT_EQ(sweepTests, bruteTests) << "both hand the same candidate pairs to the shape test";
}

INSTANTIATE_TEST_SUITE_P(Physics, SweepAndPrune, ::testing::Values(1u, 7u, 2024u));

} // namespace
} // namespace engine
