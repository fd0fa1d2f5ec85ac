// World placement read after changes anywhere up the parent chain: the kept world matrix must
// never go stale.

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transform, WorldPlacementFollowsEveryAncestorChange) {
    engine::Engine engine;
    auto& root = engine.CreateObject("root");
    auto& middle = root.CreateChild("middle");
    auto& leaf = middle.CreateChild("leaf");
    middle.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    leaf.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    ExpectNear(leaf.transform().position(), {1.0f, 0.0f, 1.0f}); // matrices now kept

    root.transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    ExpectNear(leaf.transform().position(), {11.0f, 0.0f, 1.0f});
    root.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    ExpectNear(leaf.transform().position(), {12.0f, 0.0f, 2.0f});
    root.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    ExpectNear(leaf.transform().position(), {12.0f, 0.0f, -2.0f});
    middle.transform().SetPosition({0.0f, 5.0f, 0.0f});
    ExpectNear(leaf.transform().position(), {2.0f, 5.0f, 0.0f});

    // Reparenting without keeping the world placement: the old kept matrix must not survive.
    auto& other = engine.CreateObject("other");
    other.transform().SetLocalPosition({0.0f, 0.0f, 100.0f});
    ExpectNear(other.transform().position(), {0.0f, 0.0f, 100.0f});
    middle.transform().SetParent(&other.transform(), false);
    ExpectNear(
        leaf.transform().position(),
        other.transform().TransformPoint(middle.transform().localPosition() + Vector3(0.0f, 0.0f, 1.0f)));
    middle.transform().SetParent(nullptr, false);
    ExpectNear(leaf.transform().position(), middle.transform().localPosition() + Vector3(0.0f, 0.0f, 1.0f));
}

TEST(Transform, ACopyPlacedUnderAnotherParentStartsFromItsNewParent) {
    engine::Engine engine;
    auto& a = engine.CreateObject("a");
    a.transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    auto& child = a.CreateChild("child");
    child.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    ExpectNear(child.transform().position(), {5.0f, 1.0f, 0.0f});

    auto& b = engine.CreateObject("b");
    b.transform().SetLocalPosition({-5.0f, 0.0f, 0.0f});
    auto& copy = engine.Instantiate(child, &b.transform(), false);
    ExpectNear(copy.transform().position(), {-5.0f, 1.0f, 0.0f});
    auto& rootCopy = engine.Instantiate(a);
    ExpectNear(rootCopy.transform().GetChild(0).position(), {5.0f, 1.0f, 0.0f});
}


// Dropping kept world values visits only children that computed their own since the last drop;
// every child that did must still follow, through siblings, grandchildren and moves between
// parents, and a watched one must hear of it.
TEST(Transform, KeptWorldValuesOfChildrenFollowEveryAncestorMove) {
    engine::Engine engine;
    auto& root = engine.CreateObject("root");
    auto& first = root.CreateChild("first");
    auto& second = root.CreateChild("second");
    auto& grandchild = first.CreateChild("grandchild");
    first.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    second.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    grandchild.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    const auto worldOf = [](engine::GameObject& object) { return object.transform().TransformPoint({}); };

    ExpectNear(worldOf(grandchild), {1.0f, 0.0f, 1.0f}); // kept: root, first, grandchild
    root.transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    ExpectNear(worldOf(second), {10.0f, 1.0f, 0.0f}); // never kept before
    ExpectNear(worldOf(grandchild), {11.0f, 0.0f, 1.0f});

    // A child dropping its own values leaves its siblings' kept: the next ancestor move must
    // still reach them.
    second.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    root.transform().SetLocalPosition({20.0f, 0.0f, 0.0f});
    ExpectNear(worldOf(grandchild), {21.0f, 0.0f, 1.0f});
    ExpectNear(worldOf(second), {20.0f, 2.0f, 0.0f});

    struct Counter final : engine::TransformWatcher {
        int changes = 0;
        void OnWorldChanged(const engine::Transform&) override { ++changes; }
    } counter;
    grandchild.transform().SetWatcher(&counter);
    root.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_EQ(counter.changes, 1);
    ExpectNear(worldOf(grandchild), {21.0f, 0.0f, -1.0f});

    // Moved under another parent with its values kept, then that parent moves.
    auto& other = engine.CreateObject("other");
    ExpectNear(worldOf(other), {0.0f, 0.0f, 0.0f});
    grandchild.transform().SetParent(&other.transform(), false);
    ExpectNear(worldOf(grandchild), {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(counter.changes, 2);
    other.transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    EXPECT_EQ(counter.changes, 3);
    ExpectNear(worldOf(grandchild), {0.0f, 5.0f, 1.0f});
    grandchild.transform().SetWatcher(nullptr);
}

// The Euler conversion is written out for speed; it must give the very bits of the composed
// turns (about Y, then X, then Z in the product), zero signs included, or recorded runs would
// drift.
engine::Quaternion ComposedEuler(const Vector3& degrees) {
    constexpr float kRadians = 0.017453292519943295f;
    const engine::Quaternion x = glm::angleAxis(degrees.x * kRadians, engine::Vector3Right);
    const engine::Quaternion y = glm::angleAxis(degrees.y * kRadians, engine::Vector3Up);
    const engine::Quaternion z = glm::angleAxis(degrees.z * kRadians, engine::Vector3Forward);
    return glm::normalize(y * x * z);
}

TEST(Transform, EulerConversionGivesTheBitsOfTheComposedTurns) {
    std::vector<Vector3> cases;
    const float special[] = {0.0f, -0.0f, 90.0f, -90.0f, 180.0f, -180.0f, 270.0f, 360.0f, 540.0f, -720.0f};
    for (float x : special)
        for (float y : special)
            for (float z : special)
                cases.push_back({x, y, z});
    engine::Random random(7);
    for (int i = 0; i < 20000; ++i) {
        const Vector3 any{random.Range(-1000.0f, 1000.0f), random.Range(-1000.0f, 1000.0f),
                          random.Range(-1000.0f, 1000.0f)};
        cases.push_back(any);
        // Turns about one axis (the others +0 or -0), tiny ones included.
        const float tiny = any.x * 1e-30f;
        for (float angle : {any.x, tiny})
            for (float other : {0.0f, -0.0f}) {
                cases.push_back({angle, other, 0.0f});
                cases.push_back({0.0f, angle, other});
                cases.push_back({other, 0.0f, angle});
            }
    }
    int mismatches = 0;
    for (const Vector3& degrees : cases) {
        const engine::Quaternion fast = engine::Transform::FromEuler(degrees);
        const engine::Quaternion composed = ComposedEuler(degrees);
        if (std::memcmp(&fast, &composed, sizeof fast) != 0 && ++mismatches <= 5)
            ADD_FAILURE() << "angles " << degrees.x << ", " << degrees.y << ", " << degrees.z << ": " << fast.w
                          << " " << fast.x << " " << fast.y << " " << fast.z << " against " << composed.w << " "
                          << composed.x << " " << composed.y << " " << composed.z;
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
