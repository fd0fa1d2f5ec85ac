#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The world keeps what it computed of each collider between steps and places it again only when
// something it depends on changed. Over many steps of changes of every kind (moves of the object
// or of a parent, turns, scale, shape setters, reparenting, colliders switched off and on), the
// touching pairs after each step are exactly those whose shapes, placed afresh, overlap.
TEST(PhysicsWorldAcrossSteps, KeptPlacementsFollowEveryChange) {
    for (const BroadPhase broadPhase : {BroadPhase::SweepAndPrune, BroadPhase::BruteForce}) {
        SCOPED_TRACE(broadPhase == BroadPhase::SweepAndPrune ? "sweep and prune" : "every pair");
        Engine engine;
        PhysicsWorld& world = engine.System<PhysicsWorld>();
        world.SetBroadPhase(broadPhase);
        std::mt19937 random(99);
        std::uniform_real_distribution<float> across(-3.0f, 3.0f), unit(0.0f, 1.0f);
        std::vector<GameObject*> parents;
        for (int i = 0; i < 4; ++i) {
            parents.push_back(&engine.CreateObject("p" + std::to_string(i)));
            parents.back()->transform().SetPosition({across(random), 0.0f, across(random)});
        }
        std::vector<Collider*> colliders;
        for (int i = 0; i < 40; ++i) {
            GameObject& object = engine.CreateObject(
                "c" + std::to_string(i), i % 2 ? parents[static_cast<std::size_t>(i % 4)] : nullptr);
            object.transform().SetLocalPosition({across(random), 0.0f, across(random)});
            Collider* collider = nullptr;
            if (i % 3 == 0)
                collider = &object.AddComponent<SphereCollider>();
            else if (i % 3 == 1)
                collider = &object.AddComponent<BoxCollider>();
            else
                collider = &object.AddComponent<CapsuleCollider>();
            collider->SetIsTrigger(true);
            colliders.push_back(collider);
        }
        std::uniform_int_distribution<int> pick(0, 39), change(0, 7);
        for (int step = 0; step < 60; ++step) {
            for (int n = 0; n < 6; ++n) {
                Collider& collider = *colliders[static_cast<std::size_t>(pick(random))];
                Transform& place = collider.transform();
                switch (change(random)) {
                case 0:
                    place.SetLocalPosition(place.localPosition() +
                                           Vector3(across(random), 0.0f, across(random)) * 0.3f);
                    break;
                case 1:
                    parents[static_cast<std::size_t>(pick(random) % 4)]->transform().SetPosition(
                        {across(random), 0.0f, across(random)});
                    break;
                case 2:
                    place.SetEulerAngles({0.0f, unit(random) * 360.0f, 0.0f});
                    break;
                case 3:
                    place.SetLocalScale(Vector3(0.5f + unit(random)));
                    break;
                case 4:
                    if (auto* sphere = dynamic_cast<SphereCollider*>(&collider))
                        sphere->SetRadius(0.2f + unit(random));
                    else if (auto* box = dynamic_cast<BoxCollider*>(&collider))
                        box->SetSize({0.5f + unit(random), 1.0f, 0.5f + unit(random)});
                    else
                        static_cast<CapsuleCollider&>(collider).SetHeight(1.0f + unit(random) * 2.0f);
                    break;
                case 5:
                    collider.SetCenter({unit(random) - 0.5f, 0.0f, unit(random) - 0.5f});
                    break;
                case 6:
                    place.SetParent(unit(random) < 0.3f
                                        ? nullptr
                                        : &parents[static_cast<std::size_t>(pick(random) % 4)]->transform());
                    break;
                default:
                    collider.SetEnabled(!collider.enabled());
                    break;
                }
            }
            engine.Step(1.0 / 60.0);
            for (std::size_t i = 0; i < colliders.size(); ++i)
                for (std::size_t k = i + 1; k < colliders.size(); ++k) {
                    const Collider& a = *colliders[i];
                    const Collider& b = *colliders[k];
                    const bool expected = a.isRegistered() && b.isRegistered() &&
                                          a.bounds().Intersects(b.bounds()) &&
                                          ShapesOverlap(a.WorldShape(), b.WorldShape());
                    ASSERT_EQ(world.AreTouching(a, b), expected)
                        << "step " << step << ": " << a.gameObject().name() << " and "
                        << b.gameObject().name();
                }
        }
    }
}

// Objects with two colliders, colliders switched off and on and objects destroyed in numbers (more
// than the sweep order takes in place between two clean-ups), while everything moves: after each
// step the touching pairs are exactly those whose shapes, placed afresh, overlap.
TEST(PhysicsWorldAcrossSteps, SharedObjectsAndManyDeparturesStayExact) {
    Engine engine;
    PhysicsWorld& world = engine.System<PhysicsWorld>();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-4.0f, 4.0f), unit(0.0f, 1.0f);
    std::vector<GameObject*> objects;
    std::vector<Collider*> colliders;
    for (int i = 0; i < 120; ++i) {
        GameObject& object = engine.CreateObject("o" + std::to_string(i));
        object.transform().SetPosition({across(random), 0.0f, across(random) * 4.0f});
        objects.push_back(&object);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetIsTrigger(true);
        colliders.push_back(&sphere);
        if (i % 3 == 0) {
            auto& box = object.AddComponent<BoxCollider>();
            box.SetCenter({0.0f, 0.0f, 1.0f});
            box.SetIsTrigger(true);
            colliders.push_back(&box);
        }
    }
    engine.Step(1.0 / 60.0);
    std::uniform_int_distribution<std::size_t> pickObject(0, objects.size() - 1);
    std::uniform_int_distribution<std::size_t> pickCollider(0, colliders.size() - 1);
    std::vector<bool> destroyed(objects.size(), false);
    for (int step = 0; step < 40; ++step) {
        for (int n = 0; n < 30; ++n) {
            const std::size_t at = pickObject(random);
            if (!destroyed[at])
                objects[at]->transform().SetPosition({across(random), 0.0f, across(random) * 4.0f});
        }
        for (int n = 0; n < 6; ++n) {
            Collider* collider = colliders[pickCollider(random)];
            if (collider)
                collider->SetEnabled(!collider->enabled());
        }
        if (step % 4 == 3) {
            const std::size_t at = pickObject(random);
            if (!destroyed[at]) {
                destroyed[at] = true;
                for (Collider*& collider : colliders)
                    if (collider && &collider->gameObject() == objects[at])
                        collider = nullptr;
                engine.Destroy(*objects[at]);
            }
        }
        engine.Step(1.0 / 60.0);
        for (std::size_t i = 0; i < colliders.size(); ++i)
            for (std::size_t k = i + 1; k < colliders.size(); ++k) {
                if (!colliders[i] || !colliders[k])
                    continue;
                const Collider& a = *colliders[i];
                const Collider& b = *colliders[k];
                const bool expected = a.isRegistered() && b.isRegistered() &&
                                      &a.gameObject() != &b.gameObject() &&
                                      a.bounds().Intersects(b.bounds()) &&
                                      ShapesOverlap(a.WorldShape(), b.WorldShape());
                ASSERT_EQ(world.AreTouching(a, b), expected)
                    << "step " << step << ": " << a.gameObject().name() << " and " << b.gameObject().name();
            }
    }
}

} // namespace
} // namespace engine
